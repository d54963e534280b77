#include "controls/gradientpainter.h"

#include "platform/gdi.h"

#include <QImage>

#include <algorithm>
#include <cstdint>

namespace {

int Byte(TColor colour, int shift) {
    return static_cast<int>((static_cast<std::uint32_t>(colour) >> shift) & 0xFFu);
}

std::uint32_t ToPixel(TColor colour) {
    return 0xFF000000u | (static_cast<std::uint32_t>(Byte(colour, 0)) << 16) |
           (static_cast<std::uint32_t>(Byte(colour, 8)) << 8) |
           static_cast<std::uint32_t>(Byte(colour, 16));
}

void FillRect(QImage &image, const gdi::Rect &rect, std::uint32_t pixel) {
    const int left = std::max(rect.Left, 0);
    const int top = std::max(rect.Top, 0);
    const int right = std::min(rect.Right, image.width());
    const int bottom = std::min(rect.Bottom, image.height());
    if (left >= right || top >= bottom) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        std::fill(line + left, line + right, pixel);
    }
}

} // namespace

GradientPainter::GradientPainter(TColor begin, TColor end)
    : r0_(Byte(begin, 0)), g0_(Byte(begin, 8)), b0_(Byte(begin, 16)), dR_(Byte(end, 0) - r0_),
      dG_(Byte(end, 8) - g0_), dB_(Byte(end, 16) - b0_) {}

TColor GradientPainter::BandColour(int i, int n) const {
    // Each sum is taken as a byte; inside 0 <= i <= n it never leaves 0..255.
    const auto part = [&](int base, int delta) {
        return static_cast<std::uint32_t>(base + gdi::MulDiv(i, delta, n)) & 0xFFu;
    };
    return static_cast<TColor>(part(r0_, dR_) | (part(g0_, dG_) << 8) | (part(b0_, dB_) << 16));
}

void GradientPainter::PaintHorizontal(int width, int height, std::vector<Band> &bands) const {
    for (int i = 0; i <= 255; ++i) {
        bands.push_back({{gdi::MulDiv(i, width, 256), 0, gdi::MulDiv(i + 1, width, 256), height},
                         BandColour(i, 255)});
    }
}

void GradientPainter::PaintVertical(int width, int height, std::vector<Band> &bands) const {
    for (int i = 0; i <= 255; ++i) {
        bands.push_back({{0, gdi::MulDiv(i, height, 256), width, gdi::MulDiv(i + 1, height, 256)},
                         BandColour(i, 255)});
    }
}

void GradientPainter::PaintRectangle(int width, int height, std::vector<Band> &bands) const {
    // The outer rectangle starts two pixels beyond the right and bottom edges, which puts
    // the centre of the nesting one pixel right of and below the bitmap's centre.
    const double dx = width * 0.5 / 255;
    const double dy = height * 0.5 / 255;
    double x1 = 0;
    double y1 = 0;
    double x2 = width + 2;
    double y2 = height + 2;
    for (int i = 0; i <= 255; ++i) {
        x1 += dx;
        x2 -= dx;
        y1 += dy;
        y2 -= dy;
        bands.push_back({{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                          static_cast<int>(y2)},
                         BandColour(i, 255)});
    }
}

void GradientPainter::PaintVertCenter(int width, int height, std::vector<Band> &bands) const {
    // With h = 0 every MulDiv below is -1 and every rectangle empty.
    const int h = height / 2;
    for (int i = 0; i <= h; ++i) {
        const int top = gdi::MulDiv(i, h, h);
        const int bottom = gdi::MulDiv(i + 1, h, h);
        const TColor colour = BandColour(i, h);
        bands.push_back({{0, top, width, bottom}, colour});
        bands.push_back({{0, height - bottom, width, height - top}, colour});
    }
}

void GradientPainter::PaintHorizCenter(int width, int height, std::vector<Band> &bands) const {
    const int w = width / 2;
    for (int i = 0; i <= w; ++i) {
        const int left = gdi::MulDiv(i, w, w);
        const int right = gdi::MulDiv(i + 1, w, w);
        const TColor colour = BandColour(i, w);
        bands.push_back({{left, 0, right, height}, colour});
        bands.push_back({{width - right, 0, width - left, height}, colour});
    }
}

std::vector<GradientPainter::Band> GradientPainter::Bands(TGradientStyle style, int width,
                                                          int height) const {
    std::vector<Band> bands;
    bands.reserve(2 * static_cast<std::size_t>(std::max({256, width / 2 + 1, height / 2 + 1})));
    switch (style) {
    case TGradientStyle::gsHorizontal:
        PaintHorizontal(width, height, bands);
        break;
    case TGradientStyle::gsVertical:
        PaintVertical(width, height, bands);
        break;
    case TGradientStyle::gsRectangle:
        PaintRectangle(width, height, bands);
        break;
    case TGradientStyle::gsVertCenter:
        PaintVertCenter(width, height, bands);
        break;
    case TGradientStyle::gsHorizCenter:
        PaintHorizCenter(width, height, bands);
        break;
    }
    return bands;
}

void GradientPainter::Paint(TGradientStyle style, QImage &image) const {
    if (image.isNull()) {
        return;
    }
    image.fill(ToPixel(BandColour(0, 1)));
    const auto bands = Bands(style, image.width(), image.height());
    if (style == TGradientStyle::gsRectangle) {
        PaintNested(bands, image);
        return;
    }
    for (const auto &band : bands) {
        FillRect(image, band.Rect, ToPixel(band.Colour));
    }
}

void GradientPainter::PaintNested(const std::vector<Band> &bands, QImage &image) {
    // Filling 256 nested rectangles one over the other writes every pixel of the middle
    // a hundred times over. Each band's left and top only grow and its right and bottom
    // only shrink, so the bands covering a column (a row) are the first ones up to some
    // last band, and the one painted last at a pixel is the smaller of the two lasts.
    const int width = image.width();
    const int height = image.height();
    std::vector<int> lastInColumn(static_cast<std::size_t>(width), -1);
    std::vector<int> lastInRow(static_cast<std::size_t>(height), -1);
    std::vector<std::uint32_t> pixels(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto &r = bands[i].Rect;
        pixels[i] = ToPixel(bands[i].Colour);
        for (int x = std::max(r.Left, 0); x < std::min(r.Right, width); ++x) {
            lastInColumn[static_cast<std::size_t>(x)] = static_cast<int>(i);
        }
        for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, height); ++y) {
            lastInRow[static_cast<std::size_t>(y)] = static_cast<int>(i);
        }
    }
    for (int y = 0; y < height; ++y) {
        const int lastHere = lastInRow[static_cast<std::size_t>(y)];
        if (lastHere < 0) {
            continue;
        }
        auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int last = std::min(lastHere, lastInColumn[static_cast<std::size_t>(x)]);
            if (last >= 0) {
                line[x] = pixels[static_cast<std::size_t>(last)];
            }
        }
    }
}
