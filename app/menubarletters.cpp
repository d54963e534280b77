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

#include <algorithm>

namespace {

bool Usable(const QAction *item) {
    return item->isVisible() && item->isEnabled() && !item->isSeparator();
}

// Whether the item's access letter is that key's.
bool HasLetter(const QAction *item, int key) {
    return QKeySequence::mnemonic(item->text()) == QKeySequence(Qt::ALT | Qt::Key(key));
}

// A letter key with nothing but Alt held, or nothing at all.
bool IsLetter(const QKeyEvent &key, Qt::KeyboardModifiers held) {
    return (key.modifiers() & ~Qt::KeypadModifier) == held && key.key() >= Qt::Key_A &&
           key.key() <= Qt::Key_Z;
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
        // With no menu open (a highlighted title is no open menu) Alt and a letter begin
        // afresh from the first title; in an open menu Alt's letter reaches the menu itself.
        QAction *title = shortcut->isAmbiguous() && shortcut->key().count() == 1
                             ? TitleFor(shortcut->key()[0].key(), nullptr)
                             : nullptr;
        if (title != nullptr) {
            Open(title);
        }
        return title != nullptr;
    }
    auto *menu = qobject_cast<QMenu *>(watched);
    if (menu != nullptr && menu == letterMenu_ &&
        (event->type() == QEvent::Hide || event->type() == QEvent::KeyPress ||
         event->type() == QEvent::KeyRelease) &&
        AltInLetterMenu(*menu, *event)) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto *key = static_cast<const QKeyEvent *>(event);
    // The letter alone on the highlighted bar: the toolkit's own bar opens a letter of one
    // title, and nothing for a shared one unless its title is the highlighted one.
    if (watched == &bar_) {
        if (IsLetter(*key, Qt::NoModifier) && TitlesWith(key->key()) > 1) {
            Open(TitleFor(key->key(), bar_.activeAction()));
            return true;
        }
        return false;
    }
    // Alt and a letter in an open menu: the menu's own item of that letter, if it has one;
    // else the bar's next title with it.
    if (menu != nullptr && bar_.actions().contains(menu->menuAction()) &&
        IsLetter(*key, Qt::AltModifier)) {
        const QList<QAction *> items = menu->actions();
        const bool own = std::any_of(items.begin(), items.end(), [&](const QAction *item) {
            return Usable(item) && HasLetter(item, key->key());
        });
        QAction *title = own ? nullptr : TitleFor(key->key(), menu->menuAction());
        if (title != nullptr && title != menu->menuAction()) {
            letterSinceAlt_ = true;
            Open(title);
            return true;
        }
        return false;
    }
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

QAction *MenuBarLetters::TitleFor(int key, const QAction *after) const {
    const QList<QAction *> titles = bar_.actions();
    const qsizetype at = titles.indexOf(const_cast<QAction *>(after));
    const bool fromAfter = after != nullptr && HasLetter(after, key);
    for (qsizetype k = 0; k < titles.size(); ++k) {
        QAction *candidate = fromAfter ? titles[(at + 1 + k) % titles.size()] : titles[k];
        if (candidate->menu() != nullptr && Usable(candidate) && HasLetter(candidate, key)) {
            return candidate;
        }
    }
    return nullptr;
}

int MenuBarLetters::TitlesWith(int key) const {
    const QList<QAction *> titles = bar_.actions();
    return static_cast<int>(std::count_if(titles.begin(), titles.end(), [key](QAction *title) {
        return title->menu() != nullptr && Usable(title) && HasLetter(title, key);
    }));
}

bool MenuBarLetters::AltInLetterMenu(QMenu &menu, const QEvent &event) {
    if (event.type() == QEvent::Hide) {
        letterMenu_ = nullptr;
        altHeld_ = false;
        return false;
    }
    const auto &key = static_cast<const QKeyEvent &>(event);
    if (key.key() != Qt::Key_Alt || replayingAlt_) {
        return false;
    }
    if (event.type() == QEvent::KeyPress) {
        // Kept for its release: the letter that may follow goes on from this menu.
        altHeld_ = (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
        letterSinceAlt_ = false;
        return altHeld_;
    }
    if (!altHeld_) {
        return false;
    }
    altHeld_ = false;
    if (!letterSinceAlt_) {
        // Alt alone: the menu closes as the press closes it in any other menu.
        replayingAlt_ = true;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(&menu, &press);
        replayingAlt_ = false;
    }
    return false;
}

void MenuBarLetters::Open(QAction *title) {
    bar_.setActiveAction(title);
    QMenu *menu = title->menu();
    letterMenu_ = menu;
    const QList<QAction *> items = menu->actions();
    for (QAction *first : items) {
        if (Usable(first)) {
            menu->setActiveAction(first);
            break;
        }
    }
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
