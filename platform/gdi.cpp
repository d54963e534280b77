#include "platform/gdi.h"

#include "platform/gdi_ellipse.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace gdi {
namespace {

struct SystemColour {
    TColor colour;
    QPalette::ColorRole role;
    QRgb classic; // its colour on the classic desktop
};

// The class library's system colours whose meaning Qt's palette roles carry, with the
// colours of the classic desktop the program was drawn for.
constexpr std::array<SystemColour, 10> SystemColours{{
    {clBtnFace, QPalette::Button, 0xC0C0C0},
    {clBtnShadow, QPalette::Dark, 0x808080},
    {clBtnHighlight, QPalette::Light, 0xFFFFFF},
    {clWindowText, QPalette::WindowText, 0x000000},
    {static_cast<TColor>(0x80000005u), QPalette::Base, 0xFFFFFF},            // clWindow
    {static_cast<TColor>(0x8000000Du), QPalette::Highlight, 0x000080},       // clHighlight
    {static_cast<TColor>(0x8000000Eu), QPalette::HighlightedText, 0xFFFFFF}, // clHighlightText
    {static_cast<TColor>(0x80000012u), QPalette::ButtonText, 0x000000},      // clBtnText
    {cl3DDkShadow, QPalette::Shadow, 0x000000},
    {cl3DLight, QPalette::Midlight, 0xDFDFDF},
}};

// The roles Qt has beside them, in the same colours.
struct ExtraRole {
    QPalette::ColorRole role;
    QRgb classic;
};
constexpr std::array<ExtraRole, 8> ExtraRoles{{
    {QPalette::Window, 0xC0C0C0}, // forms and dialogs stand on the button face
    {QPalette::Text, 0x000000},
    {QPalette::Mid, 0xA0A0A0},
    {QPalette::BrightText, 0xFFFFFF},
    {QPalette::AlternateBase, 0xDFDFDF},
    {QPalette::ToolTipBase, 0xFFFFE1},
    {QPalette::ToolTipText, 0x000000},
    {QPalette::PlaceholderText, 0x808080},
}};

constexpr QRgb GrayText = 0x808080;

} // namespace

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = std::int64_t{number} * numerator;
    const std::int64_t divisor = denominator;
    const bool negative = (product < 0) != (divisor < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = divisor < 0 ? -divisor : divisor;
    // Adding half the divisor before truncating rounds halves up in magnitude.
    const std::int64_t magnitude = (p + d / 2) / d;
    const std::int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int>::max() || result < -std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(result);
}

QColor ToQColor(TColor colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    return QColor(static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
                  static_cast<int>((c >> 16) & 0xFFu));
}

QPalette ClassicPalette() {
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto &entry : SystemColours) {
            palette.setColor(group, entry.role, QColor(entry.classic));
        }
        for (const auto &entry : ExtraRoles) {
            palette.setColor(group, entry.role, QColor(entry.classic));
        }
        palette.setColor(group, QPalette::Link, QColor(0x0000FF));
        palette.setColor(group, QPalette::LinkVisited, QColor(0x800080));
    }
    // A disabled control writes its text in grey; an inactive window keeps its colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(GrayText));
    }
    return palette;
}

QColor ResolveColour(TColor colour, const QPalette &palette) {
    if (!IsSystemColour(colour)) {
        return ToQColor(colour);
    }
    for (const auto &entry : SystemColours) {
        if (entry.colour == colour) {
            return palette.color(QPalette::Active, entry.role);
        }
    }
    // GetSysColor answers an unknown index with black.
    return QColor(0, 0, 0);
}

QColor ResolveColour(TColor colour, const QWidget &widget) {
    return ResolveColour(colour, widget.palette());
}

void PaintEdgeRing(QPainter &painter, const QRect &bounds, const QColor &topLeft,
                   const QColor &bottomRight) {
    const int x = bounds.x();
    const int y = bounds.y();
    const int w = bounds.width();
    const int h = bounds.height();
    painter.fillRect(x, y, w - 1, 1, topLeft);
    painter.fillRect(x, y, 1, h - 1, topLeft);
    painter.fillRect(x, y + h - 1, w, 1, bottomRight);
    painter.fillRect(x + w - 1, y, 1, h, bottomRight);
}

void PaintSunkenEdge(QPainter &painter, const QRect &bounds, const QPalette &palette,
                     QPalette::ColorGroup group) {
    PaintEdgeRing(painter, bounds, palette.color(group, QPalette::Dark),
                  palette.color(group, QPalette::Light));
    PaintEdgeRing(painter, bounds.adjusted(1, 1, -1, -1), palette.color(group, QPalette::Shadow),
                  palette.color(group, QPalette::Midlight));
}

void FillRect(QPainter &painter, const Rect &rect, const QColor &colour) {
    if (!rect.IsEmpty()) {
        painter.fillRect(rect.ToQRect(), colour);
    }
}

namespace {

// The luminance of a colour as the eye weighs its channels, on a linear scale from 0 (black)
// to 1 (white).
double Luminance(const QColor &colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

} // namespace

QColor ContrastingColour(const QColor &ground) {
    // The ratios of the lighter luminance to the darker one, each with the eye's flare of
    // 0.05 added, against black and against white; black wins on a light colour.
    const double l = Luminance(ground);
    return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? QColor(Qt::black) : QColor(Qt::white);
}

namespace {

// Each pixel of the rectangle's outermost ring once, with whether its x + y is even.
template <class Pixel> void ForEachRingPixel(const Rect &rect, Pixel pixel) {
    if (rect.IsEmpty()) {
        return;
    }
    const auto at = [&pixel](int x, int y) { pixel(x, y, ((x + y) & 1) == 0); };
    for (int x = rect.Left; x < rect.Right; ++x) {
        at(x, rect.Top);
        if (rect.Bottom - 1 > rect.Top) {
            at(x, rect.Bottom - 1);
        }
    }
    for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
        at(rect.Left, y);
        if (rect.Right - 1 > rect.Left) {
            at(rect.Right - 1, y);
        }
    }
}

} // namespace

void DrawFocusRect(QPainter &painter, const Rect &rect, const QColor &ground) {
    const QColor dot = ContrastingColour(ground);
    ForEachRingPixel(rect, [&](int x, int y, bool even) {
        if (even) {
            painter.fillRect(x, y, 1, 1, dot);
        }
    });
}

void DrawFocusRectOnAnyGround(QPainter &painter, const Rect &rect) {
    ForEachRingPixel(rect, [&](int x, int y, bool even) {
        painter.fillRect(x, y, 1, 1, even ? Qt::black : Qt::white);
    });
}

namespace {

// Each row that the figure reaches, with its whole run and the run inside the pen (empty
// where the pen covers the row), top to bottom.
template <class DrawRow> void ForEachRow(const EllipseRaster &raster, DrawRow drawRow) {
    for (int y = raster.FirstRow(); y < raster.EndRow(); ++y) {
        const EllipseRaster::Run outer = raster.Outer(y);
        if (!outer.IsEmpty()) {
            drawRow(y, outer, raster.Inner(y));
        }
    }
}

} // namespace

void Ellipse(QPainter &painter, const Rect &bounds, const QColor &pen, int penWidth,
             const QColor &brush) {
    const EllipseRaster raster(bounds, penWidth);
    ForEachRow(raster, [&](int y, EllipseRaster::Run outer, EllipseRaster::Run inner) {
        if (inner.IsEmpty()) {
            painter.fillRect(outer.Left, y, outer.Right - outer.Left, 1, pen);
            return;
        }
        painter.fillRect(outer.Left, y, inner.Left - outer.Left, 1, pen);
        painter.fillRect(inner.Left, y, inner.Right - inner.Left, 1, brush);
        painter.fillRect(inner.Right, y, outer.Right - inner.Right, 1, pen);
    });
}

void Arc(QPainter &painter, const Rect &bounds, QPoint start, QPoint end, const QColor &pen,
         int penWidth) {
    const EllipseRaster raster(bounds, penWidth);
    // Pen pixels in a row, cut where the sweep leaves and re-enters, drawn as runs.
    const auto drawPart = [&](int y, int from, int to) {
        int runStart = from;
        for (int x = from; x < to; ++x) {
            if (!raster.InSweep(QPoint(x, y), start, end)) {
                if (x > runStart) {
                    painter.fillRect(runStart, y, x - runStart, 1, pen);
                }
                runStart = x + 1;
            }
        }
        if (to > runStart) {
            painter.fillRect(runStart, y, to - runStart, 1, pen);
        }
    };
    ForEachRow(raster, [&](int y, EllipseRaster::Run outer, EllipseRaster::Run inner) {
        if (inner.IsEmpty()) {
            drawPart(y, outer.Left, outer.Right);
        } else {
            drawPart(y, outer.Left, inner.Left);
            drawPart(y, inner.Right, outer.Right);
        }
    });
}

void LineWithoutEnd(QPainter &painter, QPoint from, QPoint to, const QColor &colour) {
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx - dy;
    QPoint p = from;
    while (p != to) {
        // A pixel as a one-pixel square: on a high-density screen it becomes a square of
        // device pixels on the same spot, where a pen point would sit half a pixel off.
        painter.fillRect(p.x(), p.y(), 1, 1, colour);
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            p.rx() += sx;
        }
        if (twice < dx) {
            error += dx;
            p.ry() += sy;
        }
    }
}

} // namespace gdi
