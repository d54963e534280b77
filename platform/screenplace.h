#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QEvent;
class QScreen;
class QWidget;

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

// The frame for a window wanted at outer that may shrink down to least: no larger than the
// work area of the screen that shows most of it (the first screen, the primary one, when none
// shows any of it), shrunk about its centre, then kept on the screens as KeptOnScreens keeps
// it. No screens: unchanged.
QRect FittedOnScreens(const QRect &outer, const QSize &least, const QList<QRect> &screens);

// The window's frame as it opens, fitted to the running application's screens: a window
// larger than the screen's work area (a help window or a file dialog at scale 2) opens as
// large as it, and none opens partly off the screens. frame: the window manager's frame
// as it is taken to be while the window is not framed yet. Only the program's windows and
// dialogs, not its menus and tooltips, which the toolkit keeps on the screen itself, and
// not a window that is maximised, minimised or full screen. Once the window system shows
// the window in its frame, that frame counts instead, and where the window system has it.
void FitOnScreens(QWidget &window, const QMargins &frame);
// Every event of every widget, once handled: a window that shows is fitted with its own
// frame, or with that of another of the program's windows until the window manager has
// framed it (a resizable window's frame can be wider), and then once more with its own.
// After that the window is the player's to move.
void FitOnScreensAsShown(QWidget &widget, const QEvent &event);
