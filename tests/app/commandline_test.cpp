// The command line: what each one asks for, and the version the about box shows.
#include "app/commandline.h"
#include "dialogs/about.h"
#include "tests/support/casename.h"
#include "util/programdir.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char *name;
    QStringList arguments;
    StartMode mode;
    QString gameFile;
    QString problem;
};
void PrintTo(const LineCase &c, std::ostream *os) {
    *os << c.name;
}

class CommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, AskForWhatTheyName) {
    const LineCase c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.Mode, c.mode);
    EXPECT_EQ(line.GameFile, c.gameFile);
    EXPECT_EQ(line.Problem, c.problem);
}

using S = QStringList;
constexpr StartMode Play = StartMode::Play;
constexpr StartMode Refused = StartMode::Refused;

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        LineCase{"Nothing", S{}, Play, {}, {}}, LineCase{"AGame", S{"hra.mx"}, Play, "hra.mx", {}},
        LineCase{"AGameWithSpaces", S{"moje hry/první.mx"}, Play, "moje hry/první.mx", {}},
        // The start-menu offer decides about "-setup" itself; the game starts in any case.
        LineCase{"Setup", S{"-setup"}, Play, {}, {}},
        LineCase{"SetupInCapitals", S{"-SETUP"}, Play, {}, {}},
        LineCase{"SetupAndAGame", S{"-setup", "hra.mx"}, Play, "hra.mx", {}},
        LineCase{"Help", S{"--help"}, StartMode::PrintUsage, {}, {}},
        LineCase{"HelpAfterAGame", S{"hra.mx", "--help"}, StartMode::PrintUsage, {}, {}},
        LineCase{"Version", S{"--version"}, StartMode::PrintVersion, {}, {}},
        LineCase{"HelpWindow", S{"--napoveda"}, StartMode::HelpOnly, {}, {}},
        LineCase{"HelpWindowAndAGame", S{"--napoveda", "hra.mx"}, Refused, {}, "hra.mx"},
        LineCase{"UnknownLongOption", S{"--nesmysl"}, Refused, {}, "--nesmysl"},
        LineCase{"UnknownShortOption", S{"-x"}, Refused, {}, "-x"},
        LineCase{"HelpWithAValue", S{"--help=ano"}, Refused, {}, "--help=ano"},
        LineCase{"UnknownBeforeHelp", S{"--nesmysl", "--help"}, Refused, {}, "--nesmysl"},
        LineCase{"TwoGames", S{"a.mx", "b.mx"}, Refused, {}, "b.mx"},
        LineCase{"AnEmptyArgument", S{""}, Refused, {}, ""},
        LineCase{"AGameAfterTheEndOfOptions", S{"--", "-divna.mx"}, Play, "-divna.mx", {}},
        LineCase{"HelpAfterTheEndOfOptionsIsAFile", S{"--", "--help"}, Play, "--help", {}},
        LineCase{"ADashIsAFileName", S{"-"}, Play, "-", {}},
        // The toolkit's own options, with their values, are the toolkit's.
        LineCase{"ToolkitPlatform", S{"-platform", "xcb", "hra.mx"}, Play, "hra.mx", {}},
        LineCase{"ToolkitStyleWithEquals", S{"-style=fusion"}, Play, {}, {}},
        LineCase{"ToolkitFlag", S{"-reverse", "hra.mx"}, Play, "hra.mx", {}},
        // Those of its X platform too, and each also with two dashes, as the toolkit reads them.
        LineCase{"ToolkitTitleOfX", S{"-title", "MORIX", "hra.mx"}, Play, "hra.mx", {}},
        LineCase{"ToolkitIconOfX", S{"hra.mx", "-icon", "ikona.png"}, Play, "hra.mx", {}},
        LineCase{"ToolkitDisplayFirst", S{"-display", ":1", "hra.mx"}, Play, "hra.mx", {}},
        LineCase{"ToolkitOptionWithTwoDashes", S{"--display", ":1", "hra.mx"}, Play, "hra.mx", {}},
        LineCase{"ToolkitOptionWithoutItsValue", S{"-platform"}, Refused, {}, "-platform"}),
    CaseName());

// The desktop's help item runs the program with --napoveda.
TEST(Usage, NamesEveryOptionTheProgramTakes) {
    const QString usage = UsageText();
    for (const char *option : {"SOUBOR.mx", "-setup", "--napoveda", "--help", "--version"}) {
        EXPECT_TRUE(usage.contains(QLatin1String(option))) << option;
    }
    EXPECT_TRUE(usage.endsWith(QLatin1Char('\n')));
}

// This test program carries the program's version information, as the program does.
TEST(Version, IsWhatTheAboutBoxShows) {
    TFAbout *box = new TFAbout;
    const auto text = [box](const char *name) {
        const auto *label = box->findChild<QLabel *>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text() : QString();
    };
    const QString expected =
        text("Label1") + QLatin1Char(' ') + text("Label3") + '\n' + text("Label5") + '\n';
    delete box;
    EXPECT_FALSE(expected.trimmed().isEmpty());
    EXPECT_EQ(VersionText(ProgramPath()), expected);
}

TEST(Version, IsEmptyForAFileWithoutVersionInformation) {
    EXPECT_EQ(VersionText("/dev/null"), QString());
    EXPECT_EQ(VersionText("/nonexistent/morix"), QString());
}

} // namespace
