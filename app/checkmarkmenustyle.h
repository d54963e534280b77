#pragma once

#include <QProxyStyle>

// The style of the Nastavení menu: its items' icons are the 25 x 25 check-mark pictures, which
// the toolkit's menus would otherwise shrink to its 16-pixel icon size and blur, and which
// show as they are: the style's sunken tile behind a checked item's icon is left out.
class CheckMarkMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the program's own style.
    CheckMarkMenuStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
