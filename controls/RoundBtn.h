#pragma once

#include "engine/colours.h"
#include "platform/focuscue.h"
#include "platform/gdi_region.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QAccessibleInterface;
class QPainter;

// The program's push button: an elliptic face with a two-tone bevel and a centred caption.
// Only a left press inside the ellipse counts; a release anywhere inside the bounding
// rectangle then clicks. Enabled, Font and Visible are the widget's own; the caption's
// colour is the palette's window text. It takes the keyboard only if its owner gives it a
// focus policy; with the focus, the space bar, Return and Enter click it, and once a key has
// brought the focus there a dotted frame round the caption shows it (KeyboardFocusCue). A
// screen reader reads it as a push button named by its caption, which it can press.
class TRoundButton : public QWidget {
    Q_OBJECT
public:
    explicit TRoundButton(QWidget *parent = nullptr);
    ~TRoundButton() override;

    TColor ButtonColor() const;
    void SetButtonColor(TColor colour); // repaints only when the colour changes
    QString Caption() const;
    void SetCaption(const QString &text); // an empty text keeps the caption, only redraws it
    bool Pressed() const;
    // Whether the dotted frame round the caption shows the keyboard's focus.
    bool KeyboardFocusShown() const { return focusCue_.Shown(*this); }
    // A click as the mouse makes one, for the keys and the reader's press; none while
    // disabled.
    void Click();

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void DrawFace(QPainter &painter);
    void DrawBevel(QPainter &painter) const;
    void DrawCaption(QPainter &painter) const;
    void Press(QMouseEvent *event);

    QString caption_;
    TColor buttonColor_ = clBtnFace;
    bool pressed_ = false;
    QPoint faceTopLeft_{3, 3};
    QPoint faceBottomRight_;
    // The ellipse a press must hit; built at every paint, none before the first.
    std::optional<gdi::EllipticRegion> hitRegion_;
    KeyboardFocusCue focusCue_;
};

// The round buttons' accessible interfaces, made only when a screen reader first asks for
// one.
QAccessibleInterface *RoundButtonAccessible(const QString &className, QObject *object);
