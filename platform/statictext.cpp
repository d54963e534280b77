#include "statictext.h"

#include "platform/accessiblecontrol.h"
#include "platform/colourname.h"
#include "platform/gdi.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TStaticText::TStaticText(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStaticText::SetColor(TColor colour) {
    if (colour != color_) {
        color_ = colour;
        update();
    }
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
}

void TStaticText::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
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

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return SwatchName(Swatch().Color());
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
