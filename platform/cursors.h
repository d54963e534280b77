#pragma once

#include <QCursor>

// The screen's cursor table, by the class library's cursor names. The start-up puts the
// painting cursor C1 in place of the cross; every control that shows the cross asks here.
enum class TCursor { crDefault, crCross, crHandPoint };

QCursor ScreenCursor(TCursor cursor);
void SetScreenCursor(TCursor cursor, const QCursor &shape);
