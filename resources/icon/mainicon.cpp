#include "mainicon.h"

#include <QPixmap>

namespace {
#include "morix.xpm"
}

QImage MainIconImage() {
    return QImage(morix_xpm).convertToFormat(QImage::Format_ARGB32);
}

QIcon MainIcon() {
    return QIcon(QPixmap::fromImage(MainIconImage()));
}
