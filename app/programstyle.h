#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except that the menu bar's overflow arrow is
// drawn here instead of read from an image file. Reading it would load every image-format
// plugin before the first window shows, for an arrow that the fixed-size window never needs.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
