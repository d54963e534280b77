// The pictures built from the program's pixel tables: the pieces, the painting cursor, the icon.
#include "platform/image.h"
#include "resources/icon/mainicon.h"
#include "resources/pictures/cursorc1.h"
#include "resources/pictures/pieces.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

TEST(PiecePicture, SilhouetteHas694PixelsInTheDescribedRows) {
    int covered = 0;
    for (int r = 0; r < PieceSize; ++r) {
        for (int c = 0; c < PieceSize; ++c) {
            covered += PieceCovers(c, r) ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 694);
    // Head, neck, body and foot edges.
    EXPECT_FALSE(PieceCovers(25, 1));
    EXPECT_TRUE(PieceCovers(23, 2));
    EXPECT_FALSE(PieceCovers(22, 2));
    EXPECT_TRUE(PieceCovers(19, 11));
    EXPECT_FALSE(PieceCovers(22, 20));
    EXPECT_TRUE(PieceCovers(14, 43));
    EXPECT_FALSE(PieceCovers(36, 44));
    EXPECT_TRUE(PieceCovers(33, 47));
    EXPECT_FALSE(PieceCovers(25, 48));
}

TEST(PiecePicture, PicturesStandOnSilverExceptTheSilverPiece) {
    for (const ColourEntry &entry : ColourTable) {
        const PiecePixels pixels = PiecePicture(entry.colour);
        const TColor background = entry.colour == clSilver ? clGray : clSilver;
        EXPECT_EQ(pixels[0], background) << entry.name;
        EXPECT_EQ(pixels[31 * PieceSize + 25], entry.colour) << entry.name;
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), entry.colour), 694) << entry.name;
    }
}

int CountPixels(const QImage &image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return n;
}

TEST(PieceImage, ShowsTheSilhouetteOnSilverAndTheSilverPieceOnGray) {
    const QImage red = PieceImage(clRed);
    ASSERT_EQ(red.size(), QSize(50, 50));
    EXPECT_EQ(CountPixels(red, qRgb(255, 0, 0)), 694);
    EXPECT_EQ(CountPixels(red, qRgb(0xC0, 0xC0, 0xC0)), 2500 - 694);
    const QImage silver = PieceImage(clSilver);
    EXPECT_EQ(CountPixels(silver, qRgb(0xC0, 0xC0, 0xC0)), 694);
    EXPECT_EQ(silver.pixel(0, 0), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(PieceImage(clNavy).pixel(25, 30), qRgb(0, 0, 0x80)); // inside the body
}

TEST(CursorC1, HasItsBlackPixelsAndHotSpot) {
    const QImage c1 = CursorC1Image();
    ASSERT_EQ(c1.size(), QSize(32, 32));
    // The cross-hair: 16 pixels of column 7 and 15 of row 7, sharing one; then the piece.
    const int cross = 16 + 15 - 1;
    const int piece = 3 + 5 + 4 * 7 + 5 + 5 * 2 + 3 * 4 + 5 + 7 + 9 + 3 * 11 + 7 * 13 + 2 * 11 + 9;
    EXPECT_EQ(CountPixels(c1, qRgba(0, 0, 0, 255)), cross + piece);
    EXPECT_EQ(CountPixels(c1, qRgba(0, 0, 0, 0)) + cross + piece, 32 * 32);
    EXPECT_EQ(qAlpha(c1.pixel(7, 0)), 255);
    EXPECT_EQ(qAlpha(c1.pixel(7, 16)), 0);
    EXPECT_EQ(qAlpha(c1.pixel(0, 7)), 255);
    EXPECT_EQ(qAlpha(c1.pixel(15, 7)), 0);
    EXPECT_EQ(qAlpha(c1.pixel(16, 20)), 255);
    EXPECT_EQ(qAlpha(c1.pixel(22, 30)), 0);
    const QCursor cursor = CursorC1();
    EXPECT_EQ(cursor.hotSpot(), QPoint(8, 8));
    // The Wayland plugin shows a cursor's picture only; one made of two bitmaps has none.
    EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), c1);
}

// The picture grows pixel by pixel to the screen's pixels and carries the window system's
// own scale as its pixel ratio; the hot spot follows in the window system's pixels. So the
// cursor covers one cell of the board at every scale: 64 x 64 screen pixels at scale 2,
// whether an X server or the toolkit's own factor (buffer scale 1) or a Wayland desktop's
// scale (buffer scale 2) makes it so.
struct CursorScaleCase {
    const char *name;
    int scale;
    int bufferScale;
    qreal ratio;
    QPoint hotSpot;
};
void PrintTo(const CursorScaleCase &c, std::ostream *os) {
    *os << c.name;
}

class CursorC1Scales : public ::testing::TestWithParam<CursorScaleCase> {};

TEST_P(CursorC1Scales, GrowPixelByPixelAndCarryTheWindowSystemsScale) {
    const CursorScaleCase c = GetParam();
    const QCursor cursor = CursorC1(c.scale, c.bufferScale);
    const QPixmap picture = cursor.pixmap();
    EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
    EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
    const QImage shown = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), QSize(CursorC1Size, CursorC1Size) * c.scale);
    const QImage table = CursorC1Image();
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != table.pixel(x / c.scale, y / c.scale) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, CursorC1Scales,
    ::testing::Values(CursorScaleCase{"One", 1, 1, 1.0, {8, 8}},
                      CursorScaleCase{"TwoOnX11OrByTheToolkitsFactor", 2, 1, 1.0, {16, 16}},
                      CursorScaleCase{"TwoByTheWaylandDesktop", 2, 2, 2.0, {8, 8}},
                      CursorScaleCase{"FourByBoth", 4, 2, 2.0, {16, 16}},
                      CursorScaleCase{"ThreeByTheWaylandDesktop", 3, 3, 3.0, {8, 8}},
                      // A buffer scale beyond the picture's would make it smaller than a cell.
                      CursorScaleCase{"NoBufferScaleAboveThePictures", 1, 2, 1.0, {8, 8}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MainIcon, IsAThirtyTwoPixelPieceOnTransparency) {
    const QImage icon = MainIconImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(15, 20)), 255);
    EXPECT_FALSE(MainIcon().isNull());
}

TEST(ShowPiecePicture, LeavesTheImageForColoursWithoutAPicture) {
    TImage image;
    ShowPiecePicture(image, clBlack);
    EXPECT_EQ(image.Picture().pixel(25, 30), qRgb(0, 0, 0));
    ShowPiecePicture(image, EmptyCell);
    ShowPiecePicture(image, clBtnFace);
    EXPECT_EQ(image.Picture().pixel(25, 30), qRgb(0, 0, 0));
    EXPECT_TRUE(PieceImage(0x123456).isNull());
}

} // namespace
