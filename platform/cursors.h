#pragma once

#include <QCursor>
#include <QImage>

// The screen's cursor table, by the class library's cursor names. The start-up puts the
// painting cursor C1 in place of the cross; every control that shows the cross asks here.
enum class TCursor { crDefault, crCross, crHandPoint };

QCursor ScreenCursor(TCursor cursor);
void SetScreenCursor(TCursor cursor, const QCursor &shape);

// The painting cursor C1: 32 x 32, black pixels on transparent, hot spot (8, 8). The
// cursor itself is that picture enlarged pixel by pixel to the primary screen's pixel ratio.
inline constexpr int CursorC1Size = 32;
inline constexpr QPoint CursorC1HotSpot{8, 8};
QImage CursorC1Image();
QCursor CursorC1();
