#pragma once

#include <optional>
#include <string>

// Text rules of the freedesktop.org desktop entry and menu files. Every function takes and
// gives UTF-8; those that return an optional give nullopt for text that the format cannot
// carry (malformed UTF-8, control characters other than tab, newline and carriage return),
// so that nothing half-right ever reaches a launcher.

// A string or localestring value: backslash, tab, newline and carriage return escaped, and
// blanks at either end written as "\s" so that no reader can trim them away.
std::optional<std::string> DesktopEntryValue(const std::string &text);

// The Exec value that runs exactly this one program, with no arguments: the path quoted
// and escaped for the command line, "%" doubled, then escaped as a string value.
std::optional<std::string> DesktopEntryExec(const std::string &programPath);

// Character data for a menu file: "&", "<", ">" and quotes written as entities.
std::optional<std::string> MenuXmlText(const std::string &text);

// A lower-case ASCII file-name part made from a display name: letters with diacritics lose
// them, every other run of characters becomes one "-". Never empty, never holds "/", "."
// or "_", so it can neither leave a folder nor run into the next part of a name.
std::string MenuFileSlug(const std::string &name);

// True when text is well-formed UTF-8 with no control character besides tab, newline and
// carriage return.
bool IsRepresentableText(const std::string &text);
