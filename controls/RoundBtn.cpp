#include "controls/RoundBtn.h"

#include "platform/accessiblecontrol.h"
#include "platform/gdi.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

struct BevelColours {
    TColor outline;
    int arcWidth;
    TColor upperLeft;
    TColor lowerRight;
};

// Raised, the button is lit from the upper left; pressed, the light swaps sides.
constexpr BevelColours Raised{clBtnShadow, 2, clBtnHighlight, clBtnShadow};
constexpr BevelColours Sunken{clBlack, 1, clBtnShadow, clBtnHighlight};

// The pixel under the mouse; positions can be fractional on scaled screens.
QPoint PixelAt(const QMouseEvent &event) {
    const QPointF p = event.position();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

} // namespace

TRoundButton::TRoundButton(QWidget *parent) : QWidget(parent) {
    resize(50, 50);
}

TRoundButton::~TRoundButton() = default;

TColor TRoundButton::ButtonColor() const {
    return buttonColor_;
}

void TRoundButton::SetButtonColor(TColor colour) {
    if (colour != buttonColor_) {
        buttonColor_ = colour;
        update();
    }
}

QString TRoundButton::Caption() const {
    return caption_;
}

void TRoundButton::SetCaption(const QString &text) {
    if (!text.isEmpty() && text != caption_) {
        caption_ = text;
    }
    // Qt draws only while painting; a repaint shows the caption as drawing it would.
    update();
}

bool TRoundButton::Pressed() const {
    return pressed_;
}

void TRoundButton::paintEvent(QPaintEvent * /*event*/) {
    QPainter painter(this);
    hitRegion_.reset();
    DrawFace(painter);
}

void TRoundButton::DrawFace(QPainter &painter) {
    faceTopLeft_ = QPoint(3, 3);
    faceBottomRight_ = QPoint(width() - 3, height() - 3);
    hitRegion_.emplace(
        gdi::Rect{faceTopLeft_.x(), faceTopLeft_.y(), faceBottomRight_.x(), faceBottomRight_.y()});
    hitRegion_->Fill(painter, gdi::ResolveColour(buttonColor_, *this));
    DrawBevel(painter);
}

void TRoundButton::DrawBevel(QPainter &painter) const {
    const BevelColours &look = pressed_ ? Sunken : Raised;
    const int w = width();
    const int h = height();
    // The ellipse's own fill repaints the whole face, so the bevel can be drawn over
    // either look.
    gdi::Ellipse(painter, gdi::Rect{1, 1, w - 1, h - 1}, gdi::ResolveColour(look.outline, *this), 1,
                 gdi::ResolveColour(buttonColor_, *this));
    gdi::Arc(painter, gdi::Rect{3, 3, w - 3, h - 3}, QPoint(w - 3, 3), QPoint(3, h - 3),
             gdi::ResolveColour(look.upperLeft, *this), look.arcWidth);
    gdi::Arc(painter, gdi::Rect{2, 2, w - 2, h - 2}, QPoint(3, h - 3), QPoint(w - 3, 3),
             gdi::ResolveColour(look.lowerRight, *this), look.arcWidth);
    DrawCaption(painter);
}

void TRoundButton::DrawCaption(QPainter &painter) const {
    if (caption_.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(caption_);
    const int textHeight = metrics.height();
    const int x = width() / 2 - textWidth / 2;
    const int y = height() / 2 - textHeight / 2;
    // Drawn opaque: the text's cell takes the button colour, also where it runs over the
    // bevel.
    painter.fillRect(x, y, textWidth, textHeight, gdi::ResolveColour(buttonColor_, *this));
    painter.setFont(font());
    painter.setPen(isEnabled() ? gdi::ResolveColour(clWindowText, *this) : gdi::ToQColor(clGray));
    painter.drawText(QPoint(x, y + metrics.ascent()), caption_);
    // The keyboard's focus as the classic desktop shows it on a button's caption: a dotted
    // frame round the text's cell, on the face.
    if (KeyboardFocusShown()) {
        gdi::DrawFocusRect(painter, gdi::Rect{x - 2, y - 1, x + textWidth + 2, y + textHeight + 1},
                           gdi::ResolveColour(buttonColor_, *this));
    }
}

void TRoundButton::Press(QMouseEvent *event) {
    // A press the button does not take is not handed to the parent either.
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!hitRegion_ || !hitRegion_->Contains(PixelAt(*event))) {
        return;
    }
    pressed_ = true;
    repaint();
}

void TRoundButton::mousePressEvent(QMouseEvent *event) {
    if (focusCue_.MousePressed()) {
        update();
    }
    Press(event);
}

// A double click is a second press: two clicks, not one.
void TRoundButton::mouseDoubleClickEvent(QMouseEvent *event) {
    Press(event);
}

void TRoundButton::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !pressed_) {
        return;
    }
    pressed_ = false;
    repaint();
    // Qt keeps sending the mouse here while the button is held, so the release arrives
    // wherever it happens; only one inside the rectangle clicks.
    if (rect().contains(PixelAt(*event))) {
        emit OnClick();
    }
}

void TRoundButton::changeEvent(QEvent *event) {
    // A disabled button gets no release, so it must not stay pressed.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        pressed_ = false;
    }
    QWidget::changeEvent(event);
}

void TRoundButton::Click() {
    if (isEnabled()) {
        emit OnClick();
    }
}

void TRoundButton::keyPressEvent(QKeyEvent *event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TRoundButton::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    focusCue_.FocusIn(*this, *event);
    update();
}

void TRoundButton::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    focusCue_.FocusOut(*event);
    update();
}

namespace {

class AccessibleRoundButton : public AccessibleCaptioned<AccessiblePressable> {
public:
    explicit AccessibleRoundButton(TRoundButton *button)
        : AccessibleCaptioned(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = Button().Pressed();
        return state;
    }
    QStringList keyBindingsForAction(const QString &name) const override {
        if (name == pressAction() && Button().focusPolicy() != Qt::NoFocus) {
            return {QStringLiteral("Space")};
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

protected:
    QString Caption() const override { return Button().Caption(); }
    void Press() override { Button().Click(); }

private:
    TRoundButton &Button() const { return *static_cast<TRoundButton *>(widget()); }
};

} // namespace

QAccessibleInterface *RoundButtonAccessible(const QString &className, QObject *object) {
    return AccessibleFor<TRoundButton, AccessibleRoundButton>(className, object);
}
