#include "app/programstyle.h"

#include "platform/gdi.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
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

// Without the "Windows" style (a toolkit built without it) the default style stands in.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {
    setObjectName(QStringLiteral("ProgramStyle"));
}

QPalette ProgramStyle::standardPalette() const {
    return gdi::ClassicPalette();
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        const QColor text =
            widget != nullptr ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black);
        return ExtensionArrow(icon == SP_ToolBarVerticalExtensionButton, text);
    }
    // An option may ask for another direction or state: that icon is made as asked.
    if (option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    auto made = icons_.constFind(icon);
    if (made == icons_.constEnd()) {
        made = icons_.insert(icon, QProxyStyle::standardIcon(icon, nullptr, widget));
    }
    return *made;
}

void UseProgramLook() {
    QApplication::setStyle(new ProgramStyle);
    QApplication::setPalette(gdi::ClassicPalette());
}
