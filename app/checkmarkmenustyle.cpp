#include "checkmarkmenustyle.h"

#include "platform/checkmarks.h"

TCheckMarkMenuStyle::TCheckMarkMenuStyle() : QProxyStyle(static_cast<QStyle *>(nullptr)) {
    setObjectName(QStringLiteral("CheckMarkMenuStyle"));
}

int TCheckMarkMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                     const QWidget *widget) const {
    if (metric == PM_SmallIconSize) {
        return CheckMarkSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
