#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application's style: Qt's "Windows" style, the classic desktop's 3-D look, in the
// classic system colours; the menu bar's overflow arrow is drawn here instead of read from
// an image file. Reading it would load every image-format plugin before the first window
// shows, for an arrow that the fixed-size window never needs.
//
// Every other standard icon is made once and handed out again. The toolkit's style makes a
// new one at each request, and each file dialog asks for its buttons' and its list's icons
// anew; the toolkit keeps each icon's drawn pixmaps in its pixmap cache under the icon's own
// key, which no later dialog could hit, so every Otevři or Ulož left some 17 KB behind, up
// to the cache's 10 MB.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle();

    QPalette standardPalette() const override;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<int, QIcon> icons_;
};

// Gives the application the program's style and the classic palette.
void UseProgramLook();
