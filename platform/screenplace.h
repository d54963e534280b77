#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QScreen;

// Where a window's outer frame goes on the screens. Rectangles are outer frames (title bar
// and border included) and the screens' work areas, in screen coordinates; the list of
// screens begins with the primary one.

// The work areas in the order the placing takes them: the primary screen's (index primary)
// first, the others as the system lists them. No primary among them (-1): as they are.
QList<QRect> PrimaryFirst(const QList<QRect> &areas, qsizetype primary);
// The work areas of these screens so, primary being the primary one.
QList<QRect> ScreenAreas(const QList<QScreen *> &screens, const QScreen *primary);
// The running application's screens' work areas so.
QList<QRect> ScreenAreas();

// The corner that centres a frame of this size on the area, rounded to the nearest pixel.
QPoint CentredOn(const QRect &area, const QSize &outer);

// The corner for a frame wanted at outer: unchanged when one screen shows it whole;
// otherwise the nearest corner at which the screen that shows most of it shows it whole
// (its top left kept in view when it is larger than that screen; of two that show as much,
// the earlier in the list); centred on the first
// screen, the primary one, when no screen shows any of it. No screens: unchanged.
QPoint KeptOnScreens(const QRect &outer, const QList<QRect> &screens);

// Where the window's frame of size outer goes: a stored corner kept on the screens as
// KeptOnScreens keeps it; centred on the first screen when nothing is stored, or when the
// stored corner is one that no screen shows any of, however far off it lies (up to the ends
// of the integer range, where the frame's far edge would not even be a coordinate). No
// screens: the stored corner while the frame's edges are coordinates, else the origin.
QPoint PlacedOnScreens(const std::optional<QPoint> &stored, const QSize &outer,
                       const QList<QRect> &screens);
