// Draws the round button and the gradient text the way the game shows them and saves the
// picture, for looking at the controls without starting the game.

#include "controls/GradText.h"
#include "controls/RoundBtn.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

#include <array>
#include <cstdio>
#include <utility>

namespace {

QFont ArialBold(int pixels) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

TRoundButton *AddButton(QWidget *parent, const QString &caption, TColor colour, QPoint at) {
    auto *button = new TRoundButton(parent);
    button->setFont(ArialBold(13));
    button->SetCaption(caption);
    button->SetButtonColor(colour);
    button->setGeometry(at.x(), at.y(), 105, 41);
    return button;
}

void AddLabel(QWidget *parent, const QString &text, QPoint at) {
    auto *label = new QLabel(text, parent);
    label->move(at);
}

// Holds the left button down over the middle of the button, as a player would.
void PressMiddle(TRoundButton *button) {
    const QPointF middle(button->width() / 2, button->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, middle, button->mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString path =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controls.png");

    QWidget window;
    window.setObjectName(QStringLiteral("ControlsDemo"));
    window.setFont(ArialBold(13));
    window.resize(500, 520);

    AddLabel(&window, QStringLiteral("raised"), QPoint(16, 8));
    AddLabel(&window, QStringLiteral("pressed"), QPoint(131, 8));
    AddLabel(&window, QStringLiteral("disabled"), QPoint(246, 8));
    AddButton(&window, QStringLiteral("Ukaž úspěch"), clTeal, QPoint(16, 28))
        ->setObjectName(QStringLiteral("Button1"));
    auto *pressed = AddButton(&window, QStringLiteral("Ukaž úspěch"), clTeal, QPoint(131, 28));
    pressed->setObjectName(QStringLiteral("Button1Pressed"));
    auto *disabled = AddButton(&window, QStringLiteral("Ukaž úspěch"), clTeal, QPoint(246, 28));
    disabled->setObjectName(QStringLiteral("Button1Disabled"));
    disabled->setEnabled(false);
    AddButton(&window, QStringLiteral("Ukončení"), clRed, QPoint(361, 28))
        ->setObjectName(QStringLiteral("Button2"));
    auto *face = AddButton(&window, QStringLiteral("Načti implicitní"), clBtnFace, QPoint(16, 76));
    face->setGeometry(16, 76, 169, 33);
    face->setObjectName(QStringLiteral("RoundButton3"));
    auto *facePressed =
        AddButton(&window, QStringLiteral("Načti implicitní"), clBtnFace, QPoint(200, 76));
    facePressed->setGeometry(200, 76, 169, 33);
    facePressed->setObjectName(QStringLiteral("RoundButton3Pressed"));

    constexpr std::array<std::pair<TGradientStyle, const char *>, 5> styles{{
        {TGradientStyle::gsHorizontal, "gsHorizontal"},
        {TGradientStyle::gsVertical, "gsVertical"},
        {TGradientStyle::gsRectangle, "gsRectangle"},
        {TGradientStyle::gsVertCenter, "gsVertCenter"},
        {TGradientStyle::gsHorizCenter, "gsHorizCenter"},
    }};
    QFont logoFont(QStringLiteral("Times New Roman"));
    logoFont.setPixelSize(40);
    logoFont.setBold(true);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const QPoint at(16 + static_cast<int>(i % 2) * 240, 124 + static_cast<int>(i / 2) * 130);
        AddLabel(&window, QString::fromLatin1(styles[i].second), at);
        auto *logo = new TGradText(&window);
        logo->setObjectName(QStringLiteral("GradText%1").arg(i + 1));
        logo->setGeometry(at.x(), at.y() + 20, 180, 90);
        logo->setFont(logoFont);
        logo->SetGradientStyle(styles[i].first);
        logo->SetLines({QStringLiteral("Kamelindor"), QStringLiteral("MORIX")});
        logo->SetBeginColor(i % 2 == 0 ? clYellow : clAqua);
        logo->SetEndColor(i % 2 == 0 ? clRed : clNavy);
    }

    window.show();
    // The logos size themselves at their first paint and settle at the second.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        window.grab();
    }
    PressMiddle(pressed);
    PressMiddle(facePressed);
    const QImage picture = window.grab().toImage();
    if (!picture.save(path)) {
        std::fprintf(stderr, "controls_demo: cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
