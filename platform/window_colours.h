#pragma once

// Kept for code written before platform/gdi.h; new code uses gdi::ResolveColour and
// gdi::FromQColor directly.
#include "platform/gdi.h"

inline QColor ResolveColour(TColor colour, const QWidget &widget) {
    return gdi::ResolveColour(colour, widget);
}
inline TColor ToTColor(const QColor &colour) {
    return gdi::FromQColor(colour);
}
