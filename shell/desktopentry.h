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

// The shell that starts a program whose path cannot come first on an Exec line, and what
// it is told: to become the program named by its first argument, with the rest as the
// program's own.
inline constexpr const char *ExecShell = "/bin/sh";
inline constexpr const char *ExecShellScript = "exec \"$0\" \"$@\"";

// True when the path cannot be the program of an Exec line, so that ExecShell has to start
// it. An "=" is not allowed there. A "%" has to be written "%%", and GLib's loader looks
// for the program before it undoes that, finds nothing and refuses the entry.
bool NeedsExecShell(const std::string &programPath);

// The Exec value that runs exactly this one program, with no arguments: the path quoted
// and escaped for the command line, "%" doubled, then escaped as a string value. When
// NeedsExecShell, the path is the argument of ExecShell running ExecShellScript.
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
