#include "storage/errors.h"
#include "storage/fileio.h"
#include "storage/inifile.h"
#include "storage/settings.h"
#include "tests/support/tempfolder.h"
#include "util/programdir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

struct SettingsFixture : ::testing::Test {
    TempFolder dir;
    std::optional<std::string> configHome;
    void SetUp() override {
        SetProgramDirOverride(dir.Path());
        // A program folder that cannot take the file sends it here, never to the real one.
        if (const char *value = std::getenv("XDG_CONFIG_HOME")) {
            configHome = value;
        }
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    }
    void TearDown() override {
        SetProgramDirOverride(std::nullopt);
        if (configHome) {
            ::setenv("XDG_CONFIG_HOME", configHome->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    std::string Ini() const { return dir / "morix.ini"; }
};

// What a close with the default palette and unique colours writes besides the window.
const std::string DefaultPaletteAndRepeats =
    "[Paleta]\n1=10\n2=1\n3=3\n4=13\n5=12\n6=16\n[ShodaBarev]\nAno/Ne=0\n";

TEST_F(SettingsFixture, TheFileLiesInTheProgramFolder) {
    EXPECT_EQ(SettingsFilePath(), dir.Path() + "/morix.ini");
}

TEST_F(SettingsFixture, AFirstRunReadsTheDefaultsAndLeavesTheExampleFile) {
    const StartupSettings first = ReadStartupSettings();
    EXPECT_FALSE(first.Placement.has_value());
    EXPECT_EQ(first.SettingsPalette, DefaultPalette);
    EXPECT_FALSE(first.AllowRepeats);

    SaveClosingSettings({DefaultPalette, false, {false, false, 200, 150}});
    EXPECT_EQ(ReadBytes(Ini()), "[Paleta]\n1=10\n2=1\n3=3\n4=13\n5=12\n6=16\n"
                                "[ShodaBarev]\nAno/Ne=0\n"
                                "[Okno]\nState=2\nLeft=200\nTop=150\n");
}

TEST_F(SettingsFixture, PlacementFollowsTheStoredState) {
    struct Case {
        const char *text;
        std::optional<WindowPlacement> placement;
    };
    const std::vector<Case> cases{
        {"", std::nullopt},
        {"[Okno]\nLeft=5\nTop=6\n", std::nullopt},
        {"[Okno]\nState=0\nLeft=5\nTop=6\n", std::nullopt},
        {"[Okno]\nState=2\nLeft=5\nTop=6\n", WindowPlacement{5, 6, false}},
        {"[Okno]\nState=1\nLeft=5\nTop=6\n", WindowPlacement{5, 6, true}},
        {"[Okno]\nState=7\n", WindowPlacement{1, 1, false}},
        {"[okno]\nstate=$1\nleft=-3000\ntop=0x10\n", WindowPlacement{-3000, 16, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        WriteBytes(Ini(), c.text);
        const auto placement = ReadStartupSettings().Placement;
        ASSERT_EQ(placement.has_value(), c.placement.has_value());
        if (placement) {
            EXPECT_EQ(placement->Left, c.placement->Left);
            EXPECT_EQ(placement->Top, c.placement->Top);
            EXPECT_EQ(placement->Maximised, c.placement->Maximised);
        }
    }
}

TEST_F(SettingsFixture, ClosingWritesOnlyWhatTheWindowStateAllows) {
    struct Case {
        const char *name;
        ClosingWindow window;
        std::string after;
    };
    const std::string before = "[Okno]\nState=2\nLeft=10\nTop=20\n";
    const std::vector<Case> cases{
        {"normal", {false, false, 30, 40}, "[Okno]\nState=2\nLeft=30\nTop=40\n"},
        {"maximised", {false, true, 30, 40}, "[Okno]\nState=1\nLeft=10\nTop=20\n"},
        {"minimised", {true, false, 30, 40}, "[Okno]\nState=2\nLeft=30\nTop=40\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Ini(), before);
        SaveClosingSettings({DefaultPalette, false, c.window});
        EXPECT_EQ(ReadBytes(Ini()), c.after + DefaultPaletteAndRepeats);
    }
    // Minimised with no State before: the next start opens centred.
    WriteBytes(Ini(), "");
    SaveClosingSettings({DefaultPalette, false, {true, false, 30, 40}});
    EXPECT_EQ(ReadBytes(Ini()), DefaultPaletteAndRepeats + "[Okno]\nLeft=30\nTop=40\n");
    EXPECT_FALSE(ReadStartupSettings().Placement.has_value());
}

// Under Wayland the program never learns where its window is: the close keeps Left and
// Top as the file has them, text and all, or writes none, and writes the rest as ever.
TEST_F(SettingsFixture, AWindowOfUnknownPlaceLeavesLeftAndTopAsStored) {
    struct Case {
        std::string before;
        bool maximised;
        std::string after;
    };
    const std::string rest = "[Paleta]\n1=5\n2=6\n3=7\n4=8\n5=9\n6=10\n[ShodaBarev]\nAno/Ne=1\n";
    const std::vector<Case> cases{
        {"[Okno]\nState=2\nLeft=10\nTop=20\n", false, "[Okno]\nState=2\nLeft=10\nTop=20\n" + rest},
        {"[okno]\nstate=1\nleft=0x28\ntop= -5\n", false,
         "[okno]\nstate=2\nleft=0x28\ntop= -5\n" + rest},
        {"[Okno]\nState=2\nLeft=10\nTop=20\n", true, "[Okno]\nState=1\nLeft=10\nTop=20\n" + rest},
        {"[Okno]\nTop=20\n", false, "[Okno]\nTop=20\nState=2\n" + rest},
        {"", false, rest + "[Okno]\nState=2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        WriteBytes(Ini(), c.before);
        ClosingSettings closing;
        closing.SettingsPalette = {5, 6, 7, 8, 9, 10};
        closing.AllowRepeats = true;
        closing.Window = {false, c.maximised, 300, 400, false};
        SaveClosingSettings(closing);
        EXPECT_EQ(ReadBytes(Ini()), c.after);
    }
}

TEST_F(SettingsFixture, TheRepeatSettingIsTrueForAnyNonZeroInteger) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"1", true},  {"5", true},    {"-1", true}, {"0x10", true},
        {"0", false}, {"ano", false}, {"", false},  {" 1 ", true}};
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        WriteBytes(Ini(), "[shodabarev]\nano/ne=" + value + "\n");
        EXPECT_EQ(ReadStartupSettings().AllowRepeats, expected);
    }
    SaveClosingSettings({DefaultPalette, false, {false, false, 7, 8}});
    EXPECT_EQ(ReadBytes(Ini()),
              "[shodabarev]\nano/ne= 0\n[Paleta]\n1=10\n2=1\n3=3\n4=13\n5=12\n6=16\n"
              "[Okno]\nState=2\nLeft=7\nTop=8\n");
}

TEST_F(SettingsFixture, APaletteOutsideTheGameRuleIsReplacedWhole) {
    const std::vector<std::pair<std::string, Palette>> cases{
        {"", DefaultPalette},
        {"1=2\n2=4\n3=6\n4=8\n5=9\n6=11\n", {2, 4, 6, 8, 9, 11}},
        {"1=0x0A\n2=0X0a\n3=$A\n", {10, 10, 10, 13, 12, 16}},
        {"1=0x\n2=1O\n", DefaultPalette},
        {"1=2\n2=5\n3=5\n4=2\n5=3\n6=4\n", {2, 5, 5, 2, 3, 4}},
        // Four different indices do not make up for a slot outside the table.
        {"1=2\n2=5\n3=0\n4=99\n5=3\n6=4\n", DefaultPalette},
        {"1=1\n2=2\n3=3\n4=4\n5=0\n6=0\n", DefaultPalette},
        {"1=1\n2=1\n3=1\n4=1\n5=1\n6=1\n", DefaultPalette},
        {"1=1\n2=2\n3=3\n4=3\n5=17\n6=-1\n", DefaultPalette},
        {"1=0\n2=0\n3=0\n4=0\n5=0\n6=0\n", DefaultPalette},
        {"1=65537\n2=65538\n3=65539\n4=65540\n5=1\n6=2\n", DefaultPalette},
    };
    for (const auto &[keys, expected] : cases) {
        SCOPED_TRACE(keys);
        WriteBytes(Ini(), "[PALETA]\n" + keys);
        EXPECT_EQ(ReadStartupSettings().SettingsPalette, expected);
    }
}

TEST_F(SettingsFixture, OtherSectionsAndKeysSurviveTheShutdownWrites) {
    const std::string before = "; mine\r\n[Mine]\r\nkeep=yes\r\n\r\n[Paleta]\r\n1=5\r\nextra=1\r\n"
                               "\r\n[Okno]\r\nState=1\r\n";
    WriteBytes(Ini(), before);
    SaveClosingSettings({{5, 6, 7, 8, 9, 10}, true, {false, true, 0, 0}});
    EXPECT_EQ(ReadBytes(Ini()),
              "; mine\r\n[Mine]\r\nkeep=yes\r\n\r\n[Paleta]\r\n1=5\r\nextra=1\r\n2=6\r\n3=7\r\n"
              "4=8\r\n5=9\r\n6=10\r\n\r\n[Okno]\r\nState=1\r\n[ShodaBarev]\r\nAno/Ne=1\r\n");
}

TEST_F(SettingsFixture, ARefusedWriteStopsTheOperation) {
    // A folder where the settings file should be: nothing can be written there.
    std::filesystem::create_directory(Ini());
    const std::string message = "Unable to write to " + Ini();
    try {
        SaveClosingSettings({DefaultPalette, true, {false, false, 1, 2}});
        ADD_FAILURE() << "written";
    } catch (const ESettingsWriteError &error) {
        EXPECT_EQ(error.what(), message);
    }
    EXPECT_TRUE(std::filesystem::is_empty(Ini()));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"morix.ini"});
}

// A close whose writes stop short, as on a full disk: the file size limit cuts them off
// (the program's own handling of its signal keeps the test alive, as it keeps the game).
TEST_F(SettingsFixture, AWriteCutShortLeavesNoFileOrTheOldOne) {
    fileio::ReportFileSizeLimitAsError();
    const std::string old = "[Paleta]\n1=7\n";
    for (const bool existed : {false, true}) {
        for (const rlim_t limit : {rlim_t{0}, rlim_t{50}}) {
            SCOPED_TRACE(testing::Message() << "existed " << existed << ", limit " << limit);
            std::filesystem::remove(Ini());
            if (existed) {
                WriteBytes(Ini(), old);
            }
            rlimit saved{};
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
            rlimit lowered = saved;
            lowered.rlim_cur = limit;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
            bool refused = false;
            try {
                SaveClosingSettings({DefaultPalette, true, {false, false, 1, 2}});
            } catch (const ESettingsWriteError &error) {
                refused = error.what() == "Unable to write to " + Ini();
            }
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
            EXPECT_TRUE(refused);
            if (existed) {
                EXPECT_EQ(ReadBytes(Ini()), old);
                EXPECT_EQ(dir.Entries(), std::vector<std::string>{"morix.ini"});
            } else {
                EXPECT_EQ(dir.Entries(), std::vector<std::string>{});
            }
        }
    }
}

TEST_F(SettingsFixture, AMissingProgramFolderKeepsTheSettingsInTheConfigFolder) {
    SetProgramDirOverride(dir / "gone");
    const std::string ini = dir / "config/morix/morix.ini";
    EXPECT_EQ(SettingsFilePath(), ini);
    EXPECT_EQ(ReadStartupSettings().SettingsPalette, DefaultPalette);
    EXPECT_FALSE(std::filesystem::exists(dir / "config")) << "a read made a folder";

    SaveClosingSettings({{2, 4, 6, 8, 9, 11}, true, {false, false, 3, 4}});
    EXPECT_EQ(ReadBytes(ini), "[Paleta]\n1=2\n2=4\n3=6\n4=8\n5=9\n6=11\n[ShodaBarev]\nAno/Ne=1\n"
                              "[Okno]\nState=2\nLeft=3\nTop=4\n");
    EXPECT_EQ(ReadStartupSettings().SettingsPalette, (Palette{2, 4, 6, 8, 9, 11}));
    EXPECT_FALSE(std::filesystem::exists(dir / "gone"));
}

TEST_F(SettingsFixture, AConfigFolderThatCannotBeMadeRefusesTheWrite) {
    SetProgramDirOverride(dir / "gone");
    WriteBytes(dir / "config", "a file in the way");
    try {
        SaveClosingSettings({});
        ADD_FAILURE() << "written";
    } catch (const ESettingsWriteError &error) {
        EXPECT_EQ(error.what(), "Unable to write to " + dir.Path() + "/config/morix/morix.ini");
    }
    EXPECT_EQ(ReadBytes(dir / "config"), "a file in the way");
}

} // namespace

TEST_F(SettingsFixture, StartUpReadsEverySettingFromOneFile) {
    WriteBytes(Ini(), "[Okno]\nState=1\nLeft=7\nTop=8\n[ShodaBarev]\nAno/Ne=1\n"
                      "[Paleta]\n1=2\n2=4\n3=6\n4=8\n5=9\n6=11\n");
    const StartupSettings settings = ReadStartupSettings();
    ASSERT_TRUE(settings.Placement.has_value());
    EXPECT_EQ(settings.Placement->Left, 7);
    EXPECT_EQ(settings.Placement->Top, 8);
    EXPECT_TRUE(settings.Placement->Maximised);
    EXPECT_TRUE(settings.AllowRepeats);
    EXPECT_EQ(settings.SettingsPalette, (Palette{2, 4, 6, 8, 9, 11}));
}

namespace {

// A settings file of the given size whose first lines would give a palette of their own.
void WriteLargeSettings(const std::string &path, std::size_t size) {
    std::string text = "[Paleta]\n1=2\n2=4\n3=6\n4=8\n5=9\n6=11\n[ShodaBarev]\nAno/Ne=1\n";
    text.resize(size, '\n');
    WriteBytes(path, text);
}

TEST_F(SettingsFixture, AFileBeyondTheBoundReadsAsDefaultsAndIsNeverOverwritten) {
    WriteLargeSettings(Ini(), MaxIniBytes);
    EXPECT_EQ(ReadStartupSettings().SettingsPalette, (Palette{2, 4, 6, 8, 9, 11}));
    // A close that would take the file beyond the bound leaves it as it was, so that the
    // next start still reads it.
    EXPECT_THROW(SaveClosingSettings({}), ESettingsWriteError);
    EXPECT_EQ(std::filesystem::file_size(Ini()), MaxIniBytes);

    WriteLargeSettings(Ini(), MaxIniBytes + 1);
    const StartupSettings settings = ReadStartupSettings();
    EXPECT_EQ(settings.SettingsPalette, DefaultPalette);
    EXPECT_FALSE(settings.AllowRepeats);
    EXPECT_FALSE(settings.Placement.has_value());
    const std::string before = ReadBytes(Ini());
    for (const auto &close : std::vector<std::function<void()>>{
             [] { SaveClosingSettings({}); },
             [] { SaveClosingSettings({{2, 4, 6, 8, 9, 11}, true, {true, false, 1, 1}}); }}) {
        try {
            close();
            ADD_FAILURE() << "written";
        } catch (const ESettingsWriteError &error) {
            EXPECT_EQ(error.what(), "Unable to write to " + Ini());
        }
    }
    EXPECT_TRUE(ReadBytes(Ini()) == before);
}

TEST_F(SettingsFixture, AHugeSparseFileIsNotReadIntoMemory) {
    WriteBytes(Ini(), "[Paleta]\n1=2\n2=4\n3=6\n4=8\n5=9\n6=11\n");
    std::filesystem::resize_file(Ini(), std::uintmax_t{8} << 30);
    EXPECT_EQ(ReadStartupSettings().SettingsPalette, DefaultPalette);
    EXPECT_THROW(SaveClosingSettings({}), ESettingsWriteError);
    EXPECT_EQ(std::filesystem::file_size(Ini()), std::uintmax_t{8} << 30);
}

TEST_F(SettingsFixture, ACloseWritesEveryKeyInOneGoAndKeepsForeignLines) {
    WriteBytes(Ini(), "; mine\r\n[Okno]\r\nState=1\r\nColour=blue\r\n");
    ClosingSettings closing;
    closing.SettingsPalette = {5, 6, 7, 8, 9, 10};
    closing.AllowRepeats = true;
    closing.Window = {false, false, -3, 40};
    SaveClosingSettings(closing);
    EXPECT_EQ(ReadBytes(Ini()),
              "; mine\r\n[Okno]\r\nState=2\r\nColour=blue\r\nLeft=-3\r\nTop=40\r\n"
              "[Paleta]\r\n1=5\r\n2=6\r\n3=7\r\n4=8\r\n5=9\r\n6=10\r\n"
              "[ShodaBarev]\r\nAno/Ne=1\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"morix.ini"});
}

TEST_F(SettingsFixture, AFileSavedWithAByteOrderMarkIsReadAndWrittenBackInPlace) {
    // As a Windows editor saves it: a UTF-8 byte-order mark and Windows line ends.
    const std::string bom = "\xEF\xBB\xBF";
    WriteBytes(Ini(),
               bom + "[Paleta]\r\n1=15\r\n2=14\r\n3=2\r\n4=7\r\n5=11\r\n6=9\r\n"
                     "[ShodaBarev]\r\nAno/Ne=1\r\n[Okno]\r\nState=2\r\nLeft=120\r\nTop=80\r\n");
    const StartupSettings start = ReadStartupSettings();
    EXPECT_EQ(start.SettingsPalette, (Palette{15, 14, 2, 7, 11, 9}));
    EXPECT_TRUE(start.AllowRepeats);
    ASSERT_TRUE(start.Placement.has_value());
    EXPECT_EQ(start.Placement->Left, 120);
    ClosingSettings closing;
    closing.SettingsPalette = {5, 6, 7, 8, 9, 10};
    closing.AllowRepeats = false;
    closing.Window = {false, false, 130, 90};
    SaveClosingSettings(closing);
    EXPECT_EQ(ReadBytes(Ini()),
              bom + "[Paleta]\r\n1=5\r\n2=6\r\n3=7\r\n4=8\r\n5=9\r\n6=10\r\n"
                    "[ShodaBarev]\r\nAno/Ne=0\r\n[Okno]\r\nState=2\r\nLeft=130\r\nTop=90\r\n");
}

} // namespace
