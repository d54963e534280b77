#include "platform/gdi_ellipse.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

using Wide = std::int64_t;

// Keeps every product below in 64 bits; no window comes near this size.
constexpr int CoordinateLimit = 1 << 14;
constexpr int PenWidthLimit = 1024;

int Clamp(int v, int limit) {
    return std::clamp(v, -limit, limit);
}

// Whether the point (x, y), given in doubled coordinates relative to the centre, lies
// inside the ellipse of doubled radii a and b. A point on the edge itself is outside: the
// test then depends only on |x| and |y|, so every figure is as symmetric as its rectangle.
bool InsideEllipse(Wide x, Wide y, Wide a, Wide b) {
    if (a <= 0 || b <= 0) {
        return false;
    }
    const Wide a2 = a * a;
    const Wide b2 = b * b;
    return x * x * b2 + y * y * a2 < a2 * b2;
}

struct Vector {
    Wide x;
    Wide y;
};

Wide Cross(Vector u, Vector v) {
    return u.x * v.y - u.y * v.x;
}
Wide Dot(Vector u, Vector v) {
    return u.x * v.x + u.y * v.y;
}

// 0 for directions within [0, pi) counter-clockwise from the reference, 1 for [pi, 2 pi).
int HalfTurn(Vector reference, Vector v) {
    const Wide c = Cross(reference, v);
    return (c > 0 || (c == 0 && Dot(reference, v) > 0)) ? 0 : 1;
}

// Whether v is reached no later than w when turning counter-clockwise from the reference.
bool NotAfter(Vector reference, Vector v, Vector w) {
    const int hv = HalfTurn(reference, v);
    const int hw = HalfTurn(reference, w);
    if (hv != hw) {
        return hv < hw;
    }
    return Cross(v, w) >= 0;
}

} // namespace

EllipseRaster::EllipseRaster(const Rect &bounds, int penWidth) {
    const int left = Clamp(bounds.Left, CoordinateLimit);
    const int top = Clamp(bounds.Top, CoordinateLimit);
    const int right = Clamp(bounds.Right, CoordinateLimit);
    const int bottom = Clamp(bounds.Bottom, CoordinateLimit);
    const Wide pen = std::clamp(penWidth, 1, PenWidthLimit);

    centreX2_ = Wide{left} + right;
    centreY2_ = Wide{top} + bottom;
    // The outline passes through the centres of the outermost pixels.
    const Wide a = Wide{right} - left - 1;
    const Wide b = Wide{bottom} - top - 1;
    outerA_ = a + pen;
    outerB_ = b + pen;
    innerA_ = a - pen;
    innerB_ = b - pen;

    if (outerA_ <= 0 || outerB_ <= 0) {
        firstRow_ = endRow_ = 0;
        return;
    }
    // Pixel rows whose centres (2y + 1 in doubled units) can lie within the outer edge.
    firstRow_ = static_cast<int>((centreY2_ - outerB_ - 1) / 2) - 1;
    endRow_ = static_cast<int>((centreY2_ + outerB_ - 1) / 2) + 2;
}

EllipseRaster::Run EllipseRaster::RunOf(int y, Wide a, Wide b) const {
    if (a <= 0 || b <= 0) {
        return {};
    }
    const Wide dy = 2 * Wide{y} + 1 - centreY2_;
    if (dy > b || dy < -b) {
        return {};
    }
    const auto inside = [&](Wide x) { return InsideEllipse(2 * x + 1 - centreX2_, dy, a, b); };

    // A floating estimate of the run's ends, then settled exactly: the run is convex,
    // and the estimate is off by less than a pixel.
    const double rb = static_cast<double>(b);
    const double t =
        std::max(0.0, 1.0 - static_cast<double>(dy) * static_cast<double>(dy) / (rb * rb));
    const double half = static_cast<double>(a) * std::sqrt(t);
    const double cx = static_cast<double>(centreX2_ - 1);
    Wide lo = static_cast<Wide>(std::ceil((cx - half) / 2.0)) - 1;
    Wide hi = static_cast<Wide>(std::floor((cx + half) / 2.0)) + 1;
    while (lo <= hi && !inside(lo)) {
        ++lo;
    }
    if (lo > hi) {
        return {};
    }
    while (!inside(hi)) {
        --hi;
    }
    while (inside(lo - 1)) {
        --lo;
    }
    while (inside(hi + 1)) {
        ++hi;
    }
    return {static_cast<int>(lo), static_cast<int>(hi + 1)};
}

EllipseRaster::Run EllipseRaster::Outer(int y) const {
    if (y < firstRow_ || y >= endRow_) {
        return {};
    }
    return RunOf(y, outerA_, outerB_);
}

EllipseRaster::Run EllipseRaster::Inner(int y) const {
    if (y < firstRow_ || y >= endRow_) {
        return {};
    }
    return RunOf(y, innerA_, innerB_);
}

bool EllipseRaster::InSweep(QPoint p, QPoint start, QPoint end) const {
    // Doubled coordinates from the centre, turned so that y grows upwards: a turn that
    // is counter-clockwise on the screen is then counter-clockwise in the arithmetic.
    constexpr int PointLimit = 1 << 20;
    const auto direction = [this](QPoint q) {
        return Vector{2 * Wide{Clamp(q.x(), PointLimit)} + 1 - centreX2_,
                      centreY2_ - 2 * Wide{Clamp(q.y(), PointLimit)} - 1};
    };
    Vector from = direction(start);
    Vector to = direction(end);
    const Vector v = direction(p);
    // A point at the centre has no direction; it is taken to lie east of it.
    const Vector east{1, 0};
    if (from.x == 0 && from.y == 0) {
        from = east;
    }
    if (to.x == 0 && to.y == 0) {
        to = east;
    }
    if (v.x == 0 && v.y == 0) {
        return true;
    }
    if (Cross(from, to) == 0 && Dot(from, to) > 0) {
        return true;
    }
    return NotAfter(from, v, to);
}

} // namespace gdi
