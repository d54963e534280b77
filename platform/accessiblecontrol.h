#pragma once

// Pieces shared by the accessible interfaces of the program's own controls.
#include <QAccessibleWidget>
#include <QPointer>
#include <QString>
#include <QTimer>

// For the toolkit's factory: an Interface made from the control and args, when the toolkit
// asks for a Control by its class name; nothing for any other.
template <class Control, class Interface, class... Args>
QAccessibleInterface *AccessibleFor(const QString &className, QObject *object, Args... args) {
    auto *control = qobject_cast<Control *>(object);
    if (control == nullptr || className != QLatin1String(Control::staticMetaObject.className())) {
        return nullptr;
    }
    return new Interface(control, args...);
}

// A control that a reader can press while it is enabled, as a click presses it.
class AccessiblePressable : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (Pressable()) {
            names.prepend(pressAction());
        }
        return names;
    }
    void doAction(const QString &name) override {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Once the reader's call has been answered: a message box that the press opens must
        // not keep the reader waiting for the answer. The interface lives as long as the
        // control that the timer waits with.
        QTimer::singleShot(0, widget(), [this] {
            if (Pressable()) {
                Press();
            }
        });
    }

protected:
    virtual bool Pressable() const { return widget()->isEnabled(); }
    virtual void Press() = 0;
};

// A control named by its own text (a caption, a logo's lines), unless its owner gives it
// an accessible name.
template <class Base> class AccessibleCaptioned : public Base {
public:
    using Base::Base;

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Base::widget()->accessibleName().isEmpty()) {
            return Caption();
        }
        return Base::text(kind);
    }

protected:
    virtual QString Caption() const = 0;
};
