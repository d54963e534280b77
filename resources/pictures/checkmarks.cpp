#include "checkmarks.h"

#include "engine/colours.h"
#include "platform/gdi.h"

#include <QPixmap>

#include <array>

namespace {

struct Span {
    int first = 1;
    int last = 0; // an empty span unless both are given
};

// One picture row: up to two runs of black and two of aqua; every other pixel is white.
struct MarkRow {
    std::array<Span, 2> black;
    std::array<Span, 2> aqua;
};

// Rows 1..12 at [0]..[11]; row 0 and rows 13..24 are white.
constexpr int FirstMarkRow = 1;
using MarkRows = std::array<MarkRow, 12>;

constexpr MarkRows TickRows{{
    {{{{14, 14}}}, {}},
    {{{{13, 14}}}, {}},
    {{{{12, 13}}}, {{{14, 14}}}},
    {{{{11, 12}}}, {{{13, 13}}}},
    {{{{10, 12}}}, {{{3, 3}, {13, 13}}}},
    {{{{3, 3}, {10, 11}}}, {{{4, 4}, {12, 12}}}},
    {{{{3, 4}, {9, 10}}}, {{{5, 5}, {11, 11}}}},
    {{{{3, 5}, {8, 10}}}, {{{6, 6}, {11, 11}}}},
    {{{{4, 6}, {8, 9}}}, {{{7, 7}, {10, 10}}}},
    {{{{5, 9}}}, {{{10, 10}}}},
    {{{{6, 8}}}, {{{9, 9}}}},
    {{{{7, 8}}}, {}},
}};

constexpr MarkRows CrossRows{{
    {{{{2, 3}, {12, 13}}}, {{{4, 4}}}},
    {{{{2, 4}, {11, 13}}}, {{{5, 5}}}},
    {{{{3, 5}, {10, 12}}}, {{{6, 6}, {13, 13}}}},
    {{{{4, 6}, {9, 11}}}, {{{7, 7}, {12, 12}}}},
    {{{{5, 10}}}, {{{11, 11}}}},
    {{{{6, 9}}}, {{{10, 10}}}},
    {{{{6, 9}}}, {{{10, 10}}}},
    {{{{5, 10}}}, {{{11, 11}}}},
    {{{{4, 6}, {9, 11}}}, {{{7, 7}, {12, 12}}}},
    {{{{3, 5}, {10, 12}}}, {{{6, 6}, {13, 13}}}},
    {{{{2, 4}, {11, 13}}}, {{{5, 5}}}},
    {{{{2, 3}, {12, 13}}}, {{{4, 4}}}},
}};

QRgb Rgb(TColor colour) {
    return gdi::ToQColor(colour).rgb();
}

void PaintSpans(QImage &image, int row, const std::array<Span, 2> &spans, TColor colour) {
    for (const Span &span : spans) {
        for (int column = span.first; column <= span.last; ++column) {
            image.setPixel(column, row, Rgb(colour));
        }
    }
}

QImage BuildPicture(const MarkRows &rows) {
    QImage image(CheckMarkSize, CheckMarkSize, QImage::Format_RGB32);
    image.fill(Rgb(clWhite));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = FirstMarkRow + static_cast<int>(i);
        PaintSpans(image, row, rows[i].black, clBlack);
        PaintSpans(image, row, rows[i].aqua, clAqua);
    }
    return image;
}

} // namespace

const QImage &CheckMarkPicture(CheckMark mark) {
    static const QImage tick = BuildPicture(TickRows);
    static const QImage cross = BuildPicture(CrossRows);
    return mark == CheckMark::OK ? tick : cross;
}

QIcon CheckMarkIcon() {
    // Beside the pictures themselves, their copies doubled, tripled and quadrupled pixel by
    // pixel: a menu on a high-density screen then finds a picture of the size it draws
    // and shows the same sharp figure, where it would blur the small one up.
    constexpr std::array<int, 4> Scales{1, 2, 3, 4};
    const auto enlarged = [](CheckMark mark, int scale) {
        const QImage &picture = CheckMarkPicture(mark);
        return QPixmap::fromImage(
            picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    };
    QIcon icon;
    for (const int scale : Scales) {
        const QPixmap tick = enlarged(CheckMark::OK, scale);
        const QPixmap cross = enlarged(CheckMark::NO, scale);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
            icon.addPixmap(tick, mode, QIcon::On);
            icon.addPixmap(cross, mode, QIcon::Off);
        }
    }
    return icon;
}
