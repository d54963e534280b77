#pragma once

#include "engine/colours.h"
#include "platform/focuscue.h"

#include <QAccessible>
#include <QWidget>

class QAccessibleInterface;

// A colour swatch: a caption-less static text with a sunken border, filled with its colour.
// It clicks on a left release inside after a left press inside, as a static text does.
// Its tooltip names its colour, when the colour is one of the game's sixteen; a screen
// reader reads the same name, or "prázdný" for any other colour, after the swatch's own
// accessible name when it has one ("pole 1: červená"), and hears each change of it, as the
// swatch told afresh when the reader is on it. With the keyboard's focus, the space bar
// clicks it.
class TStaticText : public QWidget {
    Q_OBJECT
public:
    explicit TStaticText(QWidget *parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor colour);

    // What a screen reader takes the swatch for: a label unless its owner says otherwise; a
    // radio button tells whether it is the chosen one. Neither changes the drawing.
    QAccessible::Role AccessibleRole() const { return role_; }
    void SetAccessibleRole(QAccessible::Role role) { role_ = role; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // A click as the mouse makes one, for the reader's press and the space bar.
    void Click() { emit OnClick(); }
    // Whether the dotted frame inside the edge shows the keyboard's focus: only while the
    // swatch has the focus that a key brought (KeyboardFocusCue), so that with the mouse
    // alone the swatch looks as it always did.
    bool KeyboardFocusShown() const { return focusCue_.Shown(*this); }
    // Tells a listening reader the focused swatch afresh, as a control it has not met: a
    // reader speaks no second focus of the control it is on, and with this toolkit no change
    // of its name either. Nothing without the focus or a reader.
    void TellReaderAgain();

signals:
    void OnClick();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TColor color_ = clBtnFace;
    bool pressed_ = false;
    QAccessible::Role role_ = QAccessible::StaticText;
    bool checked_ = false;
    KeyboardFocusCue focusCue_;
};

// The swatches' accessible interfaces, made only when a screen reader first asks for one.
QAccessibleInterface *StaticTextAccessible(const QString &className, QObject *object);
