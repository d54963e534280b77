#include "screenplace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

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

QRect FittedOnScreens(const QRect &outer, const QSize &least, const QList<QRect> &screens) {
    if (screens.isEmpty()) {
        return outer;
    }
    const QRect *home = &screens.front();
    std::int64_t shown = 0;
    for (const QRect &screen : screens) {
        if (const std::int64_t area = Area(screen.intersected(outer)); area > shown) {
            shown = area;
            home = &screen;
        }
    }
    const QSize size =
        outer.size().boundedTo(home->size()).expandedTo(least).boundedTo(outer.size());
    // The centre stays where it was, to the nearest pixel, halves rounded up as CentredOn does.
    const QRect fitted(CentredOn(outer, size), size);
    return {KeptOnScreens(fitted, screens), size};
}

namespace {

bool PlacedAsAWindow(const QWidget &window) {
    if (!window.isWindow() || (window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                                       Qt::WindowFullScreen)) != 0) {
        return false;
    }
    const Qt::WindowType type = window.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

QMargins KnownFrame(const QWidget &window) {
    if (const QWindow *handle = window.windowHandle(); handle != nullptr) {
        return handle->frameMargins();
    }
    return {};
}

// The frame of a window that the window system shows, none before it does: the X11 plugin
// may know a frame before the window is mapped, while the window system still has it where
// it was made.
QMargins ShownFrame(const QWidget &window) {
    const QWindow *handle = window.windowHandle();
    return handle != nullptr && window.isVisible() && handle->isExposed() ? handle->frameMargins()
                                                                          : QMargins();
}

} // namespace

void FitOnScreens(QWidget &window, const QMargins &frame) {
    if (!PlacedAsAWindow(window)) {
        return;
    }
    const QSize least =
        window.minimumSize().expandedTo(window.minimumSizeHint()).boundedTo(window.maximumSize());
    // Once the window manager has framed the window, where it is comes from the window
    // system; the widget's own account of its frame can lag behind for a while, and a move
    // by it would then take the frame's corner for the client area's.
    const QMargins shown = ShownFrame(window);
    const bool framed = !shown.isNull();
    const QMargins around = framed ? shown : frame;
    const QRect outer = framed ? window.windowHandle()->frameGeometry()
                               : QRect(window.pos(), window.size().grownBy(around));
    const QRect fitted = FittedOnScreens(outer, least.grownBy(around), ScreenAreas());
    if (fitted == outer) {
        return;
    }
    if (framed) {
        window.setGeometry(fitted.marginsRemoved(around));
        return;
    }
    if (fitted.size() != outer.size()) {
        window.resize(fitted.size().shrunkBy(around));
    }
    if (fitted.topLeft() != outer.topLeft()) {
        window.move(fitted.topLeft());
    }
}

namespace {

// A window that was fitted with a frame it had not got yet, until it has one.
const char *const FitAwaitsFrame = "morixFitAwaitsFrame";

} // namespace

void FitOnScreensAsShown(QWidget &widget, const QEvent &event) {
    const QEvent::Type type = event.type();
    if (type == QEvent::Hide) {
        widget.setProperty(FitAwaitsFrame, QVariant());
        return;
    }
    const bool shown = type == QEvent::Show;
    if (!shown &&
        !(widget.property(FitAwaitsFrame).toBool() &&
          (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate))) {
        return;
    }
    if (!PlacedAsAWindow(widget)) {
        return;
    }
    if (!shown) {
        if (const QMargins own = ShownFrame(widget); !own.isNull()) {
            widget.setProperty(FitAwaitsFrame, QVariant());
            FitOnScreens(widget, own);
        }
        return;
    }
    // As it is shown: with the frame it had when it was shown before, or another's.
    QMargins frame = KnownFrame(widget);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (!frame.isNull()) {
            break;
        }
        if (other != &widget && other->isVisible() && PlacedAsAWindow(*other)) {
            frame = KnownFrame(*other);
        }
    }
    widget.setProperty(FitAwaitsFrame, true);
    FitOnScreens(widget, frame);
}
