#include "commandline.h"

#include "platform/versioninfo.h"

#include <algorithm>
#include <array>

namespace {

struct ToolkitOption {
    const char *Name;
    bool TakesValue;
    bool TakesJoinedValue = false; // the value also joined to the name: "-style=fusion"
};

// The options that every program of the toolkit takes out of its command line itself, each
// also with two dashes ("--display"). Those of its X platform (-display, -geometry, -title,
// -icon, -name, -visual) are only taken there, and left to the others.
constexpr std::array<ToolkitOption, 24> ToolkitOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-display", true},
    {"-geometry", true},
    {"-title", true},
    {"-icon", true},
    {"-name", true},
    {"-visual", true},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-qmljsdebugger", true, true},
    {"-reverse", false},
    {"-widgetcount", false},
    {"-testability", false},
    {"-dograb", false},
    {"-nograb", false},
    {"-qdevel", false},
    {"-qdebug", false},
}};

// The argument with one dash where it has two, as the toolkit reads its options; "--" alone
// stays as it is.
QString OneDash(const QString &argument) {
    return argument.startsWith(QLatin1String("--")) && argument.size() > 2 ? argument.mid(1)
                                                                           : argument;
}

const ToolkitOption *ToolkitOptionNamed(const QString &name) {
    const auto found =
        std::find_if(ToolkitOptions.begin(), ToolkitOptions.end(),
                     [&](const ToolkitOption &o) { return name == QLatin1String(o.Name); });
    return found == ToolkitOptions.end() ? nullptr : &*found;
}

// The toolkit option that argument names, alone or as "-name=value".
const ToolkitOption *FindToolkitOption(const QString &argument) {
    return ToolkitOptionNamed(OneDash(argument).section(QLatin1Char('='), 0, 0));
}

CommandLine Refused(const QString &argument) {
    CommandLine line;
    line.Mode = StartMode::Refused;
    line.Problem = argument;
    return line;
}

// gameFileAt: where the game file stands among the arguments.
CommandLine Parse(const QStringList &arguments, qsizetype &gameFileAt) {
    CommandLine line;
    bool helpOnly = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool option = !optionsEnded && argument.startsWith(QLatin1Char('-')) &&
                            argument != QLatin1String("-");
        if (!option) {
            if (!line.GameFile.isEmpty() || argument.isEmpty()) {
                return Refused(argument);
            }
            line.GameFile = argument;
            gameFileAt = i;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help")) {
            return CommandLine{StartMode::PrintUsage, {}, {}, {}};
        } else if (argument == QLatin1String("--version")) {
            return CommandLine{StartMode::PrintVersion, {}, {}, {}};
        } else if (argument == QLatin1String("--napoveda")) {
            helpOnly = true;
        } else if (argument.compare(QLatin1String("-setup"), Qt::CaseInsensitive) == 0) {
            // The start-menu offer's own, in whatever letter case: the offer asks only for
            // exactly "-setup" as the whole command line, and otherwise the game just starts.
        } else if (const ToolkitOption *toolkit = FindToolkitOption(argument)) {
            if (toolkit->TakesValue && !argument.contains(QLatin1Char('='))) {
                if (i + 1 == arguments.size()) {
                    return Refused(argument);
                }
                ++i;
            }
        } else {
            return Refused(argument);
        }
    }
    if (helpOnly) {
        // The help window shows no game, so a game to open makes no sense beside it.
        if (!line.GameFile.isEmpty()) {
            return Refused(line.GameFile);
        }
        line.Mode = StartMode::HelpOnly;
    }
    return line;
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments) {
    qsizetype gameFileAt = -1;
    return Parse(arguments, gameFileAt);
}

QStringList ArgumentsOf(int argc, const char *const *argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

// Text cannot carry every name: bytes that are not UTF-8 become replacement characters, and
// the file would not be found again.
CommandLine ParseCommandLine(int argc, const char *const *argv) {
    qsizetype gameFileAt = -1;
    CommandLine line = Parse(ArgumentsOf(argc, argv), gameFileAt);
    if (!line.GameFile.isEmpty() && gameFileAt >= 0 && gameFileAt + 1 < argc) {
        line.GameFileBytes = argv[gameFileAt + 1];
    }
    return line;
}

std::optional<QString> ToolkitOptionValue(const QStringList &arguments, const QString &name) {
    std::optional<QString> value;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString argument = OneDash(arguments[i]);
        if (const ToolkitOption *option = ToolkitOptionNamed(argument)) {
            if (option->TakesValue && i + 1 < arguments.size()) {
                ++i;
                if (argument == name) {
                    value = arguments[i];
                }
            }
            continue;
        }
        const ToolkitOption *joined = ToolkitOptionNamed(argument.section(QLatin1Char('='), 0, 0));
        if (joined != nullptr && joined->TakesJoinedValue && argument.contains(QLatin1Char('=')) &&
            argument.section(QLatin1Char('='), 0, 0) == name) {
            value = argument.section(QLatin1Char('='), 1);
        }
    }
    return value;
}

QString UsageText() {
    return QStringLiteral("Použití: morix [VOLBA] [SOUBOR.mx]\n"
                          "MORIX, hra na luštění skryté řady čtyř barev.\n"
                          "\n"
                          "  SOUBOR.mx     spustí hru a otevře v ní uloženou hru\n"
                          "  -setup        nabídne vytvoření položek v nabídce programů\n"
                          "  --napoveda    otevře jen okno nápovědy\n"
                          "  --help        vypíše tento přehled a skončí\n"
                          "  --version     vypíše verzi programu a skončí\n");
}

QString VersionText(const std::string &executable) {
    const TVersionInfoResource info(executable);
    if (!info.HasVersionInfo()) {
        return {};
    }
    QString text = QString::fromStdString(info.ProductName() + " " + info.FixedFileVersion()) +
                   QLatin1Char('\n');
    const std::string copyright = info.LegalCopyright();
    if (!copyright.empty()) {
        text += QString::fromStdString(copyright) + QLatin1Char('\n');
    }
    return text;
}
