#include "screenplace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Half of an odd remainder goes to the far side: the nearest pixel, halves rounded up.
int CentredStart(int start, int room, int length) {
    const int spare = room - length;
    return start + (spare >= 0 ? (spare + 1) / 2 : -((-spare) / 2));
}

std::int64_t Area(const QRect &rect) {
    return rect.isEmpty() ? 0 : std::int64_t{rect.width()} * rect.height();
}

// The nearest start at which [start, start + length) lies in [low, low + room), or low
// when it cannot.
int Clamped(int start, int length, int low, int room) {
    const int highest = low + room - length;
    return highest < low ? low : std::clamp(start, low, highest);
}

// [start, start + length) as wide numbers: the sums of a stored corner and a size may lie
// beyond the integer range.
struct Span {
    std::int64_t begin;
    std::int64_t end;
};

bool Overlap(Span a, Span b) {
    return a.begin < a.end && b.begin < b.end && a.begin < b.end && b.begin < a.end;
}

// The frame's far edges are coordinates too: QRect keeps its right and bottom pixels.
bool EdgesAreCoordinates(const QPoint &corner, const QSize &outer) {
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    return std::int64_t{corner.x()} + outer.width() - 1 <= highest &&
           std::int64_t{corner.y()} + outer.height() - 1 <= highest;
}

bool AnyScreenShows(const QPoint &corner, const QSize &outer, const QList<QRect> &screens) {
    const Span across{corner.x(), std::int64_t{corner.x()} + outer.width()};
    const Span down{corner.y(), std::int64_t{corner.y()} + outer.height()};
    for (const QRect &screen : screens) {
        if (Overlap(across, {screen.left(), std::int64_t{screen.left()} + screen.width()}) &&
            Overlap(down, {screen.top(), std::int64_t{screen.top()} + screen.height()})) {
            return true;
        }
    }
    return false;
}

} // namespace

QList<QRect> PrimaryFirst(const QList<QRect> &areas, qsizetype primary) {
    if (primary < 0 || primary >= areas.size()) {
        return areas;
    }
    QList<QRect> ordered{areas[primary]};
    for (qsizetype k = 0; k < areas.size(); ++k) {
        if (k != primary) {
            ordered << areas[k];
        }
    }
    return ordered;
}

QList<QRect> ScreenAreas(const QList<QScreen *> &screens, const QScreen *primary) {
    QList<QRect> areas;
    for (const QScreen *screen : screens) {
        areas << screen->availableGeometry();
    }
    return PrimaryFirst(areas, screens.indexOf(primary));
}

QList<QRect> ScreenAreas() {
    return ScreenAreas(QGuiApplication::screens(), QGuiApplication::primaryScreen());
}

QPoint CentredOn(const QRect &area, const QSize &outer) {
    return {CentredStart(area.left(), area.width(), outer.width()),
            CentredStart(area.top(), area.height(), outer.height())};
}

QPoint KeptOnScreens(const QRect &outer, const QList<QRect> &screens) {
    if (screens.isEmpty()) {
        return outer.topLeft();
    }
    const QRect *best = nullptr;
    std::int64_t shown = 0;
    for (const QRect &screen : screens) {
        if (screen.contains(outer)) {
            return outer.topLeft();
        }
        const std::int64_t area = Area(screen.intersected(outer));
        if (area > shown) {
            shown = area;
            best = &screen;
        }
    }
    if (best == nullptr) {
        return CentredOn(screens.front(), outer.size());
    }
    return {Clamped(outer.left(), outer.width(), best->left(), best->width()),
            Clamped(outer.top(), outer.height(), best->top(), best->height())};
}

QPoint PlacedOnScreens(const std::optional<QPoint> &stored, const QSize &outer,
                       const QList<QRect> &screens) {
    // Checked as numbers first: no rectangle is made of a corner whose frame would not fit.
    const bool usable = stored && EdgesAreCoordinates(*stored, outer);
    if (screens.isEmpty()) {
        return usable ? *stored : QPoint();
    }
    if (!usable || !AnyScreenShows(*stored, outer, screens)) {
        return CentredOn(screens.front(), outer);
    }
    return KeptOnScreens(QRect(*stored, outer), screens);
}
