#pragma once

#include <QProxyStyle>

// The style of the Nastavení menu: its items' icons are the 25 x 25 check-mark pictures, which
// the toolkit's menus would otherwise shrink to its 16-pixel icon size and blur.
class CheckMarkMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Follows the application's style.
    CheckMarkMenuStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
