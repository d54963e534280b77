// The board as the player sees and works it: the three grids, the mouse, the row menu and
// the scoring button.
#include "window_fixture.h"

#include "platform/cursors.h"

#include <QMenu>

#include <cstdlib>

namespace {

using Row = std::array<TColor, 4>;
constexpr Row Secret{clRed, clGreen, clBlue, clYellow};
constexpr Row Miss{clBlack, clWhite, clBlack, clWhite};

class BoardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        SetSecret(Secret);
    }
    void PlayRow(const Row &row) {
        FillRow(row);
        Score();
    }
    std::vector<QString> BoxTexts() const {
        std::vector<QString> texts;
        for (const auto &box : prompter.Boxes()) {
            texts.push_back(box.Text);
        }
        return texts;
    }
};

TEST_F(BoardTest, ANewGameShowsEmptyCellsAndFourRedCrosses) {
    const QColor face = Face(*DrawGrid1());
    // The classic button face; on it the grid draws its lines in grey.
    EXPECT_EQ(face, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(form->findChild<TDrawGrid *>("DrawGrid1")->LineColour(), QColor(0x80, 0x80, 0x80));
    for (int row = 1; row <= 10; ++row) {
        for (int col = 1; col <= 4; ++col) {
            EXPECT_EQ(BoardPixel(row, col), face);
        }
    }
    for (int k = 1; k <= 40; ++k) {
        EXPECT_EQ(PegPixel(k), face);
    }
    const QColor red(255, 0, 0);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(SecretPixel(p, {16, 16}), red); // where the two lines cross
        EXPECT_EQ(SecretPixel(p, {3, 3}), red);
        EXPECT_EQ(SecretPixel(p, {3, 29}), red); // (left + 3, bottom - 3)
        EXPECT_EQ(SecretPixel(p, {16, 5}), face);
        EXPECT_EQ(SecretPixel(p, {31, 0}), face); // the end points are left out
        EXPECT_EQ(SecretPixel(p, {31, 31}), red);
    }
}

TEST_F(BoardTest, APlacedPieceIsOutlinedInBlackWithButtonFaceCorners) {
    ClickSwatch(4); // blue
    ClickCell(1, 2);
    EXPECT_EQ(State().Board[1][2], clBlue);
    EXPECT_FALSE(Flags().Untouched);
    EXPECT_EQ(BoardPixel(1, 2), QColor(0, 0, 255));
    EXPECT_EQ(BoardPixel(1, 2, {16, 0}), QColor(0, 0, 0));  // top of the outline
    EXPECT_EQ(BoardPixel(1, 2, {0, 16}), QColor(0, 0, 0));  // its left side
    EXPECT_EQ(BoardPixel(1, 2, {31, 16}), QColor(0, 0, 0)); // and its right side
    EXPECT_EQ(BoardPixel(1, 2, {1, 1}), Face(*DrawGrid1()));
    EXPECT_EQ(BoardPixel(1, 2, {32, 16}), DrawGrid1()->LineColour());
}

TEST_F(BoardTest, AnyColourACellHoldsIsPaintedAsItIs) {
    State().Board[1][1] = 0x204060; // not one of the sixteen
    form->RepaintBoard();
    EXPECT_EQ(BoardPixel(1, 1), QColor(0x60, 0x40, 0x20));
}

TEST_F(BoardTest, LeftClicksPaintOnlyTheCurrentRow) {
    PlayRow(Miss);
    PlayRow(Miss);
    ASSERT_EQ(State().CurrentRow, 3);
    ClickSwatch(3); // green
    const GameState before = State();
    ClickCell(2, 2);
    ClickCell(4, 2);
    EXPECT_EQ(State(), before);
    ClickCell(3, 2);
    EXPECT_EQ(State().Board[3][2], clGreen);
    // The same cell again with another colour shows the second colour.
    ClickSwatch(5);
    ClickCell(3, 2);
    EXPECT_EQ(BoardPixel(3, 2), QColor(255, 255, 0));
}

TEST_F(BoardTest, TheCursorIsThePaintingCursorOnlyOverTheCurrentRowOfARunningGame) {
    MoveOver(1, 3);
    EXPECT_EQ(DrawGrid1()->cursor().shape(), Qt::BitmapCursor);
    MoveOver(2, 3);
    EXPECT_EQ(DrawGrid1()->cursor().shape(), Qt::ArrowCursor);
    MoveOver(1, 1);
    EXPECT_EQ(DrawGrid1()->cursor().shape(), Qt::BitmapCursor);
    PressButton(Button2());
    MoveOver(1, 2);
    EXPECT_EQ(DrawGrid1()->cursor().shape(), Qt::ArrowCursor);
}

struct LookUp {
    int x, y, row, col;
};
void PrintTo(const LookUp &c, std::ostream *os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

class BoardLookUp : public BoardTest, public ::testing::WithParamInterface<LookUp> {};

TEST_P(BoardLookUp, CellsAreThirtyFourPixelsWithTheirLines) {
    const LookUp c = GetParam();
    EXPECT_EQ(form->BoardRowAt(c.x, c.y), c.row);
    EXPECT_EQ(form->BoardColAt(c.x, c.y), c.col);
    EXPECT_EQ(form->IsOnCurrentRow(c.x, c.y), c.row == 1);
}

INSTANTIATE_TEST_SUITE_P(Points, BoardLookUp,
                         ::testing::Values(LookUp{0, 0, 1, 1}, LookUp{33, 33, 1, 1},
                                           LookUp{34, 33, 1, 2}, LookUp{135, 339, 10, 4},
                                           LookUp{136, 10, 0, 0}, LookUp{10, 340, 0, 0}));

TEST_F(BoardTest, TheRowMenuOnTheCurrentRowClearsAndSwaps) {
    FillRow({clRed, clGreen, clBlue, clBlack});
    ClickCell(1, 3, Qt::RightButton);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    EXPECT_EQ(Moznaceni()->text(), QStringLiteral("< řad.:1, sl.:3"));
    EXPECT_TRUE(MNuluj()->isVisible());
    EXPECT_FALSE(MOpis()->isVisible());
    EXPECT_TRUE(Mprohod()->menuAction()->isVisible());
    EXPECT_TRUE(MPorhodItems()[0]->isEnabled());
    EXPECT_TRUE(MPorhodItems()[1]->isEnabled());
    EXPECT_FALSE(MPorhodItems()[2]->isEnabled());
    EXPECT_TRUE(MPorhodItems()[3]->isEnabled());
    // The menu opens with its corner at the centre of the clicked cell.
    EXPECT_EQ(PopupMenu1()->pos(),
              DrawGrid1()->mapToGlobal(DrawGrid1()->ClientOrigin() + QPoint(84, 16)));
    const bool untouched = Flags().Untouched;
    MPorhodItems()[0]->trigger();
    EXPECT_EQ(State().Board[1], (BoardRow{{clBlue, clGreen, clRed, clBlack}}));
    EXPECT_EQ(BoardPixel(1, 1), QColor(0, 0, 255));
    ClickCell(1, 2, Qt::RightButton);
    MNuluj()->trigger();
    EXPECT_FALSE(TheGame().AnyCellFilled());
    EXPECT_EQ(BoardPixel(1, 1), Face(*DrawGrid1()));
    EXPECT_EQ(Flags().Untouched, untouched);
    // An emptied row is incomplete again.
    Score();
    EXPECT_EQ(BoxTexts(),
              (std::vector<QString>{QStringLiteral("Je nutno zadat komplet celou řádku!")}));
}

TEST_F(BoardTest, TheRowMenuOnAnEarlierRowCopiesItAndALaterRowOpensNothing) {
    PlayRow({clRed, clBlack, clWhite, clGreen});
    PlayRow(Miss);
    ASSERT_EQ(State().CurrentRow, 3);
    ClickCell(1, 4, Qt::RightButton);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    EXPECT_EQ(Moznaceni()->text(), QStringLiteral("< řad.:1, sl.:4"));
    EXPECT_TRUE(MOpis()->isVisible());
    EXPECT_FALSE(MNuluj()->isVisible());
    EXPECT_FALSE(Mprohod()->menuAction()->isVisible());
    EXPECT_EQ(MenuRow(), 1);
    EXPECT_EQ(MenuCol(), 4);
    MOpis()->trigger();
    EXPECT_EQ(State().Board[3], State().Board[1]);
    EXPECT_EQ(BoardPixel(3, 3), QColor(255, 255, 255));
    PopupMenu1()->close();
    ClickCell(4, 1, Qt::RightButton);
    EXPECT_FALSE(PopupMenu1()->isVisible());
    EXPECT_EQ(MenuRow(), 1);
}

TEST_F(BoardTest, NoRowMenuAndNoPaintingOnceTheGameIsOver) {
    PlayRow(Secret);
    const GameState won = State();
    ClickCell(1, 1, Qt::RightButton);
    ClickCell(2, 1, Qt::RightButton);
    EXPECT_FALSE(PopupMenu1()->isVisible());
    ClickCell(2, 1);
    EXPECT_EQ(State(), won);
}

TEST_F(BoardTest, ScoringAnIncompleteRowTellsThePlayerAndChangesNothing) {
    for (int filled = 0; filled < 4; ++filled) {
        prompter.Clear();
        const GameState before = State();
        Score();
        EXPECT_EQ(State(), before);
        EXPECT_EQ(prompter.Beeps(), (std::vector<unsigned>{MB_ICONINFORMATION}));
        ASSERT_EQ(prompter.Boxes().size(), 1u);
        EXPECT_EQ(prompter.Boxes()[0].Text, QStringLiteral("Je nutno zadat komplet celou řádku!"));
        EXPECT_EQ(prompter.Boxes()[0].Type, MsgDlgType::mtInformation);
        EXPECT_TRUE(prompter.Boxes()[0].Buttons == MsgDlgButtons{MsgDlgBtn::mbOK});
        ClickSwatch(1);
        ClickCell(1, filled + 1);
    }
    prompter.Clear();
    Score(); // now complete: the same row is scored
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_TRUE(prompter.Events().empty());
}

TEST_F(BoardTest, PegsShowBlackThenWhiteDiscsBesideTheirRow) {
    PlayRow(Miss);
    PlayRow({clRed, clBlue, clGreen, clBlack}); // one black, two white
    const QColor face = Face(*DrawGrid2());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(PegPixel(k), face) << k;
    }
    EXPECT_EQ(PegPixel(5), QColor(0, 0, 0));
    EXPECT_EQ(PegPixel(5, {0, 8}), QColor(0, 0, 0)); // a black outline on a black peg
    EXPECT_EQ(PegPixel(6), QColor(255, 255, 255));
    EXPECT_EQ(PegPixel(6, {0, 8}), QColor(255, 255, 255)); // no dark outline on a white one
    EXPECT_EQ(PegPixel(6, {0, 0}), face);
    EXPECT_EQ(PegPixel(7), QColor(255, 255, 255));
    EXPECT_EQ(PegPixel(8), face);
    EXPECT_EQ(PegPixel(9), face);
}

// A scored row is read at a glance: an empty cell, a white peg and a black peg differ from
// one another in lightness by at least a fifth of the scale.
TEST_F(BoardTest, EmptyCellsWhitePegsAndBlackPegsStandApart) {
    PlayRow(Miss);
    PlayRow({clRed, clBlue, clGreen, clBlack}); // pegs 5 black, 6 and 7 white, 8 empty
    struct Cell {
        const char *name;
        int peg;
    };
    constexpr std::array<Cell, 3> Cells{{{"black peg", 5}, {"white peg", 6}, {"empty cell", 8}}};
    constexpr int FarApart = 255 / 5;
    for (std::size_t i = 0; i < Cells.size(); ++i) {
        for (std::size_t j = i + 1; j < Cells.size(); ++j) {
            const int a = qGray(PegPixel(Cells[i].peg).rgb());
            const int b = qGray(PegPixel(Cells[j].peg).rgb());
            EXPECT_GE(std::abs(a - b), FarApart) << Cells[i].name << " against " << Cells[j].name;
        }
    }
}

TEST_F(BoardTest, TenRowsWithoutAWinEndTheScoringSilently) {
    for (int row = 1; row <= 10; ++row) {
        PlayRow(Miss);
    }
    EXPECT_EQ(State().CurrentRow, 11);
    EXPECT_FALSE(Button1()->isEnabled());
    EXPECT_TRUE(prompter.Events().empty());
    EXPECT_FALSE(State().SecretShown);
    EXPECT_EQ(SecretPixel(1), QColor(255, 0, 0));
    // Every row now counts as an earlier one, and copying changes nothing.
    const GameState over = State();
    ClickCell(10, 2, Qt::RightButton);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    EXPECT_TRUE(MOpis()->isVisible());
    MOpis()->trigger();
    EXPECT_EQ(State(), over);
    Score();
    EXPECT_EQ(State(), over);
}

TEST_F(BoardTest, AWinOnTheTenthRowUncoversTheSecretAndCongratulates) {
    for (int row = 1; row <= 9; ++row) {
        PlayRow(Miss);
    }
    PlayRow(Secret);
    EXPECT_TRUE(State().Solved);
    EXPECT_TRUE(State().SecretShown);
    EXPECT_FALSE(Button1()->isEnabled());
    EXPECT_EQ(prompter.Beeps(), (std::vector<unsigned>{MB_OK}));
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{QStringLiteral("OK - gratuluji")}));
    for (int k = 37; k <= 40; ++k) {
        EXPECT_EQ(PegPixel(k), QColor(0, 0, 0));
    }
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(SecretPixel(p), Colour(Secret[static_cast<std::size_t>(p - 1)])) << p;
        EXPECT_EQ(SecretPixel(p, {16, 0}), QColor(0, 0, 0));
    }
}

TEST_F(BoardTest, GivingUpUncoversTheSecretAndStopsTheScoring) {
    PlayRow(Miss);
    PressButton(Button2());
    EXPECT_TRUE(Flags().GivenUp);
    EXPECT_TRUE(State().SecretShown);
    EXPECT_FALSE(Button1()->isEnabled());
    EXPECT_EQ(SecretPixel(2), QColor(0, 0x80, 0));
    // Giving up works after a win too.
    MNew()->trigger();
    SetSecret(Secret);
    PlayRow(Secret);
    PressButton(Button2());
    EXPECT_TRUE(Flags().GivenUp);
}

// The game itself refuses to score once it is over; the dark button is not what stops it.
TEST_F(BoardTest, AGameGivenUpWithTheSecretInItsRowDoesNotWinEvenThroughALitButton) {
    FillRow(Secret);
    PressButton(Button2());
    const GameState over = State();
    Button1()->setEnabled(true);
    Score();
    EXPECT_EQ(State(), over);
    EXPECT_FALSE(State().Solved);
    EXPECT_TRUE(prompter.Events().empty());
}

} // namespace
