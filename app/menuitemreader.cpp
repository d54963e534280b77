#include "menuitemreader.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>

namespace {

// The dynamic properties that mark a menu whose items are read here, and that hold an item's
// name for the reader.
constexpr char ReadHere[] = "morixReadMenuItems";
constexpr char ReaderName[] = "morixReaderName";

// The caption without its access mark, "&&" as one "&".
QString Caption(const QAction &item) {
    QString text = item.text();
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 1)) {
        text.remove(at, 1);
    }
    return text;
}

// The access key, as the toolkit names it ("Alt+N"); none without one.
QString AccessKey(const QAction &item) {
    const QString text = item.text();
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2)) {
        if (text.at(at + 1) != QLatin1Char('&')) {
            return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + text.at(at + 1);
        }
    }
    return {};
}

class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QMenu *owner, QAction *item) : owner_(owner), item_(item) {}

    bool isValid() const override { return owner_ && item_; }
    QObject *object() const override { return item_; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
    }
    QAccessibleInterface *child(int index) const override {
        return index == 0 && Submenu() != nullptr ? QAccessible::queryAccessibleInterface(Submenu())
                                                  : nullptr;
    }
    int childCount() const override { return Submenu() != nullptr ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override {
        return child != nullptr && Submenu() != nullptr && child->object() == Submenu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) {
            return {};
        }
        switch (kind) {
        case QAccessible::Name: {
            const QString name = item_->property(ReaderName).toString();
            return name.isEmpty() ? Caption(*item_) : name;
        }
        case QAccessible::Accelerator:
            return item_->shortcut().isEmpty()
                       ? AccessKey(*item_)
                       : item_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect place = owner_->actionGeometry(item_);
        return {owner_->mapToGlobal(place.topLeft()), place.size()};
    }

    // A checkable item reads as a check box: this toolkit's bridge tells no reader that a
    // menu item can be checked, only whether it is.
    QAccessible::Role role() const override {
        if (!isValid()) {
            return QAccessible::NoRole;
        }
        if (item_->isSeparator()) {
            return QAccessible::Separator;
        }
        return item_->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !owner_->isVisible() || !item_->isVisible();
        state.focused = owner_->activeAction() == item_;
        state.disabled = item_->isSeparator() || !item_->isEnabled();
        state.checkable = item_->isCheckable();
        state.checked = item_->isChecked();
        // An item that opens a submenu is collapsed until the submenu shows.
        if (QMenu *submenu = Submenu()) {
            state.hasPopup = true;
            state.expandable = true;
            state.expanded = submenu->isVisible();
            state.collapsed = !submenu->isVisible();
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        if (!isValid() || item_->isSeparator() || !item_->isEnabled()) {
            return {};
        }
        if (Submenu() != nullptr) {
            return {showMenuAction()};
        }
        return {item_->isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString &name) override {
        if (!isValid() || !item_->isEnabled()) {
            return;
        }
        if (name == showMenuAction() && Submenu() != nullptr) {
            owner_->setActiveAction(item_);
        } else if (name == pressAction() || name == toggleAction()) {
            item_->trigger();
        }
    }
    // "access key;;shortcut", the form in which readers find an item's shortcut, or the access
    // key alone.
    QStringList keyBindingsForAction(const QString &name) const override {
        if (!actionNames().contains(name)) {
            return {};
        }
        const QString key = AccessKey(*item_);
        if (item_->shortcut().isEmpty()) {
            return key.isEmpty() ? QStringList() : QStringList{key};
        }
        return {key + QStringLiteral(";;") + item_->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QMenu *Submenu() const { return item_ ? item_->menu() : nullptr; }

    QPointer<QMenu> owner_;
    QPointer<QAction> item_;
};

// A menu whose items are read here. The toolkit's own menu knows only its own items as its
// children.
class AccessibleMenu : public QAccessibleWidget {
public:
    explicit AccessibleMenu(QMenu *menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Menu().accessibleName().isEmpty()) {
            return Caption(*Menu().menuAction());
        }
        return QAccessibleWidget::text(kind);
    }
    int childCount() const override { return static_cast<int>(Menu().actions().size()); }
    QAccessibleInterface *child(int index) const override {
        const QList<QAction *> items = Menu().actions();
        return index >= 0 && index < items.size()
                   ? QAccessible::queryAccessibleInterface(items.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        auto *item = child != nullptr ? qobject_cast<QAction *>(child->object()) : nullptr;
        return item != nullptr ? static_cast<int>(Menu().actions().indexOf(item)) : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        QAction *item = Menu().actionAt(Menu().mapFromGlobal(QPoint(x, y)));
        return item != nullptr && !item->isSeparator() ? QAccessible::queryAccessibleInterface(item)
                                                       : nullptr;
    }
    // The item that opens the menu, in the menu or menu bar that holds it; a menu that pops up
    // over the window has none.
    QAccessibleInterface *parent() const override {
        QAction *opener = Menu().menuAction();
        QList<QObject *> holders{Menu().parentWidget()};
        holders += opener->associatedObjects();
        for (QObject *holder : holders) {
            auto *widget = qobject_cast<QWidget *>(holder);
            if (widget == nullptr || (qobject_cast<QMenu *>(widget) == nullptr &&
                                      qobject_cast<QMenuBar *>(widget) == nullptr)) {
                continue;
            }
            const qsizetype at = widget->actions().indexOf(opener);
            QAccessibleInterface *shownIn = QAccessible::queryAccessibleInterface(widget);
            if (at >= 0 && shownIn != nullptr) {
                return shownIn->child(static_cast<int>(at));
            }
        }
        return QAccessibleWidget::parent();
    }

private:
    QMenu &Menu() const { return *static_cast<QMenu *>(widget()); }
};

} // namespace

void ReadMenuItems(QMenu &menu) {
    menu.setProperty(ReadHere, true);
}

void SetMenuItemReaderName(QAction &item, const QString &name) {
    item.setProperty(ReaderName, name);
}

QAccessibleInterface *MenuItemAccessible(const QString &className, QObject *object) {
    if (auto *menu = qobject_cast<QMenu *>(object)) {
        return className == QLatin1String("QMenu") && menu->property(ReadHere).toBool()
                   ? new AccessibleMenu(menu)
                   : nullptr;
    }
    auto *item = qobject_cast<QAction *>(object);
    if (item == nullptr || className != QLatin1String("QAction")) {
        return nullptr;
    }
    for (QObject *shownIn : item->associatedObjects()) {
        auto *menu = qobject_cast<QMenu *>(shownIn);
        if (menu != nullptr && menu->property(ReadHere).toBool()) {
            return new AccessibleMenuItem(menu, item);
        }
    }
    return nullptr;
}
