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

QCursor CursorC1(int scale, int bufferScale) {
    // On a high-density screen each pixel of the table becomes a square of the screen's
    // pixels, so that the edges stay hard.
    scale = std::max(1, scale);
    bufferScale = std::clamp(bufferScale, 1, scale);
    QImage image = CursorC1Image();
    if (scale > 1) {
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // One cursor for every window system: a picture whose alpha channel is the mask. A
    // cursor of two bitmaps is no picture at all to the Wayland plugin, which then shows
    // nothing.
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(bufferScale);
    const QPoint hotSpot = CursorC1HotSpot * scale / bufferScale;
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

namespace {

// The toolkit's own scale factor, which a player sets with QT_SCALE_FACTOR; 1 without it.
qreal ToolkitScaleFactor() {
    bool number = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    return number && factor > 0 ? factor : 1;
}

} // namespace

QCursor CursorC1() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    const int scale = std::max(1, qRound(ratio));
    // An X server takes a cursor's picture and hot spot in the screen's own pixels. A Wayland
    // compositor shows the picture at the scale of its output, the part of the screen's pixel
    // ratio that the toolkit's own factor leaves, and takes the hot spot in the output's
    // logical pixels: at a desktop scale of 2 a cursor without it would show twice the size.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return CursorC1(scale, 1);
    }
    return CursorC1(scale, std::max(1, qRound(ratio / ToolkitScaleFactor())));
}
