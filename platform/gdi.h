#pragma once

// The drawing conventions of the Windows GDI, on Qt: integer geometry, rectangles without
// their right and bottom edge, ellipses and arcs that land on whole pixels (no smoothing),
// colours as 0x00BBGGRR numbers and the system colours taken from a widget's palette.

#include "engine/colours.h"
#include "platform/gdi_rect.h"
#include "platform/gdi_region.h"

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

namespace gdi {

// number * numerator / denominator with a 64-bit intermediate, rounded to the nearest
// integer and halves away from zero; -1 for a zero denominator or a result that does not
// fit in 32 bits, as Windows gives it.
int MulDiv(int number, int numerator, int denominator);

// A plain RGB colour from its low three bytes (red lowest); the high byte is ignored.
QColor ToQColor(TColor colour);
// Any colour as the widget would show it: a system colour (clBtnFace, clBtnShadow,
// clBtnHighlight, clWindowText and a few more) from the palette's active group,
// anything else as plain RGB.
QColor ResolveColour(TColor colour, const QPalette &palette);
QColor ResolveColour(TColor colour, const QWidget &widget);

// One ring of a 3-D edge along the inside of bounds: topLeft along the top and the left side
// but for their last pixels, which belong to bottomRight along the bottom and the right side.
// A raised frame lights the top left, a sunken one shades it.
void PaintEdgeRing(QPainter &painter, const QRect &bounds, const QColor &topLeft,
                   const QColor &bottomRight);
// The classic sunken client edge, two rings deep, in group's colours: shadow over highlight
// outside, dark shadow over 3-D light inside. qDrawWinPanel paints the same pixels only at
// a device-pixel ratio of 1; on a scaled screen its lines are one device pixel thin.
void PaintSunkenEdge(QPainter &painter, const QRect &bounds, const QPalette &palette,
                     QPalette::ColorGroup group);

// The system colours of the classic desktop: button face C0C0C0 with shadow 808080, dark
// shadow black, highlight white and 3-D light DFDFDF; white windows with black text; navy
// selection with white text; grey text 808080 for disabled controls. Dialogs and forms stand
// on the button face.
QPalette ClassicPalette();

// Fills the pixels the rectangle covers; an empty or inverted rectangle fills nothing.
void FillRect(QPainter &painter, const Rect &rect, const QColor &colour);

// The ellipse inscribed in bounds, its inside filled with brush and its outline drawn with
// a pen penWidth pixels wide centred on it (a width below 1 counts as 1).
void Ellipse(QPainter &painter, const Rect &bounds, const QColor &pen, int penWidth,
             const QColor &brush);

// The part of the ellipse inscribed in bounds that runs counter-clockwise from the ray
// towards start to the ray towards end; equal directions draw the whole ellipse.
void Arc(QPainter &painter, const Rect &bounds, QPoint start, QPoint end, const QColor &pen,
         int penWidth);

// The pixels of a line from one point to another, the end point left out, as the system
// draws a one-pixel line.
void LineWithoutEnd(QPainter &painter, QPoint from, QPoint to, const QColor &colour);

// What shows best on a colour: black on a light one, white on a dark one, whichever of the
// two differs more from it in luminance.
QColor ContrastingColour(const QColor &ground);

// The keyboard-focus frame, dotted as the classic desktop draws it: every other pixel of the
// rectangle's outermost ring, those whose x + y is even, on a ground of one colour. The
// classic frame inverts those pixels, which leaves a mid-grey almost as it was; here each
// dot is black or white, whichever shows best on the ground.
void DrawFocusRect(QPainter &painter, const Rect &rect, const QColor &ground);
// The same frame on a ground of many colours: the dots black, and the pixels between them
// white, so that one of the two shows on whatever lies under it.
void DrawFocusRectOnAnyGround(QPainter &painter, const Rect &rect);

} // namespace gdi
