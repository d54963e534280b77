#include "app/programstyle.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// A double chevron pointing right (or down), 16 x 16, in the text colour.
QIcon ExtensionArrow(bool down, const QColor &colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(colour);
    for (const int offset : {4, 8}) {
        for (int step = 0; step < 4; ++step) {
            const QPoint a(offset + step, 4 + step);
            const QPoint b(offset + step, 11 - step);
            painter.drawLine(down ? a.transposed() : a, down ? b.transposed() : b);
        }
    }
    return QIcon(pixmap);
}

} // namespace

ProgramStyle::ProgramStyle() : QProxyStyle() {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QColor text =
            widget != nullptr ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black);
        return ExtensionArrow(icon == SP_ToolBarVerticalExtensionButton, text);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
