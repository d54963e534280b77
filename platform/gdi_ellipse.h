#pragma once

#include "platform/gdi_rect.h"

#include <QPoint>

#include <cstdint>

namespace gdi {

// The pixels of the ellipse GDI inscribes in a rectangle, stroked with a pen centred on
// its outline. The outline runs through the centres of the rectangle's outermost pixels,
// so with a one-pixel pen the figure covers exactly Left .. Right - 1; a wider pen spreads
// evenly to both sides of it. Everything is decided in integers on a half-pixel grid:
// a pixel belongs to the figure when its centre lies inside the pen's outer edge and to
// the pen when it does not lie inside the pen's inner edge. A centre exactly on an edge is
// not inside it; with an even pen width the edges run through pixel centres, and this rule
// keeps the band free of single-pixel notches and the figure mirror-symmetric.
class EllipseRaster {
public:
    // A half-open run of pixels on one row; empty when Left >= Right.
    struct Run {
        int Left = 0;
        int Right = 0;
        constexpr bool IsEmpty() const { return Right <= Left; }
        constexpr bool Contains(int x) const { return x >= Left && x < Right; }
    };

    EllipseRaster(const Rect &bounds, int penWidth);

    // The rows the figure can reach, half-open.
    int FirstRow() const { return firstRow_; }
    int EndRow() const { return endRow_; }
    // The whole figure (pen and inside) on row y.
    Run Outer(int y) const;
    // The part of row y inside the pen, which the brush fills.
    Run Inner(int y) const;

    // Whether the direction from the centre to pixel p lies on the counter-clockwise sweep
    // (as seen on the screen) from the direction of start to that of end. Start and end are
    // points like any other: only their direction from the centre matters. When the two
    // directions coincide the sweep is the full turn, as GDI draws a whole ellipse then.
    bool InSweep(QPoint p, QPoint start, QPoint end) const;

private:
    Run RunOf(int y, std::int64_t a, std::int64_t b) const;

    // Twice the centre, so that it stays whole for rectangles of odd size.
    std::int64_t centreX2_ = 0;
    std::int64_t centreY2_ = 0;
    // Twice the radii of the pen's outer and inner edge.
    std::int64_t outerA_ = 0;
    std::int64_t outerB_ = 0;
    std::int64_t innerA_ = 0;
    std::int64_t innerB_ = 0;
    int firstRow_ = 0;
    int endRow_ = 0;
};

} // namespace gdi
