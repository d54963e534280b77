#include "engine/game.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/recordingdisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A clock that ticks one millisecond per reading, so consecutive games differ but every
// run of the test sees the same sequence.
RandomSource TickingRandom() {
    auto now = std::make_shared<std::uint64_t>(0);
    return RandomSource([now] { return (*now)++; });
}

struct GameFixture : ::testing::Test {
    RecordingDisplay display;
    WindowFlags flags;
    Game game{display, flags, TickingRandom()};

    std::array<TColor, 4> SecretOf() const {
        return {game.State().Secret[1], game.State().Secret[2], game.State().Secret[3],
                game.State().Secret[4]};
    }
};

} // namespace

TEST_F(GameFixture, NewGameResetsEverythingAndShowsIt) {
    game.SetSettingsPalette(DefaultPalette);
    EditState(game).Board[3][2] = clRed;
    EditState(game).Pegs[7] = PegWhite;
    EditState(game).SecretShown = true;
    EditState(game).Solved = true;
    EditState(game).SelectedColour = clBlue;
    flags = {false, true, "/tmp/x.mx"};

    game.NewGame();

    for (int r = 1; r <= BoardRows; ++r) {
        for (int c = 1; c <= BoardColumns; ++c) {
            EXPECT_EQ(game.State().Board[r][c], EmptyCell);
        }
    }
    for (const TColor peg : game.State().Pegs) {
        EXPECT_EQ(peg, EmptyCell);
    }
    EXPECT_EQ(game.State().CurrentRow, 1);
    EXPECT_FALSE(game.State().Solved);
    EXPECT_FALSE(game.State().SecretShown);
    EXPECT_EQ(game.State().GamePalette, DefaultPalette);
    EXPECT_EQ(game.State().SelectedColour, clRed);
    EXPECT_TRUE(flags.Untouched);
    EXPECT_FALSE(flags.GivenUp);
    EXPECT_TRUE(flags.GameFileName.empty());
    // The window shows the new game: all three grids repainted, the button lit, the mode,
    // the palette's colours and the first of them as the piece.
    for (const char *grid : {"board", "pegs", "secret"}) {
        EXPECT_TRUE(display.Repainted(grid)) << grid;
    }
    EXPECT_EQ(display.scoring, true);
    EXPECT_EQ(display.caption, "Hledat: jedinečné barvy");
    EXPECT_EQ(display.swatches, DefaultPalette);
    EXPECT_EQ(display.piece, clRed);
}

TEST_F(GameFixture, CaptionNamesTheRepeatMode) {
    game.SetSettingsPalette(DefaultPalette);
    game.SetAllowRepeats(true);
    game.NewGame();
    EXPECT_EQ(display.caption, "Hledat: nejedinečné barvy");
}

TEST_F(GameFixture, UniqueDrawYieldsEveryOrderedChoiceOfPaletteColours) {
    game.SetSettingsPalette(DefaultPalette);
    const std::set<TColor> palette{clRed, clBlack, clGreen, clBlue, clYellow, clWhite};
    std::set<std::array<TColor, 4>> seen;
    std::map<std::pair<int, TColor>, int> atPosition;
    constexpr int games = 12000;
    for (int n = 0; n < games; ++n) {
        game.NewGame();
        const auto secret = SecretOf();
        seen.insert(secret);
        EXPECT_EQ(std::set<TColor>(secret.begin(), secret.end()).size(), 4u);
        for (int k = 0; k < 4; ++k) {
            ASSERT_TRUE(palette.count(secret[k]));
            ++atPosition[{k, secret[k]}];
        }
    }
    EXPECT_EQ(seen.size(), 6u * 5 * 4 * 3);
    // Each colour stands at each position one game in six.
    for (const auto &[where, count] : atPosition) {
        EXPECT_NEAR(count, games / 6, games / 60) << where.first << " " << where.second;
    }
}

TEST_F(GameFixture, RepeatDrawCanGiveFourEqualColours) {
    game.SetSettingsPalette(DefaultPalette);
    game.SetAllowRepeats(true);
    int allEqual = 0;
    for (int n = 0; n < 5000; ++n) {
        game.NewGame();
        const auto s = SecretOf();
        allEqual += (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) ? 1 : 0;
    }
    EXPECT_GT(allEqual, 0);
}

TEST_F(GameFixture, AColourInTwoSlotsIsDrawnNoMoreOftenThanTheOthers) {
    game.SetSettingsPalette({10, 10, 1, 3, 13, 12});
    game.SetAllowRepeats(true);
    std::map<TColor, int> drawn;
    constexpr int games = 6000;
    for (int n = 0; n < games; ++n) {
        game.NewGame();
        for (const TColor c : SecretOf()) {
            ++drawn[c];
        }
    }
    EXPECT_EQ(drawn.size(), 5u);
    for (const auto &[colour, count] : drawn) {
        EXPECT_NEAR(count, games * 4 / 5, games * 4 / 50) << colour;
    }
}

TEST_F(GameFixture, SlotsOutsideTheTableNeverReachTheDraw) {
    // Slots 0 and 17 would both read as black if they took part; the whole palette goes.
    game.SetSettingsPalette({0, 17, 10, 3, 13, 12});
    std::set<TColor> drawn;
    for (int n = 0; n < 300; ++n) {
        game.NewGame();
        for (const TColor c : SecretOf()) {
            drawn.insert(c);
        }
    }
    EXPECT_EQ(game.State().GamePalette, DefaultPalette);
    EXPECT_EQ(drawn, (std::set<TColor>{clRed, clBlack, clGreen, clBlue, clYellow, clWhite}));
}

TEST_F(GameFixture, APaletteOutsideTheRuleFallsBackToTheDefault) {
    struct Case {
        Palette palette;
        bool fallsBack;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, true}, // nothing usable at all
        {{0, 17, -1, 99, 65536, 18}, true},
        {{10, 10, 10, 1, 1, 3}, true}, // three different colours, even where repeats may
        {{5, 0, 0, 0, 0, 0}, true},
        {{1, 2, 3, 4, 0, 0}, true}, // four good slots do not make up for the others
        {{1, 2, 3, 4, 5, 17}, true},
        {{10, 1, 3, 13, 13, 13}, false}, // exactly four different
        {{16, 15, 14, 13, 12, 11}, false},
    };
    for (const Case &c : cases) {
        for (const bool repeats : {false, true}) {
            game.SetSettingsPalette(c.palette);
            game.SetAllowRepeats(repeats);
            game.NewGame();
            EXPECT_EQ(game.State().GamePalette, c.fallsBack ? DefaultPalette : c.palette);
            EXPECT_EQ(ValidPalette(c.palette), !c.fallsBack);
        }
    }
}

TEST_F(GameFixture, SelectedColourIsTheFirstSlotWhateverWasSelected) {
    game.SetSettingsPalette({13, 1, 3, 10, 12, 16});
    EditState(game).SelectedColour = clYellow;
    game.NewGame();
    EXPECT_EQ(game.State().SelectedColour, clBlue);
    EXPECT_EQ(display.piece, clBlue);
}

TEST_F(GameFixture, GiveUpUncoversAndStopsScoring) {
    game.SetSettingsPalette(DefaultPalette);
    game.NewGame();
    display.calls.clear();
    game.GiveUp();
    EXPECT_TRUE(game.State().SecretShown);
    EXPECT_TRUE(flags.GivenUp);
    EXPECT_TRUE(display.Repainted("secret"));
    EXPECT_EQ(display.scoring, false);
}
