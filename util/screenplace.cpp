#include "screenplace.h"

#include <algorithm>
#include <cstdint>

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

} // namespace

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
