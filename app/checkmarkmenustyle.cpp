#include "checkmarkmenustyle.h"

#include "platform/checkmarks.h"

CheckMarkMenuStyle::CheckMarkMenuStyle() : QProxyStyle(static_cast<QStyle *>(nullptr)) {
    setObjectName(QStringLiteral("CheckMarkMenuStyle"));
}

int CheckMarkMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                    const QWidget *widget) const {
    if (metric == PM_SmallIconSize) {
        return CheckMarkSize;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
