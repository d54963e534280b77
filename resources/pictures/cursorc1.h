#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

// The painting cursor C1: 32 x 32, black pixels on transparent, hot spot (8, 8). The
// cursor itself is that picture enlarged pixel by pixel to the primary screen's pixel ratio.
inline constexpr int CursorC1Size = 32;
inline constexpr QPoint CursorC1HotSpot{8, 8};
QImage CursorC1Image();
QCursor CursorC1();
