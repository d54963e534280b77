#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

// The painting cursor C1: 32 x 32, black pixels on transparent, hot spot (8, 8). The
// cursor itself is that picture enlarged pixel by pixel to the primary screen's pixel ratio,
// so that it keeps its size beside the window at every scale, one cell of the board.
inline constexpr int CursorC1Size = 32;
inline constexpr QPoint CursorC1HotSpot{8, 8};
QImage CursorC1Image();

// The cursor with each pixel of the table made scale x scale pixels, for a window system that
// shows the picture at bufferScale of its pixels to one of its own (it carries that as its
// pixel ratio); its hot spot is given in the window system's pixels.
QCursor CursorC1(int scale, int bufferScale);
// At the primary screen's pixel ratio, for the running window system.
QCursor CursorC1();
