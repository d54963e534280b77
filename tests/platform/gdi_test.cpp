#include "platform/gdi.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

struct MulDivCase {
    int number;
    int numerator;
    int denominator;
    int expected;
};

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    const std::vector<MulDivCase> cases{
        {1, 100, 256, 0},
        {2, 100, 256, 1},
        {254, 100, 256, 99},
        {255, 100, 256, 100},
        {1, 1, 2, 1},
        {-1, 1, 2, -1},
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {5, 1, -2, -3},
        {-5, -1, 2, 3},
        {1, 1, 3, 0},
        {2, 1, 3, 1},
        {-2, 1, 3, -1},
        {0, 255, 255, 0},
        {255, 255, 255, 255},
        {20, 20, 20, 20},
        {7, -255, 255, -7},
        {65536, 65536, 65536, 65536},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gdi::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(MulDiv, ZeroDivisorAndOverflowGiveMinusOne) {
    EXPECT_EQ(gdi::MulDiv(0, 0, 0), -1);
    EXPECT_EQ(gdi::MulDiv(7, 3, 0), -1);
    EXPECT_EQ(gdi::MulDiv(1, 0, 0), -1);
    EXPECT_EQ(gdi::MulDiv(INT_MAX, 2, 1), -1);
    EXPECT_EQ(gdi::MulDiv(INT_MIN, 1, 1), -1);
}

TEST(GdiRect, ExcludesRightAndBottomEdges) {
    const gdi::Rect r{2, 3, 5, 7};
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_TRUE(r.Contains(QPoint(2, 3)));
    EXPECT_TRUE(r.Contains(QPoint(4, 6)));
    EXPECT_FALSE(r.Contains(QPoint(5, 6)));
    EXPECT_FALSE(r.Contains(QPoint(4, 7)));
    EXPECT_EQ(r.ToQRect(), QRect(2, 3, 3, 4));
    EXPECT_EQ(gdi::Rect::FromQRect(r.ToQRect()), r);
    EXPECT_TRUE((gdi::Rect{5, 5, 2, 9}).IsEmpty());
    EXPECT_TRUE((gdi::Rect{5, 5, 2, 9}).ToQRect().isEmpty());
    EXPECT_TRUE((gdi::Rect{1, 1, 1, 9}).IsEmpty());
}

QImage WhiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(GdiFillRect, FillsWithoutTheRightAndBottomEdgeAndNothingWhenInverted) {
    QImage image = WhiteImage(10, 10);
    {
        QPainter painter(&image);
        gdi::FillRect(painter, gdi::Rect{2, 3, 5, 6}, Qt::red);
        gdi::FillRect(painter, gdi::Rect{8, 8, 6, 6}, Qt::blue);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 3 && y < 6;
            EXPECT_EQ(image.pixelColor(x, y), inside ? QColor(Qt::red) : QColor(Qt::white))
                << x << "," << y;
        }
    }
}

// A one-pixel line covers the pixels from its start up to its end point, which it leaves
// out, in any direction; a line to its own start draws nothing.
TEST(GdiLine, RunsFromTheStartAndLeavesOutTheEndPoint) {
    struct Case {
        QPoint from, to;
        std::vector<QPoint> pixels;
    };
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{0, 4}, {4, 0}, {{0, 4}, {1, 3}, {2, 2}, {3, 1}}},
        {{0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case &c : cases) {
        QImage image = WhiteImage(7, 7);
        {
            QPainter painter(&image);
            gdi::LineWithoutEnd(painter, c.from, c.to, Qt::red);
        }
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                const bool drawn =
                    std::find(c.pixels.begin(), c.pixels.end(), QPoint(x, y)) != c.pixels.end();
                EXPECT_EQ(image.pixelColor(x, y), drawn ? QColor(Qt::red) : QColor(Qt::white))
                    << "line (" << c.from.x() << "," << c.from.y() << ") to (" << c.to.x() << ","
                    << c.to.y() << "), pixel " << x << "," << y;
            }
        }
    }
}

// The contrast of two colours as the eye sees it: the lighter luminance over the darker,
// each with the flare of 0.05 added; 1 for equal colours, 21 for black on white.
double Contrast(const QColor &a, const QColor &b) {
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

// The sixteen colours of the game and the grounds of the program's controls.
const std::vector<QColor> Grounds{
    QColor(0x00, 0x00, 0x00), QColor(0x80, 0x00, 0x00), QColor(0x00, 0x80, 0x00),
    QColor(0x80, 0x80, 0x00), QColor(0x00, 0x00, 0x80), QColor(0x80, 0x00, 0x80),
    QColor(0x00, 0x80, 0x80), QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0),
    QColor(0xFF, 0x00, 0x00), QColor(0x00, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x00),
    QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0xFF), QColor(0x00, 0xFF, 0xFF),
    QColor(0xFF, 0xFF, 0xFF), QColor(0x7F, 0x7F, 0x7F), QColor(0x76, 0x76, 0x76)};

// Black on the light colours and white on the dark ones, each standing out from its ground
// at least as far as text must from its background to be read easily; the mid-grey, which
// the classic inverted dots leave grey, among them.
TEST(GdiFocusRect, TheDotsColourShowsOnEveryGround) {
    EXPECT_EQ(gdi::ContrastingColour(Qt::white), QColor(Qt::black));
    EXPECT_EQ(gdi::ContrastingColour(QColor(0xC0, 0xC0, 0xC0)), QColor(Qt::black));
    EXPECT_EQ(gdi::ContrastingColour(Qt::yellow), QColor(Qt::black));
    EXPECT_EQ(gdi::ContrastingColour(Qt::black), QColor(Qt::white));
    EXPECT_EQ(gdi::ContrastingColour(QColor(0x00, 0x00, 0x80)), QColor(Qt::white));
    for (const QColor &ground : Grounds) {
        EXPECT_GE(Contrast(gdi::ContrastingColour(ground), ground), 4.5)
            << ground.name().toStdString();
    }
    const QColor grey(0x80, 0x80, 0x80);
    EXPECT_LT(Contrast(QColor(0x7F, 0x7F, 0x7F), grey), 1.1) << "the inverse of grey";
}

// The frame on a cell of one colour, on both surfaces a window may paint on: the ring's
// dots, those whose x + y is even, in the colour that shows on it; every pixel between them
// and the inside keep their colour.
TEST(GdiFocusRect, DotsEveryOtherPixelOfTheRingOnAnySurface) {
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QColor &ground : {QColor(0x80, 0x80, 0x80), QColor(0, 0, 0x80)}) {
            QImage image(12, 10, format);
            image.fill(ground);
            const gdi::Rect frame{1, 2, 9, 8};
            {
                QPainter painter(&image);
                gdi::DrawFocusRect(painter, frame, ground);
            }
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool ring =
                        frame.Contains({x, y}) && (x == frame.Left || x == frame.Right - 1 ||
                                                   y == frame.Top || y == frame.Bottom - 1);
                    const bool dot = ring && (x + y) % 2 == 0;
                    EXPECT_EQ(image.pixelColor(x, y), dot ? gdi::ContrastingColour(ground) : ground)
                        << "format " << format << " on " << ground.name().toStdString() << " at "
                        << x << "," << y;
                }
            }
        }
    }
}

// A frame one pixel high or wide is one line of dots, each pixel drawn once.
TEST(GdiFocusRect, ThinAndEmptyRectangles) {
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        gdi::DrawFocusRect(painter, gdi::Rect{0, 0, 6, 1}, Qt::black); // one row
        gdi::DrawFocusRect(painter, gdi::Rect{5, 1, 6, 6}, Qt::black); // one column
        gdi::DrawFocusRect(painter, gdi::Rect{3, 3, 2, 2}, Qt::black); // inverted: nothing
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool dot = (y == 0 || x == 5) && (x + y) % 2 == 0;
            EXPECT_EQ(image.pixelColor(x, y), dot ? QColor(Qt::white) : QColor(Qt::black))
                << x << "," << y;
        }
    }
}

// On a ground of many colours the dots are black and the pixels between them white: the
// whole ring is drawn, the inside and the outside are left.
TEST(GdiFocusRect, OnAnyGroundBlackDotsWithWhiteBetween) {
    QImage image(10, 9, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    const gdi::Rect frame{1, 1, 9, 8};
    {
        QPainter painter(&image);
        gdi::DrawFocusRectOnAnyGround(painter, frame);
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool ring = frame.Contains({x, y}) && (x == frame.Left || x == frame.Right - 1 ||
                                                         y == frame.Top || y == frame.Bottom - 1);
            const QColor expected = !ring              ? QColor(0x80, 0x80, 0x80)
                                    : (x + y) % 2 == 0 ? QColor(Qt::black)
                                                       : QColor(Qt::white);
            EXPECT_EQ(image.pixelColor(x, y), expected) << x << "," << y;
        }
    }
}

TEST(GdiColours, TColorHoldsRedInTheLowByte) {
    EXPECT_EQ(gdi::ToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(gdi::ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(gdi::ToQColor(clNavy), QColor(0, 0, 128));
    EXPECT_EQ(gdi::ToQColor(0x12332211), QColor(0x11, 0x22, 0x33));
}

TEST(GdiColours, SystemColoursComeFromThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Dark, QColor(4, 5, 6));
    palette.setColor(QPalette::Light, QColor(7, 8, 9));
    palette.setColor(QPalette::WindowText, QColor(10, 11, 12));
    EXPECT_EQ(gdi::ResolveColour(clBtnFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(gdi::ResolveColour(clBtnShadow, palette), QColor(4, 5, 6));
    EXPECT_EQ(gdi::ResolveColour(clBtnHighlight, palette), QColor(7, 8, 9));
    EXPECT_EQ(gdi::ResolveColour(clWindowText, palette), QColor(10, 11, 12));
    EXPECT_EQ(gdi::ResolveColour(clTeal, palette), QColor(0, 128, 128));
}

TEST(GdiRegion, IsTheEllipseInscribedInItsRectangle) {
    const gdi::EllipticRegion region(gdi::Rect{3, 3, 47, 47});
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_TRUE(region.Contains(QPoint(25, 25)));
    EXPECT_TRUE(region.Contains(QPoint(3, 25)));
    EXPECT_FALSE(region.Contains(QPoint(2, 25)));
    EXPECT_TRUE(region.Contains(QPoint(46, 25)));
    EXPECT_FALSE(region.Contains(QPoint(47, 25)));
    EXPECT_TRUE(region.Contains(QPoint(25, 3)));
    EXPECT_FALSE(region.Contains(QPoint(25, 47)));
    for (const QPoint corner :
         {QPoint(3, 3), QPoint(46, 3), QPoint(3, 46), QPoint(46, 46), QPoint(0, 0), QPoint(8, 8)}) {
        EXPECT_FALSE(region.Contains(corner)) << corner.x() << "," << corner.y();
    }
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            EXPECT_EQ(region.Contains(QPoint(x, y)), region.Contains(QPoint(49 - x, y)));
            EXPECT_EQ(region.Contains(QPoint(x, y)), region.Contains(QPoint(y, x)));
        }
    }
}

TEST(GdiRegion, OfAnEmptyRectangleHoldsNothing) {
    EXPECT_TRUE(gdi::EllipticRegion(gdi::Rect{5, 5, 5, 20}).IsEmpty());
    EXPECT_TRUE(gdi::EllipticRegion(gdi::Rect{5, 5, 1, 1}).IsEmpty());
    EXPECT_FALSE(gdi::EllipticRegion(gdi::Rect{5, 5, 6, 6}).IsEmpty());
}

TEST(GdiEllipse, CoversExactlyItsRegionWithAOnePixelOutline) {
    const gdi::Rect bounds{1, 2, 30, 19};
    QImage image = WhiteImage(32, 22);
    {
        QPainter painter(&image);
        gdi::Ellipse(painter, bounds, Qt::red, 1, Qt::blue);
    }
    const gdi::EllipticRegion region(bounds);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            EXPECT_EQ(image.pixelColor(x, y) != QColor(Qt::white), region.Contains(QPoint(x, y)))
                << x << "," << y;
        }
    }
    // The outline touches the middle of each side, one pixel thick.
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(29, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(28, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(15, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 3), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(15, 18), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(15, 19), QColor(Qt::white));
}

// Pixels at the four ends of the axes of the ellipse in (0, 0, 21, 21).
struct Compass {
    bool east;
    bool north;
    bool west;
    bool south;
};

struct ArcCase {
    QPoint start;
    QPoint end;
    Compass drawn;
};

TEST(GdiArc, RunsCounterClockwiseFromStartToEnd) {
    const QPoint east(20, 10);
    const QPoint north(10, 0);
    const QPoint west(0, 10);
    const QPoint south(10, 20);
    const std::vector<ArcCase> cases{
        {east, west, {true, true, true, false}},
        {west, east, {true, false, true, true}},
        {north, south, {false, true, true, true}},
        {south, north, {true, true, false, true}},
        {east, east, {true, true, true, true}},
        // Only the direction of the points counts, not their distance.
        {QPoint(100, -80), QPoint(-90, 110), {false, true, true, false}},
        {QPoint(-90, 110), QPoint(100, -80), {true, false, false, true}},
    };
    for (const auto &c : cases) {
        QImage image = WhiteImage(21, 21);
        {
            QPainter painter(&image);
            gdi::Arc(painter, gdi::Rect{0, 0, 21, 21}, c.start, c.end, Qt::black, 1);
        }
        const auto drawn = [&](QPoint p) { return image.pixelColor(p) == QColor(Qt::black); };
        const auto where = testing::Message() << "from " << c.start.x() << "," << c.start.y()
                                              << " to " << c.end.x() << "," << c.end.y();
        EXPECT_EQ(drawn(east), c.drawn.east) << where;
        EXPECT_EQ(drawn(north), c.drawn.north) << where;
        EXPECT_EQ(drawn(west), c.drawn.west) << where;
        EXPECT_EQ(drawn(south), c.drawn.south) << where;
        EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << where;
    }
}

struct BandCase {
    gdi::Rect bounds;
    int penWidth;
    std::vector<int> columns; // the pen's pixels on the middle row (25) of a 50 x 50 picture
};

TEST(GdiArc, PenSpreadsEvenlyAroundTheOutline) {
    // The bevel of a 50 x 50 round button: the rectangles 3 and 2 pixels in.
    const std::vector<BandCase> cases{
        {{3, 3, 47, 47}, 2, {3, 4, 45, 46}},
        {{2, 2, 48, 48}, 2, {2, 3, 46, 47}},
        {{3, 3, 47, 47}, 1, {3, 46}},
        {{2, 2, 48, 48}, 1, {2, 47}},
        {{1, 1, 49, 49}, 3, {0, 1, 2, 47, 48, 49}},
    };
    for (const auto &c : cases) {
        QImage image = WhiteImage(50, 50);
        {
            QPainter painter(&image);
            gdi::Arc(painter, c.bounds, QPoint(0, 0), QPoint(0, 0), Qt::black, c.penWidth);
        }
        std::vector<int> columns;
        for (int x = 0; x < 50; ++x) {
            if (image.pixelColor(x, 25) == QColor(Qt::black)) {
                columns.push_back(x);
            }
        }
        EXPECT_EQ(columns, c.columns) << "pen " << c.penWidth << " in " << c.bounds.Left;
    }
}

} // namespace

namespace {

TEST(GdiEllipse, DegenerateAndHugeRectanglesAreSafe) {
    QImage image = WhiteImage(20, 20);
    {
        QPainter painter(&image);
        for (const gdi::Rect &r : {gdi::Rect{0, 0, 0, 0}, gdi::Rect{10, 10, 0, 0},
                                   gdi::Rect{5, 5, 5, 15}, gdi::Rect{5, 5, 4, 4}}) {
            gdi::Ellipse(painter, r, Qt::red, 2, Qt::red);
            gdi::Arc(painter, r, QPoint(0, 0), QPoint(20, 20), Qt::red, 2);
            EXPECT_TRUE(gdi::EllipticRegion(r).IsEmpty());
        }
    }
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
        }
    }
    // Far beyond any window: the middle of it is all brush.
    {
        QPainter painter(&image);
        gdi::Ellipse(painter, gdi::Rect{-INT_MAX, -INT_MAX, INT_MAX, INT_MAX}, Qt::red, 1,
                     Qt::blue);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(19, 19), QColor(Qt::blue));
    EXPECT_TRUE(
        gdi::EllipticRegion(gdi::Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}).Contains(QPoint(0, 0)));
}

TEST(GdiEllipse, OnePixelRectangleIsOnePixel) {
    QImage image = WhiteImage(5, 5);
    {
        QPainter painter(&image);
        gdi::Ellipse(painter, gdi::Rect{2, 2, 3, 3}, Qt::red, 1, Qt::blue);
    }
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(image.pixelColor(x, y) != QColor(Qt::white), x == 2 && y == 2);
        }
    }
}

} // namespace
