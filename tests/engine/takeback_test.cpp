#include "engine/game.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/newgame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Row = std::array<TColor, 4>;
constexpr TColor E = EmptyCell;

struct TakeBack : NewGameTest<> {
    void SetUp() override {
        NewGameTest::SetUp();
        for (int k = 1; k <= 4; ++k) {
            EditState(game).Secret[k] = std::array{clRed, clGreen, clBlue, clYellow}[k - 1];
        }
    }
    void Place(int column, TColor colour) {
        EditState(game).SelectedColour = colour;
        game.PlaceColour(column);
    }
};

} // namespace

TEST_F(TakeBack, EachPressTakesBackOnePlacementAsFarAsTheRowBegan) {
    Place(1, clRed);
    Place(2, clGreen);
    Place(1, clBlue); // over the red
    // Each step names the cell it gave back, for the keyboard's mark.
    EXPECT_EQ(game.TakeBack(), TakenBack{1});
    EXPECT_EQ(RowOf(1), (Row{clRed, clGreen, E, E}));
    EXPECT_EQ(game.TakeBack(), TakenBack{2});
    EXPECT_EQ(RowOf(1), (Row{clRed, E, E, E}));
    EXPECT_EQ(game.TakeBack(), TakenBack{1});
    EXPECT_EQ(RowOf(1), (Row{E, E, E, E}));
    EXPECT_FALSE(game.TakeBack());
    EXPECT_EQ(RowOf(1), (Row{E, E, E, E}));
}

TEST_F(TakeBack, EachRowMenuCommandIsOneStep) {
    Place(1, clRed);
    Place(2, clGreen);
    Place(3, clBlue);
    Place(4, clBlack);
    ASSERT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Scored);

    Place(4, clWhite);
    game.CopyRow(1);
    game.SwapCells(1, 4);
    game.ClearCurrentRow();
    EXPECT_EQ(RowOf(2), (Row{E, E, E, E}));
    // A menu command changes the row as a whole: no one cell is named.
    ASSERT_EQ(game.TakeBack(), TakenBack{0});
    EXPECT_EQ(RowOf(2), (Row{clBlack, clGreen, clBlue, clRed}));
    ASSERT_EQ(game.TakeBack(), TakenBack{0});
    EXPECT_EQ(RowOf(2), (Row{clRed, clGreen, clBlue, clBlack}));
    ASSERT_EQ(game.TakeBack(), TakenBack{0});
    EXPECT_EQ(RowOf(2), (Row{E, E, E, clWhite}));
    ASSERT_EQ(game.TakeBack(), TakenBack{4});
    EXPECT_EQ(RowOf(2), (Row{E, E, E, E}));
    EXPECT_FALSE(game.TakeBack());
}

// A step that left the row as it was is no step: every press shows a change.
TEST_F(TakeBack, ChangesThatChangeNothingAreNotSteps) {
    Place(1, clRed);
    Place(1, clRed);      // the second press of a double click
    game.SwapCells(2, 3); // two empty cells
    game.CopyRow(1);      // the row onto itself
    EXPECT_TRUE(game.TakeBack());
    EXPECT_EQ(RowOf(1), (Row{E, E, E, E}));
    EXPECT_FALSE(game.TakeBack());
}

TEST_F(TakeBack, NeverReachesAcrossAScoredRowANewGameOrTheEndOfTheGame) {
    using Step = std::function<void(TakeBack &)>;
    struct Case {
        const char *what;
        Step between;
        bool rowChanges; // whether the step itself changes the row the take-back would touch
    };
    const Case cases[] = {
        {"scoring the row", [](TakeBack &t) { t.game.ScoreCurrentRow(); }, false},
        {"a new game", [](TakeBack &t) { t.game.NewGame(); }, true},
        {"giving up", [](TakeBack &t) { t.game.GiveUp(); }, false},
        {"loading the same game again",
         [](TakeBack &t) {
             SavedGame same;
             same.state = t.game.State();
             t.game.ApplySavedGame(same);
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Place(1, clBlack);
        Place(2, clWhite);
        Place(3, clBlack);
        Place(4, clWhite);
        c.between(*this);
        const GameState before = game.State();
        EXPECT_FALSE(game.TakeBack());
        EXPECT_EQ(game.State(), before);
        if (!c.rowChanges) {
            EXPECT_EQ(RowOf(1), (Row{clBlack, clWhite, clBlack, clWhite}));
        }
    }
}

TEST_F(TakeBack, ARowThatFailedToScoreKeepsItsSteps) {
    Place(1, clRed);
    Place(2, clGreen);
    ASSERT_EQ(game.ScoreCurrentRow(), ScoreOutcome::IncompleteRow);
    EXPECT_TRUE(game.TakeBack());
    EXPECT_EQ(RowOf(1), (Row{clRed, E, E, E}));
}

TEST_F(TakeBack, AWonGameAndAllRowsUsedTakeNothingBack) {
    Place(1, clRed);
    Place(2, clGreen);
    Place(3, clBlue);
    Place(4, clYellow);
    ASSERT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Won);
    // A swap tried after the win changes nothing, and so gives nothing to take back.
    game.SwapCells(1, 2);
    EXPECT_FALSE(game.TakeBack());

    SetUp();
    EditState(game).CurrentRow = 11;
    EXPECT_FALSE(game.TakeBack());
}

TEST_F(TakeBack, UntouchedStaysAsItIs) {
    Place(1, clRed);
    Place(2, clGreen);
    flags.Untouched = true; // as a save leaves it
    EXPECT_TRUE(game.TakeBack());
    EXPECT_TRUE(flags.Untouched);
    flags.Untouched = false;
    EXPECT_TRUE(game.TakeBack());
    EXPECT_FALSE(flags.Untouched);
    EXPECT_EQ(RowOf(1), (Row{E, E, E, E}));
}
