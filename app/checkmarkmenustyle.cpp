#include "checkmarkmenustyle.h"

#include "app/programstyle.h"
#include "resources/pictures/checkmarks.h"

#include <QStyleOptionMenuItem>

CheckMarkMenuStyle::CheckMarkMenuStyle() : QProxyStyle(new ProgramStyle) {
    setObjectName(QStringLiteral("CheckMarkMenuStyle"));
}

int CheckMarkMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                    const QWidget *widget) const {
    if (metric == PM_SmallIconSize) {
        return CheckMarkSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void CheckMarkMenuStyle::drawControl(ControlElement element, const QStyleOption *option,
                                     QPainter *painter, const QWidget *widget) const {
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || item == nullptr || item->icon.isNull() || !item->checked) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Drawn as an unchecked item whose picture is the checked one: the style frames only
    // the icons of checked items.
    QStyleOptionMenuItem plain(*item);
    plain.checked = false;
    QIcon shown;
    for (const QIcon::Mode mode :
         {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) {
        for (const QSize &size : item->icon.availableSizes(mode, QIcon::On)) {
            shown.addPixmap(item->icon.pixmap(size, 1.0, mode, QIcon::On), mode, QIcon::Off);
        }
    }
    plain.icon = shown;
    QProxyStyle::drawControl(element, &plain, painter, widget);
}
