// Where the keyboard's mark goes, on the window's marks alone, and the moves that carry it
// (ApplyMove) on a game with no window.
#include "app/boardmarks.h"
#include "app/boardmove.h"
#include "tests/support/casename.h"
#include "tests/support/newgame.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char *name;
    int row, column, currentRow; // the mark before, and the game's current row
    PlayAction key;
    int expectedRow, expectedColumn;
};
void PrintTo(const StepCase &c, std::ostream *os) {
    *os << c.name;
}

class MarkSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(MarkSteps, StayWithinTheRowsReachedAndTheRowsFourCells) {
    const StepCase c = GetParam();
    BoardMarks marks;
    marks.MarkRow = c.row;
    marks.MarkColumn = c.column;
    marks.Step(c.key, c.currentRow);
    EXPECT_EQ(marks.MarkRow, c.expectedRow);
    EXPECT_EQ(marks.MarkColumn, c.expectedColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkSteps,
    ::testing::Values(StepCase{"Left", 1, 3, 1, PlayAction::MarkLeft, 1, 2},
                      StepCase{"LeftOnTheFirstCell", 1, 1, 1, PlayAction::MarkLeft, 1, 1},
                      StepCase{"Right", 2, 2, 2, PlayAction::MarkRight, 2, 3},
                      StepCase{"RightOnTheLastCell", 2, 4, 2, PlayAction::MarkRight, 2, 4},
                      StepCase{"Home", 3, 3, 3, PlayAction::MarkFirst, 3, 1},
                      StepCase{"End", 3, 2, 3, PlayAction::MarkLast, 3, 4},
                      StepCase{"EndOnAScoredRow", 1, 2, 3, PlayAction::MarkLast, 1, 4},
                      StepCase{"UpToAScoredRow", 3, 2, 3, PlayAction::MarkUp, 2, 2},
                      StepCase{"UpOnRowOne", 1, 2, 3, PlayAction::MarkUp, 1, 2},
                      StepCase{"DownToTheCurrentRow", 2, 4, 3, PlayAction::MarkDown, 3, 4},
                      StepCase{"DownOnTheCurrentRow", 3, 4, 3, PlayAction::MarkDown, 3, 4},
                      // All ten scored: row 11 is the board itself.
                      StepCase{"UpFromTheBoardItself", 11, 1, 11, PlayAction::MarkUp, 10, 1},
                      StepCase{"DownToTheBoardItself", 10, 1, 11, PlayAction::MarkDown, 11, 1},
                      StepCase{"NotAMarkKey", 2, 3, 3, PlayAction::Score, 2, 3}),
    CaseName());

TEST(BoardMarks, AColourKeyFillsTheMarksColumnOfTheCurrentRowAndGoesOn) {
    struct Case {
        int row, column, currentRow;
        int fills;
        int expectedColumn;
    };
    for (const Case c : {Case{1, 1, 1, 1, 2}, Case{2, 3, 4, 3, 4}, Case{4, 4, 4, 4, 4}}) {
        BoardMarks marks;
        marks.MarkRow = c.row;
        marks.MarkColumn = c.column;
        EXPECT_EQ(marks.ColourKeyFills(c.currentRow), c.fills) << c.row << c.column;
        EXPECT_EQ(marks.MarkRow, c.currentRow) << "from a row above too";
        EXPECT_EQ(marks.MarkColumn, c.expectedColumn) << c.row << c.column;
    }
}

TEST(BoardMarks, AfterATakeBackTheMarkIsWhereTheNextKeyShouldFill) {
    using Row = std::array<TColor, 4>;
    struct Case {
        const char *what;
        int placedColumn;
        Row row;
        int expectedColumn;
    };
    for (const Case c : {Case{"a placing", 3, {clRed, clRed, clRed, EmptyCell}, 3},
                         Case{"a whole row", 0, {clRed, EmptyCell, clRed, EmptyCell}, 2},
                         Case{"a full row again", 0, {clRed, clRed, clRed, clRed}, 1}}) {
        BoardMarks marks;
        marks.MarkRow = 2;
        marks.MarkColumn = 1;
        BoardRow row{};
        for (int k = 1; k <= BoardColumns; ++k) {
            row[k] = c.row[static_cast<std::size_t>(k - 1)];
        }
        marks.AfterTakeBack(TakenBack{c.placedColumn}, row, 5);
        EXPECT_EQ(marks.MarkRow, 5) << c.what;
        EXPECT_EQ(marks.MarkColumn, c.expectedColumn) << c.what;
    }
}

// ---- The moves ----

using MoveTest = NewGameTest<>;

TEST_F(MoveTest, AColourKeyPicksTheSwatchesColourAndPlacesItAtTheMark) {
    BoardMarks marks;
    marks.MarkColumn = 3;
    EXPECT_EQ(ApplyMove(game, marks, ColourKeyMove{4, clYellow}), (MoveOutcome{3, true}));
    EXPECT_EQ(marks.ChosenSwatch, 4u);
    EXPECT_EQ(game.State().SelectedColour, clYellow);
    EXPECT_EQ(RowOf(1), (Row{EmptyCell, EmptyCell, clYellow, EmptyCell}));
    EXPECT_EQ(marks.MarkColumn, 4);
    // On the last cell the mark stays, and the cell tells the colour itself.
    EXPECT_EQ(ApplyMove(game, marks, ColourKeyMove{1, clBlack}), (MoveOutcome{0, true}));
    EXPECT_EQ(RowOf(1), (Row{EmptyCell, EmptyCell, clYellow, clBlack}));

    game.GiveUp();
    const Row before = RowOf(1);
    EXPECT_EQ(ApplyMove(game, marks, ColourKeyMove{2, clGreen}), MoveOutcome{});
    EXPECT_EQ(game.State().SelectedColour, clGreen) << "a swatch works in every state";
    EXPECT_EQ(RowOf(1), before);
}

TEST_F(MoveTest, TheMarkFollowsACopyAndATakeBackButNotAClickOrAClear) {
    BoardMarks marks;
    Fill(1, {clRed, clGreen, clBlue, clYellow});
    EditState(game).CurrentRow = 2;
    marks.MarkRow = 1;
    marks.MarkColumn = 3;
    EXPECT_EQ(ApplyMove(game, marks, PlaceMove{1}), MoveOutcome{});
    EXPECT_EQ(ApplyMove(game, marks, ClearMove{}), MoveOutcome{});
    EXPECT_EQ(marks.MarkRow, 1);
    EXPECT_EQ(ApplyMove(game, marks, CopyMove{1}), (MoveOutcome{0, true}));
    EXPECT_EQ(marks.MarkRow, 2) << "the row that took the copy";
    EXPECT_EQ(marks.MarkColumn, 3);
    EXPECT_EQ(ApplyMove(game, marks, TakeBackMove{}), (MoveOutcome{0, true}));
    EXPECT_EQ(RowOf(2), (Row{EmptyCell, EmptyCell, EmptyCell, EmptyCell}));
    EXPECT_EQ(marks.MarkColumn, 1) << "the first empty cell";
    EXPECT_EQ(ApplyMove(game, marks, TakeBackMove{}), (MoveOutcome{0, true}))
        << "the clear, then the placing";
    EXPECT_EQ(ApplyMove(game, marks, TakeBackMove{}), (MoveOutcome{0, true}));
    EXPECT_EQ(ApplyMove(game, marks, TakeBackMove{}), MoveOutcome{}) << "nothing left";
}

} // namespace
