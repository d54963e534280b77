#include "engine/game.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/newgame.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RowEditing : NewGameTest<> {};

constexpr TColor E = EmptyCell;

} // namespace

TEST_F(RowEditing, PlaceColourPaintsTheCurrentRowAndTouchesTheGame) {
    EditState(game).CurrentRow = 3;
    EditState(game).SelectedColour = clGreen;
    game.PlaceColour(2);
    EXPECT_EQ(RowOf(3), (std::array<TColor, 4>{E, clGreen, E, E}));
    EXPECT_FALSE(flags.Untouched);
    // The same colour again still counts as a touch.
    flags.Untouched = true;
    game.PlaceColour(2);
    EXPECT_FALSE(flags.Untouched);
}

// Every way a guard can stop a change of the board, the scoring and the taking back
// included: nothing in the game changes and the game stays untouched. The current row holds
// the secret, so that a scoring let through would win.
TEST_F(RowEditing, GuardsLeaveTheGameAsItWas) {
    using Edit = std::function<void(Game &)>;
    struct Case {
        const char *what;
        std::function<void(Game &, WindowFlags &)> arrange;
        Edit edit;
    };
    const auto solved = [](Game &g, WindowFlags &) { EditState(g).Solved = true; };
    const auto givenUp = [](Game &g, WindowFlags &) { g.GiveUp(); };
    const auto allRowsUsed = [](Game &g, WindowFlags &) { EditState(g).CurrentRow = 11; };
    const auto rowZero = [](Game &g, WindowFlags &) { EditState(g).CurrentRow = 0; };
    const auto open = [](Game &, WindowFlags &) {};
    const Case cases[] = {
        {"place solved", solved, [](Game &g) { g.PlaceColour(1); }},
        {"place given up", givenUp, [](Game &g) { g.PlaceColour(1); }},
        {"place all rows used", allRowsUsed, [](Game &g) { g.PlaceColour(1); }},
        {"place row 0", rowZero, [](Game &g) { g.PlaceColour(1); }},
        {"place column 0", open, [](Game &g) { g.PlaceColour(0); }},
        {"place column 5", open, [](Game &g) { g.PlaceColour(5); }},
        {"copy solved", solved, [](Game &g) { g.CopyRow(1); }},
        {"copy given up", givenUp, [](Game &g) { g.CopyRow(1); }},
        {"copy all rows used", allRowsUsed, [](Game &g) { g.CopyRow(1); }},
        {"copy row 0", open, [](Game &g) { g.CopyRow(0); }},
        {"copy row 11", open, [](Game &g) { g.CopyRow(11); }},
        {"clear solved", solved, [](Game &g) { g.ClearCurrentRow(); }},
        {"clear given up", givenUp, [](Game &g) { g.ClearCurrentRow(); }},
        {"clear all rows used", allRowsUsed, [](Game &g) { g.ClearCurrentRow(); }},
        {"swap solved", solved, [](Game &g) { g.SwapCells(1, 3); }},
        {"swap given up", givenUp, [](Game &g) { g.SwapCells(1, 3); }},
        {"swap all rows used", allRowsUsed, [](Game &g) { g.SwapCells(1, 2); }},
        {"swap column 0", open, [](Game &g) { g.SwapCells(0, 2); }},
        {"swap column 5", open, [](Game &g) { g.SwapCells(1, 5); }},
        {"swap same column", open, [](Game &g) { g.SwapCells(2, 2); }},
        {"score solved", solved, [](Game &g) { g.ScoreCurrentRow(); }},
        {"score given up", givenUp, [](Game &g) { g.ScoreCurrentRow(); }},
        {"score all rows used", allRowsUsed, [](Game &g) { g.ScoreCurrentRow(); }},
        {"take back solved", solved, [](Game &g) { g.TakeBack(); }},
        {"take back given up", givenUp, [](Game &g) { g.TakeBack(); }},
        {"take back all rows used", allRowsUsed, [](Game &g) { g.TakeBack(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Fill(1, {clRed, clGreen, clBlue, clYellow});
        EditState(game).CurrentRow = 2;
        const SecretRow &secret = game.State().Secret;
        Fill(2, {secret[1], secret[2], secret[3], secret[4]});
        // Two steps that can be taken back, each to a row of other colours.
        game.SwapCells(1, 2);
        game.SwapCells(1, 2);
        flags.Untouched = true;
        c.arrange(game, flags);
        const GameState before = game.State();
        const WindowFlags flagsBefore = flags;
        c.edit(game);
        EXPECT_EQ(game.State(), before);
        EXPECT_EQ(flags.Untouched, flagsBefore.Untouched);
    }
}

TEST_F(RowEditing, CopyRowReplacesTheCurrentRowCellByCell) {
    Fill(3, {clRed, E, clBlue, clRed});
    EditState(game).Pegs[9] = PegBlack;
    EditState(game).CurrentRow = 5;
    Fill(5, {clWhite, clWhite, clWhite, clWhite});
    const PegRow pegs = game.State().Pegs;
    flags.Untouched = true;
    game.CopyRow(3);
    EXPECT_EQ(RowOf(5), RowOf(3));
    EXPECT_EQ(game.State().Pegs, pegs);
    EXPECT_TRUE(flags.Untouched);
    game.CopyRow(5); // onto itself
    EXPECT_EQ(RowOf(5), (std::array<TColor, 4>{clRed, E, clBlue, clRed}));
}

TEST_F(RowEditing, SwapCellsExchangesTwoCellsOfTheCurrentRow) {
    Fill(1, {clRed, clGreen, clBlue, E});
    game.SwapCells(1, 4);
    EXPECT_EQ(RowOf(1), (std::array<TColor, 4>{E, clGreen, clBlue, clRed}));
    game.SwapCells(3, 2);
    EXPECT_EQ(RowOf(1), (std::array<TColor, 4>{E, clBlue, clGreen, clRed}));
}

// The window asks the game where moves go: only the current row of a running game on the
// board takes them.
TEST_F(RowEditing, OnlyTheOpenCurrentRowTakesMoves) {
    struct Case {
        const char *what;
        int currentRow;
        bool solved;
        bool givenUp;
        bool open;
    };
    const Case cases[] = {
        {"row 1", 1, false, false, true},
        {"row 10", 10, false, false, true},
        {"all rows used", 11, false, false, false},
        {"before the first game", 0, false, false, false},
        {"solved", 4, true, false, false},
        {"given up", 4, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EditState(game).CurrentRow = c.currentRow;
        EditState(game).Solved = c.solved;
        flags.GivenUp = c.givenUp;
        EXPECT_EQ(game.CurrentRowOpen(), c.open);
        EXPECT_EQ(game.CurrentRowOnBoard(), c.currentRow >= 1 && c.currentRow <= BoardRows);
        for (int row = 0; row <= BoardRows + 1; ++row) {
            EXPECT_EQ(game.TakesMovesOn(row), c.open && row == c.currentRow) << row;
        }
    }
}

TEST_F(RowEditing, AnyCellFilledFollowsTheBoard) {
    EXPECT_FALSE(game.AnyCellFilled());
    EditState(game).SelectedColour = clBlack; // black counts as filled
    game.PlaceColour(3);
    EXPECT_TRUE(game.AnyCellFilled());
    EXPECT_TRUE(game.InProgress());
    game.ClearCurrentRow();
    EXPECT_FALSE(game.AnyCellFilled());
    EXPECT_FALSE(game.InProgress());
}

TEST_F(RowEditing, InProgressNeedsAnUntouchedOpenGame) {
    EditState(game).SelectedColour = clRed;
    game.PlaceColour(1);
    EXPECT_TRUE(game.InProgress());
    flags.Untouched = true;
    EXPECT_FALSE(game.InProgress());
    flags.Untouched = false;
    EditState(game).Solved = true;
    EXPECT_FALSE(game.InProgress());
    EditState(game).Solved = false;
    flags.GivenUp = true;
    EXPECT_FALSE(game.InProgress());
}
