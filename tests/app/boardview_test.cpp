// The board as the view makes it from a game and the window's marks, with no window: where
// the mark shows, what the row menu offers, which swatch is the chosen one, what the grids
// tell.
#include "app/boardview.h"
#include "platform/gdi.h"
#include "tests/support/newgame.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

struct BoardViewTest : NewGameTest<> {
    BoardMarks marks;
    BoardView view{game, marks};

    void AtRow(int row, bool solved = false, bool givenUp = false) {
        EditState(game).CurrentRow = row;
        EditState(game).Solved = solved;
        flags.GivenUp = givenUp;
    }
};

} // namespace

// The menu opens on the rows reached so far while the game runs; the current row's menu
// clears and swaps, an earlier row's copies.
TEST_F(BoardViewTest, TheRowMenuOpensOnReachedRowsOfARunningGame) {
    struct Case {
        const char *what;
        int currentRow;
        bool solved;
        bool givenUp;
        int row;
        int col;
        bool opens;
        bool onCurrentRow;
    };
    const Case cases[] = {
        {"the current row", 3, false, false, 3, 2, true, true},
        {"an earlier row", 3, false, false, 1, 4, true, false},
        {"a later row", 3, false, false, 4, 1, false, false},
        {"outside the board", 3, false, false, 0, 0, false, false},
        {"column 5", 3, false, false, 3, 5, false, true},
        {"all rows used", 11, false, false, 10, 1, true, false},
        {"solved", 3, true, false, 3, 1, false, false},
        {"given up", 3, false, true, 2, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AtRow(c.currentRow, c.solved, c.givenUp);
        const RowMenuOffer offer = view.RowMenuAt(c.row, c.col);
        EXPECT_EQ(offer.Opens, c.opens);
        EXPECT_EQ(offer.OnCurrentRow, c.onCurrentRow);
    }
    marks.MenuRow = 7;
    marks.MenuCol = 2;
    EXPECT_EQ(view.RowMenuTitle(), QStringLiteral("< řad.:7, sl.:2"));
}

// While the game runs the mark is on the current row or one above it; once it is over, on a
// scored row where the keys took it. The current row's place then stands for the board.
TEST_F(BoardViewTest, TheMarkShowsOnlyWhereTheKeysPlayOrRead) {
    AtRow(2);
    marks.MarkRow = 2;
    marks.MarkColumn = 3;
    EXPECT_FALSE(view.MarkDrawnAt(2, 3)) << "not before a key";
    marks.MarkShown = true;
    struct Case {
        const char *what;
        int currentRow;
        bool solved;
        bool givenUp;
        int markRow;
        bool onCell;
    };
    const Case cases[] = {
        {"the current row", 2, false, false, 2, true},
        {"an earlier row", 2, false, false, 1, true},
        {"solved, on the current row's place", 2, true, false, 2, false},
        {"given up, on the current row's place", 2, false, true, 2, false},
        {"solved, read on a scored row", 3, true, false, 2, true},
        {"given up, read on a scored row", 3, false, true, 1, true},
        {"all rows used, on the current row's place", 11, false, false, 11, false},
        {"all rows used, read on row 10", 11, false, false, 10, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AtRow(c.currentRow, c.solved, c.givenUp);
        marks.MarkRow = c.markRow;
        EXPECT_EQ(view.MarkDrawnAt(c.markRow, 3), c.onCell);
        EXPECT_FALSE(view.MarkDrawnAt(c.markRow, 2));
        EXPECT_FALSE(view.MarkDrawnAt(c.markRow - 1, 3));
        EXPECT_EQ(view.ReaderFocusCell(),
                  c.onCell ? std::optional(QPoint(2, c.markRow - 1)) : std::nullopt);
    }
}

// The swatch clicked last stays the chosen one while it holds the colour, also where another
// swatch holds the same colour; else the first that holds it.
TEST_F(BoardViewTest, TheChosenSwatchIsTheOneClickedWhileItHoldsTheColour) {
    const std::array<TColor, 6> shown{clRed, clBlue, clRed, clGreen, clYellow, clWhite};
    marks.ChosenSwatch = 2;
    EXPECT_EQ(view.ChosenSwatchFor(shown, clRed), 2U);
    EXPECT_EQ(view.ChosenSwatchFor(shown, clGreen), 3U);
    marks.ChosenSwatch = 1;
    EXPECT_EQ(view.ChosenSwatchFor(shown, clRed), 0U);
    EXPECT_EQ(view.ChosenSwatchFor(shown, clBlack), shown.size()) << "none holds it";
    marks.ChosenSwatch = 6;
    EXPECT_EQ(view.ChosenSwatchFor(shown, clRed), 0U);
}

// How the game ended, told as the board's description: the phase decides the words. While the
// game runs the reader is on the cells, and the board itself tells nothing.
TEST_F(BoardViewTest, TheBoardsDescriptionTellsThePhase) {
    for (int k = 1; k <= 4; ++k) {
        EditState(game).Secret[k] = std::array{clRed, clGreen, clBlue, clYellow}[k - 1];
    }
    Fill(1, {clWhite, clWhite, clWhite, clWhite});
    game.ScoreCurrentRow();
    EXPECT_EQ(view.BoardDescription(), QString());
    game.GiveUp();
    EXPECT_EQ(view.BoardDescription(),
              QStringLiteral("hra ukončena; řádka 1: černé 0, bílé 0; tajenka: červená, "
                             "zelená, modrá, žlutá"));
    flags.GivenUp = false;
    EditState(game).SecretShown = false;
    EditState(game).CurrentRow = 11;
    EXPECT_EQ(view.BoardDescription().left(29), QStringLiteral("konec hry: tajenka neuhodnuta"));
}

// The keys' mark on a board cell of each of the sixteen colours, and on an empty one, at the
// screen's own scale and at twice it: most of the cell's edge changes, to black and to white
// alike, so that the mark shows on a dark piece and a light one and beside the grid's dark
// lines; the piece inside it stays as it is.
TEST_F(BoardViewTest, TheMarkShowsOnEveryColourAtEveryScale) {
    QWidget grid;
    grid.setPalette(gdi::ClassicPalette());
    AtRow(1);
    marks.MarkRow = 1;
    marks.MarkColumn = 1;
    const QRect cell(0, 0, 32, 32);
    const auto painted = [&](int scale, bool marked) {
        marks.MarkShown = marked;
        QImage image(cell.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        view.DrawGrid1DrawCell(painter, grid, 0, 0, cell);
        return image;
    };
    std::vector<TColor> colours{EmptyCell};
    for (std::uint16_t index = 1; index <= 16; ++index) {
        colours.push_back(IndexToColour(index));
    }
    for (const int scale : {1, 2}) {
        for (const TColor colour : colours) {
            SCOPED_TRACE(testing::Message()
                         << "colour " << std::hex << colour << " at scale " << std::dec << scale);
            EditState(game).Board[1][1] = colour;
            const QImage plain = painted(scale, false);
            const QImage marked = painted(scale, true);
            int changed = 0;
            int black = 0;
            int white = 0;
            int inside = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (plain.pixel(x, y) == marked.pixel(x, y)) {
                        continue;
                    }
                    ++changed;
                    black += marked.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
                    white += marked.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
                    const QPoint logical(x / scale, y / scale);
                    inside += cell.adjusted(1, 1, -1, -1).contains(logical) ? 1 : 0;
                }
            }
            const int edge = (4 * 32 - 4) * scale * scale;
            EXPECT_GT(2 * changed, edge) << "more than half the edge changes";
            EXPECT_GT(black, 0);
            EXPECT_GT(white, 0);
            EXPECT_EQ(inside, 0) << "the piece keeps its pixels";
        }
    }
}
