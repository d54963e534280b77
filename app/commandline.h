#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// What the program is asked to do at its start.
enum class StartMode {
    Play,         // the game, with GameFile opened once it has started when one is named
    PrintUsage,   // --help: the usage on standard output
    PrintVersion, // --version
    HelpOnly,     // --napoveda: the help window alone; the program ends when it closes
    Refused,      // an unknown option or a second file: the usage on standard error
};

struct CommandLine {
    StartMode Mode = StartMode::Play;
    QString GameFile; // as given; empty for none
    QString Problem;  // Refused: the argument that was not understood
    // The same name byte for byte as the system passed it: a name that is not valid UTF-8
    // is opened, and saved back to, by these bytes. Filled by the argv form only.
    std::string GameFileBytes;
};

// arguments: the command line without the program's name, as it was given. "-setup" (in
// any letter case) is left to the start-menu offer, which looks at the whole command line
// itself; the
// toolkit's own options (-platform, -style and the like) are left to the toolkit. "--" ends
// the options, so that a saved game whose name begins with "-" can be named.
CommandLine ParseCommandLine(const QStringList &arguments);
// The same from main's arguments (the program's name first), with GameFileBytes.
CommandLine ParseCommandLine(int argc, const char *const *argv);

// The value that the toolkit takes for its option name ("-display", "-platform") from
// arguments (the command line without the program's name), read as the toolkit reads its
// options: wherever the option stands, with one dash or two, the value in the next argument
// (or joined by "=" where the toolkit takes that: -style, -stylesheet, -qmljsdebugger), and
// the last one given counting. nullopt when it is not given.
std::optional<QString> ToolkitOptionValue(const QStringList &arguments, const QString &name);

// main's arguments without the program's name, as text.
QStringList ArgumentsOf(int argc, const char *const *argv);

// The short usage, in Czech, ending with a line feed.
QString UsageText();

// "MORIX 1.3.0.0" and the copyright line, from the version information of the executable
// file; empty when the file has none.
QString VersionText(const std::string &executable);
