// Writes the program's icon as a PNG file for the desktop's icon theme, at 32 x 32 or
// enlarged or reduced pixel by pixel, so its edges stay as sharp as the original's.
#include "resources/icon/mainicon.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: icon_png OUTPUT.png [SIZE]\n");
        return 2;
    }
    const QImage original = MainIconImage();
    const int size = argc == 3 ? std::atoi(argv[2]) : original.width();
    if (size < 1 || size > 1024) {
        std::fprintf(stderr, "icon_png: SIZE is 1 to 1024\n");
        return 2;
    }
    const QImage icon = original.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return icon.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
