#include "mainicon.h"

#include <QPixmap>

namespace {
#include "morix.xpm"
}

QImage MainIconImage() {
    return QImage(morix_xpm).convertToFormat(QImage::Format_ARGB32);
}

QIcon MainIcon() {
    // Built once: the application and the main window both carry it.
    static const QIcon icon(QPixmap::fromImage(MainIconImage()));
    return icon;
}
