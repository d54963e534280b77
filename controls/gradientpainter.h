#pragma once

#include "controls/gradientstyle.h"
#include "engine/colours.h"
#include "platform/gdi_rect.h"

#include <vector>

class QImage;

// The five gradient patterns of TGradText as the rectangles they fill, one band colour
// each, from BeginColor to EndColor. The arithmetic is all in MulDiv, so the bands land
// on the same pixels as in the original program; only gsRectangle steps in floating point.
class GradientPainter {
public:
    struct Band {
        gdi::Rect Rect;
        TColor Colour;
    };

    // Both colours are taken as plain RGB, system colours included.
    GradientPainter(TColor begin, TColor end);

    // colour(i, n): the begin colour moved i n-ths of the way to the end colour.
    TColor BandColour(int i, int n) const;

    // The rectangles the pattern fills on a width x height bitmap, in painting order;
    // later bands cover earlier ones. Empty and inverted rectangles are kept: they are
    // part of the arithmetic and fill nothing.
    std::vector<Band> Bands(TGradientStyle style, int width, int height) const;

    // Paints the pattern over the whole image (opaque RGB in a 32-bit format). Pixels no
    // band reaches keep the begin colour.
    void Paint(TGradientStyle style, QImage &image) const;

private:
    void PaintHorizontal(int width, int height, std::vector<Band> &bands) const;
    void PaintVertical(int width, int height, std::vector<Band> &bands) const;
    void PaintRectangle(int width, int height, std::vector<Band> &bands) const;
    void PaintVertCenter(int width, int height, std::vector<Band> &bands) const;
    void PaintHorizCenter(int width, int height, std::vector<Band> &bands) const;
    // Paints bands that nest like those of gsRectangle without painting any pixel twice.
    static void PaintNested(const std::vector<Band> &bands, QImage &image);

    int r0_;
    int g0_;
    int b0_;
    int dR_;
    int dG_;
    int dB_;
};
