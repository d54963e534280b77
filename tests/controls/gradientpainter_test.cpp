#include "controls/gradientpainter.h"

#include "platform/gdi.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr TColor Begin = 0x00204080; // distinct bytes, so a swapped channel shows
constexpr TColor End = 0x00F0A010;

TColor PixelAt(const QImage &image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return static_cast<TColor>(static_cast<std::uint32_t>(qRed(p)) |
                               (static_cast<std::uint32_t>(qGreen(p)) << 8) |
                               (static_cast<std::uint32_t>(qBlue(p)) << 16));
}

QImage Painted(TGradientStyle style, int w, int h, TColor begin = Begin, TColor end = End) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    GradientPainter(begin, end).Paint(style, image);
    return image;
}

TEST(GradientPainter, BandColourRunsFromBeginToEnd) {
    const GradientPainter painter(Begin, End);
    for (const int n : {1, 2, 20, 255}) {
        EXPECT_EQ(painter.BandColour(0, n), Begin) << n;
        EXPECT_EQ(painter.BandColour(n, n), End) << n;
    }
    // Halfway from 0x80 to 0x10 is 0x48, from 0x40 to 0xA0 0x70, from 0x20 to 0xF0 0x88.
    EXPECT_EQ(painter.BandColour(1, 2), 0x00887048);
    // Each byte rounds on its own: 1/255 of -0x70 and of 0x60 round to 0, of 0xD0 to 1.
    EXPECT_EQ(painter.BandColour(1, 255), 0x00214080);
}

TEST(GradientPainter, EqualColoursGiveOneColourEverywhere) {
    for (const auto style :
         {TGradientStyle::gsHorizontal, TGradientStyle::gsVertical, TGradientStyle::gsRectangle,
          TGradientStyle::gsVertCenter, TGradientStyle::gsHorizCenter}) {
        const QImage image = Painted(style, 37, 23, clTeal, clTeal);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ASSERT_EQ(PixelAt(image, x, y), clTeal) << static_cast<int>(style);
            }
        }
    }
}

TEST(GradientPainter, HorizontalOnAHundredPixelsSkipsBandsAndBothEndColours) {
    const GradientPainter painter(Begin, End);
    const auto bands = painter.Bands(TGradientStyle::gsHorizontal, 100, 10);
    ASSERT_EQ(bands.size(), 256u);
    const auto empty =
        std::count_if(bands.begin(), bands.end(), [](const auto &b) { return b.Rect.IsEmpty(); });
    EXPECT_EQ(empty, 156);
    for (const auto &band : bands) {
        EXPECT_TRUE(band.Rect.IsEmpty() || band.Rect.Width() == 1);
    }
    EXPECT_EQ(bands.back().Rect.Right, 100);

    const QImage image = Painted(TGradientStyle::gsHorizontal, 100, 10);
    EXPECT_EQ(PixelAt(image, 0, 0), painter.BandColour(1, 255));
    EXPECT_EQ(PixelAt(image, 99, 9), painter.BandColour(254, 255));
    EXPECT_NE(PixelAt(image, 0, 0), Begin);
    EXPECT_NE(PixelAt(image, 99, 0), End);
}

TEST(GradientPainter, VerticalIsHorizontalTurned) {
    const QImage across = Painted(TGradientStyle::gsHorizontal, 61, 7);
    const QImage down = Painted(TGradientStyle::gsVertical, 7, 61);
    for (int i = 0; i < 61; ++i) {
        EXPECT_EQ(PixelAt(across, i, 3), PixelAt(down, 3, i)) << i;
    }
}

TEST(GradientPainter, RectangleOnTheLogoNestsFromTheWholeBitmapToOnePixel) {
    const GradientPainter painter(Begin, End);
    const auto bands = painter.Bands(TGradientStyle::gsRectangle, 180, 90);
    ASSERT_EQ(bands.size(), 256u);
    EXPECT_EQ(bands.front().Rect, (gdi::Rect{0, 0, 181, 91}));
    EXPECT_EQ(bands.front().Colour, Begin);
    EXPECT_EQ(bands.back().Rect, (gdi::Rect{90, 45, 91, 46}));
    EXPECT_EQ(bands.back().Colour, End);
    for (std::size_t i = 1; i < bands.size(); ++i) {
        EXPECT_GE(bands[i].Rect.Left, bands[i - 1].Rect.Left);
        EXPECT_LE(bands[i].Rect.Right, bands[i - 1].Rect.Right);
    }

    const QImage image = Painted(TGradientStyle::gsRectangle, 180, 90);
    EXPECT_EQ(PixelAt(image, 90, 45), End);
    EXPECT_NE(PixelAt(image, 89, 45), End);
    EXPECT_NE(PixelAt(image, 90, 44), End);
    // The nesting is centred one pixel right of and below the middle: the top-left corner
    // is last covered by band 1 (X1 reaches 1 at band 2), the bottom-right one by band 4
    // (X2 drops to 179 at band 5).
    EXPECT_EQ(PixelAt(image, 0, 0), painter.BandColour(1, 255));
    EXPECT_EQ(PixelAt(image, 179, 89), painter.BandColour(4, 255));
}

struct CentreCase {
    int extent;
    std::vector<int> endColoured; // rows (columns) in the end colour
};

TEST(GradientPainter, VertCenterMirrorsAroundTheMiddle) {
    const std::vector<CentreCase> cases{{41, {20}}, {40, {19, 20}}, {2, {0, 1}}, {3, {1}}};
    for (const auto &c : cases) {
        const QImage image = Painted(TGradientStyle::gsVertCenter, 9, c.extent);
        const QImage turned = Painted(TGradientStyle::gsHorizCenter, c.extent, 9);
        for (int k = 0; k < c.extent; ++k) {
            const bool isEnd =
                std::find(c.endColoured.begin(), c.endColoured.end(), k) != c.endColoured.end();
            EXPECT_EQ(PixelAt(image, 0, k) == End, isEnd) << c.extent << " row " << k;
            if (k == 0 && !isEnd) {
                EXPECT_EQ(PixelAt(image, 0, k), Begin) << c.extent;
            }
            EXPECT_EQ(PixelAt(image, 0, k), PixelAt(image, 8, k));
            EXPECT_EQ(PixelAt(image, 0, k), PixelAt(image, 0, c.extent - 1 - k))
                << c.extent << " row " << k;
            EXPECT_EQ(PixelAt(turned, k, 5), PixelAt(image, 3, k)) << c.extent << " column " << k;
        }
    }
}

TEST(GradientPainter, ZeroHalfExtentDrawsNoBand) {
    const GradientPainter painter(Begin, End);
    for (const auto &[style, w, h] : {std::tuple{TGradientStyle::gsVertCenter, 30, 1},
                                      std::tuple{TGradientStyle::gsHorizCenter, 1, 30}}) {
        const auto bands = painter.Bands(style, w, h);
        ASSERT_EQ(bands.size(), 2u);
        for (const auto &band : bands) {
            EXPECT_TRUE(band.Rect.IsEmpty());
            EXPECT_TRUE(band.Rect.Top == -1 || band.Rect.Left == -1 || band.Rect.Top == h + 1 ||
                        band.Rect.Left == w + 1);
        }
        const QImage image = Painted(style, w, h);
        EXPECT_EQ(PixelAt(image, 0, 0), Begin);
    }
}

TEST(GradientPainter, WideRectangleKeepsItsOuterColumnsInTheBeginColour) {
    // From 510 pixels on the first rectangle no longer reaches the outermost columns.
    const QImage image = Painted(TGradientStyle::gsRectangle, 1020, 20);
    EXPECT_EQ(PixelAt(image, 0, 10), Begin);
    EXPECT_EQ(PixelAt(image, 1019, 10), Begin);
}

} // namespace

namespace {

// The bands filled one after the other, the plain way.
QImage FilledBandByBand(TGradientStyle style, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    const GradientPainter painter(Begin, End);
    image.fill(QColor(0x80, 0x40, 0x20));
    QPainter p(&image);
    for (const auto &band : painter.Bands(style, w, h)) {
        if (!band.Rect.IsEmpty()) {
            p.fillRect(band.Rect.ToQRect(), gdi::ToQColor(band.Colour));
        }
    }
    return image;
}

TEST(GradientPainter, PaintsWhatFillingTheBandsInTurnPaints) {
    for (const auto style :
         {TGradientStyle::gsHorizontal, TGradientStyle::gsVertical, TGradientStyle::gsRectangle,
          TGradientStyle::gsVertCenter, TGradientStyle::gsHorizCenter}) {
        for (const auto &[w, h] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{208, 91},
                                   std::pair{180, 90}, std::pair{509, 7}, std::pair{600, 520}}) {
            EXPECT_EQ(Painted(style, w, h), FilledBandByBand(style, w, h))
                << static_cast<int>(style) << " on " << w << " x " << h;
        }
    }
}

} // namespace
