#include "statictext.h"

#include "platform/accessiblecontrol.h"
#include "platform/colourname.h"
#include "platform/gdi.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TStaticText::TStaticText(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStaticText::SetColor(TColor colour) {
    if (colour == color_) {
        return;
    }
    color_ = colour;
    update();
    if (!QAccessible::isActive()) {
        return;
    }
    // A reader that keeps the names it has read learns the new one; the reader on the
    // swatch hears it. The toolkit's name change carries the control instead of its name,
    // which a reader on the control cannot speak.
    if (hasFocus()) {
        TellReaderAgain();
        return;
    }
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TStaticText::SetChecked(bool checked) {
    if (checked == checked_) {
        return;
    }
    checked_ = checked;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TStaticText::TellReaderAgain() {
    if (!QAccessible::isActive() || !hasFocus()) {
        return;
    }
    if (QAccessibleInterface *told = QAccessible::queryAccessibleInterface(this)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
    }
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

bool TStaticText::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const QString name = ColourNameText(color_);
    if (name.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), name, this);
    return true;
}

void TStaticText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), gdi::ResolveColour(color_, *this));
    // The half-sunken edge: the outer ring of the client edge alone.
    gdi::PaintEdgeRing(painter, rect(), gdi::ResolveColour(clBtnShadow, *this),
                       gdi::ResolveColour(clBtnHighlight, *this));
    if (KeyboardFocusShown()) {
        gdi::DrawFocusRect(painter, gdi::Rect{3, 3, width() - 3, height() - 3},
                           gdi::ResolveColour(color_, *this));
    }
}

void TStaticText::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    if (focusCue_.MousePressed()) {
        update();
    }
}

void TStaticText::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    focusCue_.FocusIn(*this, *event);
    update();
}

void TStaticText::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    focusCue_.FocusOut(*event);
    update();
}

void TStaticText::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit OnClick();
    }
}

void TStaticText::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {

QString SwatchName(TColor colour) {
    const QString name = ColourNameText(colour);
    return name.isEmpty() ? QStringLiteral("prázdný") : name;
}

class AccessibleStaticText : public AccessiblePressable {
public:
    explicit AccessibleStaticText(TStaticText *swatch)
        : AccessiblePressable(swatch, swatch->AccessibleRole()) {}

    // Asked each time: the toolkit may make the interface as soon as the swatch is made,
    // before its owner says what it is.
    QAccessible::Role role() const override { return Swatch().AccessibleRole(); }
    // The swatch's name says all; a group box around it would be read before it each time.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        found.removeIf([](const auto &relation) { return relation.second & QAccessible::Label; });
        return found;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString own = Swatch().accessibleName();
            const QString colour = SwatchName(Swatch().Color());
            return own.isEmpty() ? colour : own + QStringLiteral(": ") + colour;
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::RadioButton) {
            state.checkable = true;
            state.checked = Swatch().Checked();
        }
        return state;
    }

protected:
    // A label is only read.
    bool Pressable() const override {
        return role() != QAccessible::StaticText && Swatch().isEnabled();
    }
    void Press() override { Swatch().Click(); }

private:
    TStaticText &Swatch() const { return *static_cast<TStaticText *>(widget()); }
};

} // namespace

QAccessibleInterface *StaticTextAccessible(const QString &className, QObject *object) {
    return AccessibleFor<TStaticText, AccessibleStaticText>(className, object);
}
