#include "menubarletters.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

MenuBarLetters::MenuBarLetters(QMenuBar &bar) : QObject(&bar), bar_(bar) {
    bar.installEventFilter(this);
}

bool MenuBarLetters::eventFilter(QObject *watched, QEvent *event) {
    if (watched != &bar_ || event->type() != QEvent::Shortcut) {
        return false;
    }
    const auto *shortcut = static_cast<QShortcutEvent *>(event);
    if (!shortcut->isAmbiguous()) {
        return false;
    }
    for (QAction *item : bar_.actions()) {
        if (item->menu() != nullptr && item->isVisible() && item->isEnabled() &&
            QKeySequence::mnemonic(item->text()) == shortcut->key()) {
            // Opened as its letter opens it, with the first item highlighted.
            bar_.setActiveAction(item);
            QMenu *menu = item->menu();
            const QList<QAction *> items = menu->actions();
            for (QAction *first : items) {
                if (!first->isSeparator() && first->isVisible() && first->isEnabled()) {
                    menu->setActiveAction(first);
                    break;
                }
            }
            return true;
        }
    }
    return false;
}
