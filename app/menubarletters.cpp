#include "menubarletters.h"

#include <QAction>
#include <QActionEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

namespace {

bool Usable(const QAction *item) {
    return item->isVisible() && item->isEnabled() && !item->isSeparator();
}

} // namespace

MenuBarLetters::MenuBarLetters(QMenuBar &bar) : QObject(&bar), bar_(bar) {
    bar.installEventFilter(this);
}

bool MenuBarLetters::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &bar_ && event->type() == QEvent::ActionAdded) {
        if (QMenu *menu = static_cast<QActionEvent *>(event)->action()->menu()) {
            menu->installEventFilter(this);
        }
        return false;
    }
    if (watched == &bar_ && event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        return shortcut->isAmbiguous() && OpenLetter(shortcut->key());
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto *menu = qobject_cast<QMenu *>(watched);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (menu == nullptr || !bar_.actions().contains(menu->menuAction()) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    if (key->key() == Qt::Key_F10) {
        // Esc in the menu goes back to its title in the bar, Esc there leaves the bar.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &escape);
        QCoreApplication::sendEvent(&bar_, &escape);
        return true;
    }
    if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right) {
        return false;
    }
    // Right on an item with a menu of its own opens that one, as ever.
    const QAction *current = menu->activeAction();
    if (key->key() == Qt::Key_Right && current != nullptr && current->menu() != nullptr) {
        return false;
    }
    QAction *next = Beside(menu->menuAction(), key->key() == Qt::Key_Right ? 1 : -1);
    if (next == nullptr) {
        return false;
    }
    bar_.setActiveAction(next);
    return true;
}

bool MenuBarLetters::OpenLetter(const QKeySequence &key) {
    for (QAction *item : bar_.actions()) {
        if (item->menu() != nullptr && Usable(item) &&
            QKeySequence::mnemonic(item->text()) == key) {
            // Opened as its letter opens it, with the first item highlighted.
            bar_.setActiveAction(item);
            QMenu *menu = item->menu();
            const QList<QAction *> items = menu->actions();
            for (QAction *first : items) {
                if (Usable(first)) {
                    menu->setActiveAction(first);
                    break;
                }
            }
            return true;
        }
    }
    return false;
}

QAction *MenuBarLetters::Beside(const QAction *title, int step) const {
    const QList<QAction *> titles = bar_.actions();
    const qsizetype at = titles.indexOf(const_cast<QAction *>(title));
    if (at < 0) {
        return nullptr;
    }
    for (qsizetype k = 1; k < titles.size(); ++k) {
        QAction *candidate = titles[(at + step * k + titles.size() * k) % titles.size()];
        if (candidate->menu() != nullptr && Usable(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}
