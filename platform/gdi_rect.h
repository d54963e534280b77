#pragma once

#include <QPoint>
#include <QRect>

namespace gdi {

// A rectangle the way GDI counts it: it covers the pixels Left .. Right - 1 and
// Top .. Bottom - 1, so Right - Left is its width. A rectangle whose right edge is not
// beyond its left edge (or bottom not below top) covers nothing; it is kept as given,
// because the arithmetic that produced it may legitimately run past itself.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(QPoint p) const {
        return p.x() >= Left && p.x() < Right && p.y() >= Top && p.y() < Bottom;
    }
    // The pixels covered, as Qt counts them; an empty rectangle gives an empty QRect.
    QRect ToQRect() const { return IsEmpty() ? QRect() : QRect(Left, Top, Width(), Height()); }
    static constexpr Rect FromQRect(const QRect &r) {
        return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }

    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

} // namespace gdi
