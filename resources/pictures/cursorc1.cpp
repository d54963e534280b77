#include "cursorc1.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <array>

namespace {

struct BlackRun {
    int firstRow, lastRow, firstColumn, lastColumn;
};

// A cross-hair in the top left quarter and a game piece to its right.
constexpr std::array<BlackRun, 16> CursorC1Rows{{
    {0, 6, 7, 7},
    {1, 1, 21, 23},
    {2, 2, 20, 24},
    {3, 6, 19, 25},
    {7, 7, 0, 14},
    {7, 7, 20, 24},
    {8, 15, 7, 7},
    {8, 9, 20, 24},
    {10, 13, 21, 23},
    {14, 14, 20, 24},
    {15, 15, 19, 25},
    {16, 16, 18, 26},
    {17, 19, 17, 27},
    {20, 26, 16, 28},
    {27, 28, 17, 27},
    {29, 29, 18, 26},
}};

} // namespace

QImage CursorC1Image() {
    QImage image(CursorC1Size, CursorC1Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const BlackRun &run : CursorC1Rows) {
        for (int row = run.firstRow; row <= run.lastRow; ++row) {
            for (int column = run.firstColumn; column <= run.lastColumn; ++column) {
                image.setPixel(column, row, qRgba(0, 0, 0, 255));
            }
        }
    }
    return image;
}

QCursor CursorC1() {
    // The window system takes a cursor's picture and hot spot in its own pixels. On a
    // high-density screen each pixel of the table becomes a square of them, so that the
    // cursor keeps its size beside the scaled window and its edges stay hard.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int scale = std::max(1, qRound(screen != nullptr ? screen->devicePixelRatio() : 1.0));
    QImage image = CursorC1Image();
    if (scale > 1) {
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // One cursor for every window system: a picture whose alpha channel is the mask. A
    // cursor of two bitmaps is no picture at all to the Wayland plugin, which then shows
    // nothing.
    return QCursor(QPixmap::fromImage(image), CursorC1HotSpot.x() * scale,
                   CursorC1HotSpot.y() * scale);
}
