#include "engine/game.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/newgame.h"
#include "tests/support/recordingdisplay.h"

#include <gtest/gtest.h>

namespace {

using Row = std::array<TColor, 4>;

constexpr TColor E = EmptyCell, B = PegBlack, W = PegWhite;

struct ScoringFixture : NewGameTest<RecordingDisplay> {
    void SetUp() override {
        NewGameTest::SetUp();
        display.calls.clear();
    }
    void SetSecret(const Row &s) {
        for (int k = 1; k <= 4; ++k) {
            EditState(game).Secret[k] = s[k - 1];
        }
    }
    Row PegsOf(int row) const {
        Row out{};
        for (int k = 0; k < 4; ++k) {
            out[k] = game.State().Pegs[(row - 1) * 4 + 1 + k];
        }
        return out;
    }
};

} // namespace

BoardRow Cells(const Row &r) {
    BoardRow row;
    for (int k = 1; k <= 4; ++k) {
        row[k] = r[static_cast<std::size_t>(k - 1)];
    }
    return row;
}

struct Example {
    Row secret;
    Row guess;
    PegCount pegs;
};

TEST(ScoreGuess, WorkedExamples) {
    const Example examples[] = {
        {{clRed, clGreen, clBlue, clYellow}, {clRed, clGreen, clBlue, clYellow}, {4, 0}},
        {{clRed, clGreen, clBlue, clYellow}, {clGreen, clRed, clYellow, clBlue}, {0, 4}},
        {{clRed, clGreen, clBlue, clYellow}, {clBlack, clWhite, clBlack, clWhite}, {0, 0}},
        {{clRed, clRed, clBlue, clGreen}, {clRed, clBlue, clRed, clRed}, {1, 2}},
        {{clYellow, clYellow, clYellow, clBlue}, {clYellow, clBlue, clBlue, clBlue}, {2, 0}},
        {{clRed, clGreen, clRed, clGreen}, {clGreen, clRed, clGreen, clRed}, {0, 4}},
        {{clRed, clGreen, clBlue, clYellow}, {clRed, clRed, clRed, clRed}, {1, 0}},
        {{clRed, clRed, clGreen, clGreen}, {clGreen, clRed, clBlue, clRed}, {1, 2}},
        {{clBlue, clBlue, clBlue, clBlue}, {clBlue, clRed, clRed, clRed}, {1, 0}},
    };
    int n = 0;
    for (const Example &e : examples) {
        SCOPED_TRACE(n++);
        const PegCount got = ScoreGuess(Cells(e.guess), Cells(e.secret));
        EXPECT_EQ(got.black, e.pegs.black);
        EXPECT_EQ(got.white, e.pegs.white);
    }
}

// The row's pegs: black ones first, then white ones, in the row's own four cells only.
TEST_F(ScoringFixture, ScoringWritesBlackThenWhiteIntoTheRowsOwnCells) {
    struct Case {
        Row secret;
        Row guess;
        Row pegs;
        bool solved;
    };
    const Case cases[] = {
        {{clRed, clRed, clBlue, clGreen}, {clRed, clBlue, clRed, clRed}, {B, W, W, E}, false},
        {{clRed, clGreen, clBlue, clYellow},
         {clRed, clGreen, clBlue, clYellow},
         {B, B, B, B},
         true},
        // The four right colours, none in its place: four white pegs, and no win.
        {{clRed, clGreen, clBlue, clYellow},
         {clGreen, clRed, clYellow, clBlue},
         {W, W, W, W},
         false},
        {{clRed, clGreen, clBlue, clYellow},
         {clBlack, clWhite, clBlack, clWhite},
         {E, E, E, E},
         false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n++);
        SetUp();
        SetSecret(c.secret);
        EditState(game).CurrentRow = 4;
        Fill(4, c.guess);
        EXPECT_EQ(game.ScoreCurrentRow(), c.solved ? ScoreOutcome::Won : ScoreOutcome::Scored);
        EXPECT_EQ(PegsOf(4), c.pegs);
        EXPECT_EQ(game.State().Solved, c.solved);
        EXPECT_EQ(game.State().SecretShown, c.solved);
        for (int row : {3, 5}) {
            EXPECT_EQ(PegsOf(row), (Row{E, E, E, E}));
        }
    }
}

TEST_F(ScoringFixture, IncompleteRowChangesNothing) {
    SetSecret({clRed, clGreen, clBlue, clYellow});
    for (int empties = 1; empties <= 3; ++empties) {
        Row r{clRed, clRed, clRed, clRed};
        for (int k = 0; k < empties; ++k) {
            r[static_cast<std::size_t>(k)] = EmptyCell;
        }
        Fill(1, r);
        const GameState before = game.State();
        EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::IncompleteRow);
        EXPECT_EQ(game.State(), before);
    }
    EXPECT_TRUE(display.calls.empty());
    // Completing the row then scores that same row.
    Fill(1, {clBlack, clRed, clBlack, clBlack});
    EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Scored);
    EXPECT_EQ(game.State().CurrentRow, 2);
    EXPECT_EQ(PegsOf(1), (Row{W, E, E, E}));
    // Only the pegs show anything new; the game goes on, the secret covered.
    EXPECT_TRUE(display.Repainted("pegs"));
    EXPECT_FALSE(display.Repainted("secret"));
    EXPECT_EQ(display.scoring, true);
}

TEST_F(ScoringFixture, BlackIsAFilledColour) {
    Fill(1, {clBlack, clBlack, clBlack, clBlack});
    EXPECT_TRUE(game.RowComplete(1));
    EXPECT_FALSE(game.RowComplete(2));
}

TEST_F(ScoringFixture, TenthRowWithoutWinUsesUpTheBoard) {
    SetSecret({clRed, clGreen, clBlue, clYellow});
    for (int row = 1; row <= 10; ++row) {
        Fill(row, {clWhite, clWhite, clWhite, clWhite});
        EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Scored);
    }
    EXPECT_EQ(game.State().CurrentRow, 11);
    EXPECT_FALSE(game.State().SecretShown);
    // The tenth row's pegs show, the button goes dark and the secret stays covered.
    EXPECT_TRUE(display.Repainted("pegs"));
    EXPECT_FALSE(display.Repainted("secret"));
    EXPECT_EQ(display.scoring, false);
    // The button is dark now; a further press reads and writes nothing.
    const GameState before = game.State();
    EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Ignored);
    EXPECT_EQ(game.State(), before);
}

TEST_F(ScoringFixture, WinOnTheTenthRow) {
    SetSecret({clRed, clGreen, clBlue, clYellow});
    for (int row = 1; row <= 9; ++row) {
        Fill(row, {clWhite, clWhite, clWhite, clWhite});
        game.ScoreCurrentRow();
    }
    display.calls.clear();
    Fill(10, {clRed, clGreen, clBlue, clYellow});
    EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Won);
    EXPECT_TRUE(game.State().Solved);
    EXPECT_TRUE(game.State().SecretShown);
    EXPECT_EQ(game.State().CurrentRow, 11);
    EXPECT_TRUE(display.Repainted("pegs"));
    EXPECT_TRUE(display.Repainted("secret"));
    EXPECT_EQ(display.scoring, false);
}

TEST_F(ScoringFixture, AnEarlyWinShowsThePegsAndTheSecretAndEndsScoring) {
    SetSecret({clRed, clGreen, clBlue, clYellow});
    Fill(1, {clRed, clGreen, clBlue, clYellow});
    EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Won);
    EXPECT_EQ(game.State().CurrentRow, 2);
    EXPECT_TRUE(display.Repainted("pegs"));
    EXPECT_TRUE(display.Repainted("secret"));
    EXPECT_EQ(display.scoring, false);
}

TEST_F(ScoringFixture, CurrentRowOutsideTheBoardIsIgnored) {
    for (const int row : {0, -5, 12, 1000}) {
        EditState(game).CurrentRow = row;
        const GameState before = game.State();
        EXPECT_EQ(game.ScoreCurrentRow(), ScoreOutcome::Ignored);
        EXPECT_EQ(game.State(), before);
    }
    EXPECT_TRUE(display.calls.empty());
}
