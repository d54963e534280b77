// The main window's keyboard handlers: the actions of the keyboard's filter (KeyboardPlay),
// the take-back key and the keys of the classic desktop beside the menus. Where the keys move
// on the board is the moves' (ApplyMove) and the mark's own (BoardMarks).
#include "controls/RoundBtn.h"
#include "keyboardplay.h"
#include "platform/drawgrid.h"
#include "platform/errorhandler.h"
#include "platform/statictext.h"
#include "zakl_okno.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

const HeldKeys &TForm1::Keys() const {
    return keyboard_->Held();
}

void TForm1::KeyboardPlayKey(const PlayKey &key) {
    switch (key.Action) {
    case PlayAction::SwatchNext:
    case PlayAction::SwatchPrevious: {
        // Picked before it takes the focus, so that a reader hears it once, as the chosen one.
        TStaticText *swatch = StaticText[static_cast<std::size_t>(key.Slot - 1)];
        swatch->Click();
        swatch->setFocus(key.Action == PlayAction::SwatchNext ? Qt::TabFocusReason
                                                              : Qt::BacktabFocusReason);
        return;
    }
    case PlayAction::SecretChord:
        DrawGrid3KeyPress();
        return;
    case PlayAction::BoardTabbedTo:
        // The board reached with Tab shows where the keys play, as the first play key does.
        marks_.MarkShown = true;
        RepaintBoard();
        return;
    case PlayAction::BoardPressed:
        HideMark();
        return;
    case PlayAction::Colour:
    case PlayAction::MarkLeft:
    case PlayAction::MarkRight:
    case PlayAction::MarkFirst:
    case PlayAction::MarkLast:
    case PlayAction::MarkUp:
    case PlayAction::MarkDown:
    case PlayAction::Score:
    case PlayAction::RowMenu:
        break;
    }
    marks_.MarkShown = true;
    TellingReader([&] {
        TakeKeyboardToBoard();
        switch (key.Action) {
        case PlayAction::Colour: {
            const auto slot = static_cast<std::size_t>(key.Slot - 1);
            Play(ColourKeyMove{slot, StaticText[slot]->Color()});
            break;
        }
        case PlayAction::Score:
            if (Button1->isEnabled()) {
                RunGuarded(prompter_, [this] { Button1Click(); });
            }
            break;
        case PlayAction::RowMenu:
            // As a right click on the marked cell: the current row's menu there, an earlier
            // row's menu with "opiš řádku" on an earlier row; on a finished game what a right
            // click on that row opens, if anything. On the board itself, nothing.
            if (const std::optional<QPoint> cell = view_.MarkCell()) {
                OpenRowMenu(cell->y() + 1, cell->x() + 1);
                // Opened from the keyboard with its first line highlighted, which names the
                // cell, as the classic desktop opens a menu from its key.
                if (PopupMenu1->isVisible()) {
                    PopupMenu1->setActiveAction(Moznaceni);
                }
            }
            break;
        case PlayAction::MarkLeft:
        case PlayAction::MarkRight:
        case PlayAction::MarkFirst:
        case PlayAction::MarkLast:
        case PlayAction::MarkUp:
        case PlayAction::MarkDown:
            Play(MarkMove{key.Action});
            break;
        case PlayAction::SwatchNext:
        case PlayAction::SwatchPrevious:
        case PlayAction::SecretChord:
        case PlayAction::BoardTabbedTo:
        case PlayAction::BoardPressed:
            break; // none of them shows the mark: taken above
        }
        RepaintBoard();
    });
}

void TForm1::HideMark() {
    if (marks_.MarkShown) {
        marks_.MarkShown = false;
        RepaintBoard();
    }
}

void TForm1::ShowMarkPlaced() {
    RepaintBoard();
    reader_->UpdateFocus();
}

void TForm1::CurrentRowBegins() {
    reader_->RowBegins();
    marks_.RowBegins(game_.State().CurrentRow);
    ShowMarkPlaced();
}

void TForm1::TellingReader(const std::function<void()> &command) {
    const bool hadKeyboard = DrawGrid1->hasFocus();
    const int told = DrawGrid1->AccessibleFocusCount();
    command();
    // A reader that heard a focus, or is about to, has heard the outcome; so has one whose
    // board came back from elsewhere, which a focus of its own tells.
    if (hadKeyboard && DrawGrid1->hasFocus() && DrawGrid1->AccessibleFocusCount() == told &&
        !DrawGrid1->AccessibleFocusPending() && QApplication::activePopupWidget() == nullptr) {
        DrawGrid1->AnnounceAccessibleFocus();
    }
}

void TForm1::KeyboardBack() {
    if (!DrawGrid1->AccessibleFocusPending()) {
        DrawGrid1->AnnounceAccessibleFocus();
    }
}

void TForm1::TakeKeyboardToBoard() {
    const QWidget *focus = QApplication::focusWidget();
    const bool inOrder = focus == Button1 || focus == Button2 ||
                         std::find(StaticText.begin(), StaticText.end(), focus) != StaticText.end();
    if (focus != nullptr && inOrder) {
        DrawGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Taking back ----

// A key of the window's own, beside the menus: the menus keep their items.
void TForm1::CreateTakeBackKey() {
    auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    key->setObjectName(QStringLiteral("TakeBackKey"));
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, Told(&TForm1::TakeBackClick));
}

// The mark goes where the next key should fill (BoardMarks::AfterTakeBack).
void TForm1::TakeBackClick() {
    Play(TakeBackMove{});
}

// ---- The keys of the classic desktop ----

void TForm1::CreateDesktopKeys() {
    // F10 puts the menu bar into its keyboard mode with the first menu's title highlighted,
    // as the classic desktop does: the arrows walk the titles, Down or Enter opens the menu.
    // A second F10 leaves the bar as Esc does, and the keyboard goes back where it was (in an
    // open menu, MenuBarLetters sees to it).
    auto *menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setObjectName(QStringLiteral("MenuBarKey"));
    menuKey->setContext(Qt::WindowShortcut);
    connect(menuKey, &QShortcut::activated, this, [this] {
        if (menuBar()->hasFocus()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menuBar(), &escape);
            return;
        }
        // The bar's own handler of its access letters opens the first menu in the keyboard
        // mode; Escape in it goes back to the title, as it does after Alt+H. Where the toolkit
        // has no handler by that name, the menu opens as a click on its title opens it.
        if (!QMetaObject::invokeMethod(menuBar(), "_q_internalShortcutActivated", Q_ARG(int, 0))) {
            menuBar()->setActiveAction(MHra->menuAction());
            return;
        }
        if (MHra->isVisible()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(MHra, &escape);
        }
    });
    // F1 is "&Obsah" of the help menu, which shows no key of its own.
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setObjectName(QStringLiteral("HelpKey"));
    helpKey->setContext(Qt::WindowShortcut);
    connect(helpKey, &QShortcut::activated, this, Guarded(&TForm1::MHelpObsahClick));
    // The menus' titles as a reader speaks them when the bar is walked; the titles drawn
    // keep their access letters.
    for (QMenu *menu : {MHra, MNastav, MHelp, PopupMenu1, Mprohod}) {
        menu->setAccessibleName(menu->title().remove(QLatin1Char('&')));
    }
}
