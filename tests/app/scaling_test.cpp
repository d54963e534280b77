// The main window on a screen of twice the density: the window grows as one piece, its
// pictures grow pixel by pixel with hard edges, and its texts take the room they take at
// scale 1. What the window paints at scale 1 comes from rendering it into a picture of
// density 1, so both scales are compared in one process.
#include "window_fixture.h"

#include "controls/GradText.h"
#include "platform/cursors.h"
#include "platform/panel.h"
#include "resources/pictures/checkmarks.h"
#include "resources/pictures/cursorc1.h"
#include "resources/pictures/pieces.h"

#include <QBitmap>
#include <QMenuBar>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

namespace {

// Set before main() makes the application, which reads it once: the whole process runs as
// a session started with QT_SCALE_FACTOR=2 would.
[[maybe_unused]] const bool AtScaleTwo = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

constexpr int Scale = 2;

// Comparable pictures: one pixel format, and no pixel ratio that could tell them apart.
QImage Plain(const QImage &image) {
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    return plain;
}

// What the widget paints at scale 1, whatever the screen.
QImage AtScaleOne(QWidget &widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return Plain(image);
}

// What the widget shows on this screen.
QImage AsShown(QWidget &widget) {
    return Plain(widget.grab().toImage());
}

// Every pixel made a Scale x Scale square of itself.
QImage Enlarged(const QImage &image) {
    return Plain(image).scaled(image.size() * Scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QRect Enlarged(const QRect &rect) {
    return {rect.topLeft() * Scale, rect.size() * Scale};
}

// The box around the text's dark pixels; the controls around the texts are lighter.
QRect InkBox(const QImage &image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) < 100) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Whether the picture holds part exactly, pixel for pixel, somewhere.
bool Contains(const QImage &picture, const QImage &part) {
    for (int top = 0; top + part.height() <= picture.height(); ++top) {
        for (int left = 0; left + part.width() <= picture.width(); ++left) {
            if (picture.copy(left, top, part.width(), part.height()) == part) {
                return true;
            }
        }
    }
    return false;
}

class ScaledWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        // Something in every grid: pieces on the board, black and white pegs.
        const std::array<TColor, 4> first{clRed, clBlue, clWhite, clBlack};
        for (int col = 1; col <= 4; ++col) {
            State().Board[1][col] = first[static_cast<std::size_t>(col - 1)];
        }
        State().Board[2][3] = clYellow;
        State().Pegs[1] = PegBlack;
        State().Pegs[2] = PegWhite;
        State().Pegs[3] = PegWhite;
    }
};

TEST_F(ScaledWindow, RunsAtTwiceTheDensityWithTheLayoutOfScaleOne) {
    ASSERT_EQ(form->devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR was not in force";
    EXPECT_EQ(ClientArea()->size(), QSize(472, 430));
    EXPECT_EQ(DrawGrid1()->geometry(), QRect(96, 72, 140, 344));
    EXPECT_EQ(AsShown(*ClientArea()).size(), QSize(944, 860));
}

// The controls that are pixel pictures show, at scale 2, their scale-1 picture with each
// pixel doubled: hard steps at every edge, grid lines twice as wide, nothing smoothed and
// nothing moved by half a pixel.
struct PictureCase {
    std::string control;
    bool secretShown;
    friend std::ostream &operator<<(std::ostream &out, const PictureCase &c) {
        return out << c.control << (c.secretShown ? ", secret shown" : "");
    }
};

class PixelPictures : public ScaledWindow, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PixelPictures, AreTheScaleOnePictureWithEveryPixelDoubled) {
    State().SecretShown = GetParam().secretShown;
    QWidget *found = Find<QWidget>(QString::fromStdString(GetParam().control));
    ASSERT_NE(found, nullptr);
    QWidget &control = *found;
    const QRect place = control.geometry();
    const QImage one = AtScaleOne(*ClientArea()).copy(place);
    const QImage two = AsShown(*ClientArea()).copy(Enlarged(place));
    EXPECT_EQ(two, Enlarged(one));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PixelPictures,
    ::testing::Values(PictureCase{"DrawGrid1", false}, PictureCase{"DrawGrid2", false},
                      PictureCase{"DrawGrid3", false}, PictureCase{"DrawGrid3", true},
                      PictureCase{"Panel1", false}, PictureCase{"Image1", false},
                      PictureCase{"GradText1", false}),
    [](const auto &info) {
        return info.param.control + (info.param.secretShown ? "_SecretShown" : "");
    });

// Along the middle of a grid's last row, which nothing has reached: the line after the
// first cell, in the grid's own pixels, between two cells of button face.
struct GridCase {
    const char *grid;
    int line;
    friend std::ostream &operator<<(std::ostream &out, const GridCase &c) { return out << c.grid; }
};

class GridLines : public ScaledWindow, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLines, AreExactlyTwiceAsWide) {
    TDrawGrid *found = Find<TDrawGrid>(QString::fromStdString(GetParam().grid));
    ASSERT_NE(found, nullptr);
    TDrawGrid &grid = *found;
    ASSERT_EQ(grid.GridLineWidth(), GetParam().line);
    const QImage shown = AsShown(grid);
    const QRect cell = grid.CellRect(0, grid.RowCount() - 1).translated(grid.ClientOrigin());
    const int y = Scale * cell.center().y();
    const int lineStart = Scale * (cell.right() + 1);
    const int lineEnd = lineStart + Scale * GetParam().line;
    const QColor line = grid.LineColour();
    const QColor face = Face(grid);
    EXPECT_EQ(QColor(shown.pixel(lineStart - 1, y)), face);
    for (int x = lineStart; x < lineEnd; ++x) {
        EXPECT_EQ(QColor(shown.pixel(x, y)), line) << "x " << x;
    }
    EXPECT_EQ(QColor(shown.pixel(lineEnd, y)), face);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridLines,
                         ::testing::Values(GridCase{"DrawGrid1", 2}, GridCase{"DrawGrid2", 1},
                                           GridCase{"DrawGrid3", 2}),
                         [](const auto &info) { return std::string(info.param.grid); });

TEST_F(ScaledWindow, PiecePictureKeepsItsColoursWithNoBlendAtTheEdges) {
    const QImage &piece = PieceImage(clRed);
    std::set<QRgb> own;
    for (int y = 0; y < piece.height(); ++y) {
        for (int x = 0; x < piece.width(); ++x) {
            own.insert(piece.pixel(x, y));
        }
    }
    const QImage shown = AsShown(*Image1()).copy(QRect(QPoint(0, 0), piece.size() * Scale));
    std::set<QRgb> seen;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            seen.insert(shown.pixel(x, y) | 0xFF000000u);
        }
    }
    EXPECT_EQ(seen, own);
    EXPECT_EQ(shown, Enlarged(piece));
}

// A text's dark pixels cover, at scale 2, twice the box they cover at scale 1, give or take
// the rounding of the sharper letters: a text that fits at scale 1 still fits.
struct TextCase {
    std::string control;
    std::string caption; // for Label1; empty keeps the design caption
    friend std::ostream &operator<<(std::ostream &out, const TextCase &c) {
        return out << c.control << (c.caption.empty() ? "" : " \"" + c.caption + "\"");
    }
};

class Texts : public ScaledWindow, public ::testing::WithParamInterface<TextCase> {};

TEST_P(Texts, TakeTwiceTheRoomTheyTakeAtScaleOne) {
    if (!GetParam().caption.empty()) {
        form->SetModeCaption(GetParam().caption);
    }
    QWidget *found = GetParam().control == "MainMenu1"
                         ? form->menuBar()
                         : Find<QWidget>(QString::fromStdString(GetParam().control));
    ASSERT_NE(found, nullptr);
    QWidget &control = *found;
    const QRect one = InkBox(AtScaleOne(control));
    const QRect two = InkBox(AsShown(control));
    ASSERT_FALSE(one.isEmpty());
    constexpr int Slack = 2;
    EXPECT_NEAR(two.left(), Scale * one.left(), Slack);
    EXPECT_NEAR(two.top(), Scale * one.top(), Slack);
    EXPECT_NEAR(two.right() + 1, Scale * (one.right() + 1), Slack);
    EXPECT_NEAR(two.bottom() + 1, Scale * (one.bottom() + 1), Slack);
    // Clear of the control's edges wherever it is clear of them at scale 1.
    const QRect inside = QRect(QPoint(0, 0), control.size()).adjusted(1, 1, -1, -1);
    if (inside.contains(one)) {
        EXPECT_TRUE(Enlarged(inside).contains(two));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Texts,
    ::testing::Values(TextCase{"Label1", ""}, TextCase{"Label1", ModeCaptionRepeats},
                      TextCase{"Button1", ""}, TextCase{"Button2", ""}, TextCase{"MainMenu1", ""}),
    [](const auto &info) {
        return info.param.control + (info.param.caption.empty() ? "" : "_Repeats");
    });

TEST_F(ScaledWindow, PaintingCursorGrowsPixelByPixelWithItsHotSpot) {
    const QCursor cursor = ScreenCursor(TCursor::crCross);
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage picture = cursor.pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(CursorC1Size, CursorC1Size) * Scale);
    EXPECT_EQ(cursor.hotSpot(), CursorC1HotSpot * Scale);
    const QImage table = CursorC1Image();
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            differing += picture.pixel(x, y) != table.pixel(x / Scale, y / Scale) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(StaticText()[0]->cursor().hotSpot(), CursorC1HotSpot * Scale);
}

TEST_F(ScaledWindow, SettingsMenuShowsTheCheckMarkWithEveryPixelDoubled) {
    ASSERT_FALSE(TheGame().Settings().AllowRepeats); // the tick OK is the one shown
    MNastav()->popup(form->mapToGlobal(QPoint(40, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MNastav()));
    const QImage shown = AsShown(*MNastav());
    MNastav()->close();
    EXPECT_TRUE(Contains(shown, Enlarged(CheckMarkPicture(CheckMark::OK))));
}

} // namespace
