// What the window tells a player who rests the pointer on it, and Ctrl+Z.
#include "window_fixture.h"

namespace {

using Row = std::array<TColor, 4>;

class HintsTest : public WindowTest {
protected:
    TDrawGrid *board = nullptr;
    TDrawGrid *pegs = nullptr;
    TDrawGrid *secret = nullptr;

    void SetUp() override {
        WindowTest::SetUp();
        Open();
        board = form->findChild<TDrawGrid *>(QStringLiteral("DrawGrid1"));
        pegs = form->findChild<TDrawGrid *>(QStringLiteral("DrawGrid2"));
        secret = form->findChild<TDrawGrid *>(QStringLiteral("DrawGrid3"));
        ASSERT_TRUE(board && pegs && secret);
        SetSecret({clRed, clGreen, clBlue, clYellow});
    }
    // Grid cell (col, row), both from 0, at its centre.
    static QString CellTip(TDrawGrid &grid, int col, int row) {
        const QRect cell = grid.CellRect(col, row);
        return ToolTipAt(grid, grid.ClientOrigin() + cell.center());
    }
    QString BoardTip(int row, int col) { return CellTip(*board, col - 1, row - 1); }
    // Peg cell k of board row r, k 1..4 in reading order.
    QString PegTip(int row, int k) {
        return CellTip(*pegs, (k - 1) % 2, 2 * (row - 1) + (k - 1) / 2);
    }
    QString SecretTip(int position) { return CellTip(*secret, position - 1, 0); }
    TStaticText &Swatch(int slot) {
        auto *swatch = form->findChild<TStaticText *>(QStringLiteral("StaticText%1").arg(slot));
        EXPECT_NE(swatch, nullptr) << slot;
        return *swatch;
    }
    void TakeBack() { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); }
};

} // namespace

TEST_F(HintsTest, TheSwatchesNameTheirColours) {
    const char *names[] = {"červená", "černá", "zelená", "modrá", "žlutá", "bílá"};
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(ToolTipAt(Swatch(slot), {15, 15}), QString::fromUtf8(names[slot - 1])) << slot;
    }
}

TEST_F(HintsTest, FilledBoardCellsNameTheirColoursAndEmptyOnesSayNothing) {
    EXPECT_EQ(BoardTip(1, 2), QString());
    FillRow({clRed, clBlack, clWhite, clYellow});
    EXPECT_EQ(BoardTip(1, 1), QStringLiteral("červená"));
    EXPECT_EQ(BoardTip(1, 2), QStringLiteral("černá"));
    EXPECT_EQ(BoardTip(1, 3), QStringLiteral("bílá"));
    EXPECT_EQ(BoardTip(1, 4), QStringLiteral("žlutá"));
    Score();
    EXPECT_EQ(BoardTip(1, 4), QStringLiteral("žlutá")) << "a scored row keeps its names";
    EXPECT_EQ(BoardTip(2, 1), QString());
    // A colour outside the sixteen, as a file can bring, has no name.
    State().Board[2][1] = 0x204060;
    EXPECT_EQ(BoardTip(2, 1), QString());
}

TEST_F(HintsTest, TheSecretIsNamedOnlyOnceUncovered) {
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(SecretTip(p), QString()) << p;
    }
    PressButton(form->findChild<TRoundButton *>(QStringLiteral("Button2")));
    const char *names[] = {"červená", "zelená", "modrá", "žlutá"};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(SecretTip(p), QString::fromUtf8(names[p - 1])) << p;
    }
}

TEST_F(HintsTest, AScoredRowsPegsTellItsCountsAndHowManySecretsStillFit) {
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(PegTip(1, k), QString()) << "not scored yet";
    }
    // Against red, green, blue, yellow: red in place, yellow and green elsewhere. Of the
    // 360 secrets of four different colours out of the six, 72 would score the same.
    FillRow({clRed, clYellow, clGreen, clBlack});
    Score();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(PegTip(1, k), QStringLiteral("černé 1, bílé 2 – možných tajenek zbývá 72")) << k;
    }
    EXPECT_EQ(PegTip(2, 1), QString());
    // Each later row tells its own count, after it and the rows above it (white four times
    // leaves 36, then green, red, blue, black 10); the rows above keep theirs.
    FillRow({clWhite, clWhite, clWhite, clWhite});
    Score();
    FillRow({clGreen, clRed, clBlue, clBlack});
    Score();
    const QString afterEach[] = {
        QStringLiteral("černé 1, bílé 2 – možných tajenek zbývá 72"),
        QStringLiteral("černé 0, bílé 0 – možných tajenek zbývá 36"),
        QStringLiteral("černé 1, bílé 2 – možných tajenek zbývá 10"),
    };
    for (int row = 1; row <= 3; ++row) {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(PegTip(row, k), afterEach[row - 1]) << row << ", " << k;
        }
    }
    PressButton(form->findChild<TRoundButton *>(QStringLiteral("Button2")));
    EXPECT_EQ(PegTip(1, 1), QStringLiteral("černé 1, bílé 2"));
    EXPECT_EQ(PegTip(2, 3), QStringLiteral("černé 0, bílé 0"));
}

TEST_F(HintsTest, AWonRowGivesOnlyItsCounts) {
    FillRow({clRed, clGreen, clBlue, clYellow});
    Score();
    EXPECT_EQ(PegTip(1, 1), QStringLiteral("černé 4, bílé 0"));
}

TEST_F(HintsTest, TheModeOfTheGameCountsNotALaterToggleOfTheSetting) {
    Choose(form->findChild<QAction *>(QStringLiteral("MShodaColor"))); // repeats from now on
    FillRow({clRed, clYellow, clGreen, clBlack});
    Score();
    EXPECT_EQ(PegTip(1, 1), QStringLiteral("černé 1, bílé 2 – možných tajenek zbývá 72"));
}

// A loaded game counts with the file's palette and the file's mode: here repeats, and a
// palette that holds red twice, so only five colours can make the secret.
TEST_F(HintsTest, ALoadedGameCountsWithItsOwnPaletteAndMode) {
    QByteArray file(372, '\xFF');
    const auto put = [&file](int record, std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            file[(record - 1) * 4 + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    const std::array<std::int32_t, 6> palette{10, 10, 1, 3, 13, 12};
    for (int k = 0; k < 6; ++k) {
        put(k + 1, palette[static_cast<std::size_t>(k)]);
    }
    const Row secretRow{clRed, clRed, clBlack, clGreen};
    const Row guess{clRed, clBlack, clBlack, clBlue};
    for (int k = 0; k < 4; ++k) {
        put(7 + k, secretRow[static_cast<std::size_t>(k)]);
        put(11 + k, guess[static_cast<std::size_t>(k)]);
    }
    put(51, PegBlack); // red in place
    put(52, PegBlack); // black in place
    put(91, 2);
    put(92, 0);
    put(93, 1);
    WriteFile(QStringLiteral("loaded.mx"), file);
    prompter.QueueFile(Path(QStringLiteral("loaded.mx")));
    Choose(form->findChild<QAction *>(QStringLiteral("MOtevri")));
    ASSERT_EQ(State().CurrentRow, 2);
    // Unique colours from the same palette would leave 10; six colours with repeats, 105.
    EXPECT_EQ(PegTip(1, 3), QStringLiteral("černé 2, bílé 0 – možných tajenek zbývá 61"));
}

TEST_F(HintsTest, CtrlZTakesBackOnePlacementPerPressAndNothingAfterScoring) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ClickSwatch(1); // red
    ClickCell(1, 1);
    ClickSwatch(3); // green
    ClickCell(1, 2);
    ClickSwatch(4); // blue
    ClickCell(1, 3);
    TakeBack();
    TakeBack();
    EXPECT_EQ(State().Board[1][1], clRed);
    EXPECT_EQ(State().Board[1][2], EmptyCell);
    EXPECT_EQ(State().Board[1][3], EmptyCell);
    EXPECT_EQ(BoardPixel(1, 2), Face(*board)) << "the board shows it at once";
    EXPECT_FALSE(Flags().Untouched) << "taking back is no new placement";

    FillRow({clRed, clGreen, clBlack, clWhite});
    Score();
    ASSERT_EQ(State().CurrentRow, 2);
    const GameState scored = State();
    TakeBack();
    EXPECT_EQ(State(), scored);
}
