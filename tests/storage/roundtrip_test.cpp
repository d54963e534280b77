// Whatever the settings file holds, a game started from it saves and loads again.
#include "storage/errors.h"
#include "storage/savegame.h"
#include "storage/settings.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/tempfolder.h"
#include "util/programdir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A settings file as a hand may have edited it: the program's sections in any letter
// case, values in and out of range and of every syntax, lines of other programs.
std::string RandomSettingsFile(std::mt19937 &generator) {
    const auto pick = [&generator](const auto &choices) {
        return choices[generator() % std::size(choices)];
    };
    const char *const sections[] = {"[Paleta]", "[PALETA]", "[ paleta ]", "[ShodaBarev]",
                                    "[Okno]",   "[Mine]",   "[Paleta]"};
    const char *const slotValues[] = {"0",  "1",    "2",     "3",    "4",        "5",  "6",
                                      "7",  "10",   "12",    "13",   "15",       "16", "17",
                                      "-1", "-16",  "65537", "0x0A", "$10",      "0x", "1O",
                                      "",   " 11 ", "99",    "0x10", "$FFFF0003"};
    const char *const others[] = {"; a comment", "",         "=",        "[",
                                  "x=y",         "Ano/Ne=1", "Ano/Ne=0", "Ano/Ne=ano",
                                  "State=1",     "Left=-5",  "Top=abc"};
    const char *const lineEnd = generator() % 2 ? "\r\n" : "\n";
    std::string text;
    const int lines = static_cast<int>(generator() % 24);
    for (int n = 0; n < lines; ++n) {
        switch (generator() % 4) {
        case 0:
            text += pick(sections);
            break;
        case 1:
        case 2:
            text += std::to_string(1 + generator() % 7) + "=" + pick(slotValues);
            break;
        default:
            text += pick(others);
            break;
        }
        text += lineEnd;
    }
    return text;
}

struct RoundTrip : ::testing::Test {
    TempFolder dir;
    NullDisplay display;
    WindowFlags flags;
    void SetUp() override { SetProgramDirOverride(dir.Path()); }
    void TearDown() override { SetProgramDirOverride(std::nullopt); }
};

TEST_F(RoundTrip, EveryGameStartedFromASettingsFileLoadsBackAsItWasSaved) {
    std::mt19937 generator(1402);
    std::vector<std::string> files{
        "[Paleta]\n1=1\n2=2\n3=3\n4=4\n5=0\n6=0\n", // four good slots and two empty ones
        "[Paleta]\n1=1\n2=1\n3=2\n4=2\n5=3\n6=3\n[ShodaBarev]\nAno/Ne=1\n",
        "[Paleta]\n1=17\n",
    };
    for (int n = 0; n < 400; ++n) {
        files.push_back(RandomSettingsFile(generator));
    }
    const std::string game = dir / "hra.mx";
    for (const std::string &text : files) {
        SCOPED_TRACE(text);
        WriteBytes(dir / "morix.ini", text);
        const StartupSettings settings = ReadStartupSettings();
        // The player may switch the repeat setting before the next new game.
        for (const bool repeats : {settings.AllowRepeats, !settings.AllowRepeats}) {
            Game played{display, flags, RandomSource([&generator] { return generator(); })};
            played.SetAllowRepeats(repeats);
            played.SetSettingsPalette(settings.SettingsPalette);
            EditState(played).GamePalette = settings.SettingsPalette;
            played.NewGame();
            for (int column = 1; column <= BoardColumns; ++column) {
                played.PlaceColour(column);
            }
            played.ScoreCurrentRow();
            SaveGameFile(played, game);

            Game loaded{display, flags};
            try {
                LoadGameFile(loaded, game);
            } catch (const std::exception &error) {
                ADD_FAILURE() << "a saved game does not load: " << error.what();
                continue;
            }
            EXPECT_EQ(loaded.State().GamePalette, played.State().GamePalette);
            EXPECT_EQ(loaded.State().Secret, played.State().Secret);
            EXPECT_EQ(loaded.State().Board, played.State().Board);
            EXPECT_EQ(loaded.State().Pegs, played.State().Pegs);
            EXPECT_EQ(loaded.State().CurrentRow, played.State().CurrentRow);
            EXPECT_EQ(loaded.State().Solved, played.State().Solved);
            EXPECT_EQ(loaded.Settings().AllowRepeats, repeats);
        }
    }
}

} // namespace
