// Writes the program's icon as a PNG file, for the desktop's icon theme.
#include "resources/icon/mainicon.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_png OUTPUT.png\n");
        return 2;
    }
    return MainIconImage().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
