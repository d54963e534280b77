#pragma once

#include <QProxyStyle>

// The application's style: Qt's "Windows" style, the classic desktop's 3-D look, in the
// classic system colours; the menu bar's overflow arrow is drawn here instead of read from
// an image file. Reading it would load every image-format plugin before the first window
// shows, for an arrow that the fixed-size window never needs.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    QPalette standardPalette() const override;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Gives the application the program's style and the classic palette.
void UseProgramLook();
