#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window's outer frame goes on the screens. Rectangles are outer frames (title bar
// and border included) and the screens' work areas, in screen coordinates.

// The corner that centres a frame of this size on the area, rounded to the nearest pixel.
QPoint CentredOn(const QRect &area, const QSize &outer);

// The corner for a frame wanted at outer: unchanged when one screen shows it whole;
// otherwise the nearest corner at which the screen that shows most of it shows it whole
// (its top left kept in view when it is larger than that screen); centred on the first
// screen, the primary one, when no screen shows any of it. No screens: unchanged.
QPoint KeptOnScreens(const QRect &outer, const QList<QRect> &screens);
