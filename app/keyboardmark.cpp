// Keyboard play on the main window: the mark, the keys that move it and place colours, the
// take-back key and the keys of the classic desktop beside the menus.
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

void TForm1::KeyboardPlayKey(const PlayKey &key) {
    marks_.MarkShown = true;
    TellingReader([&] {
        TakeKeyboardToBoard();
        const int current = game_.State().CurrentRow;
        switch (key.Action) {
        case PlayAction::Colour:
            // The colour goes to the current row, and the mark with it.
            PriradBarvu(*StaticText[static_cast<std::size_t>(key.Slot - 1)]);
            if (game_.CurrentRowOpen()) {
                marks_.MarkRow = current;
                Play(PlaceMove{marks_.MarkColumn});
                // Where the mark stays, the cell it is on tells the colour itself.
                if (marks_.MarkColumn < BoardColumns) {
                    reader_->TellPlaced(marks_.MarkColumn);
                }
                PlaceMark(marks_.MarkColumn + 1);
            }
            break;
        case PlayAction::MarkLeft:
            PlaceMarkAt(marks_.MarkRow, marks_.MarkColumn - 1);
            break;
        case PlayAction::MarkRight:
            PlaceMarkAt(marks_.MarkRow, marks_.MarkColumn + 1);
            break;
        case PlayAction::MarkUp:
            PlaceMarkAt(marks_.MarkRow - 1, marks_.MarkColumn);
            break;
        case PlayAction::MarkDown:
            PlaceMarkAt(marks_.MarkRow + 1, marks_.MarkColumn);
            break;
        case PlayAction::MarkFirst:
            PlaceMarkAt(marks_.MarkRow, 1);
            break;
        case PlayAction::MarkLast:
            PlaceMarkAt(marks_.MarkRow, BoardColumns);
            break;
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

void TForm1::PlaceMark(int column) {
    PlaceMarkAt(game_.State().CurrentRow, column);
}

// Every move of the mark comes through here, kept within the rows reached so far and the
// row's four cells; the reader's focus goes with it. Once all ten rows are scored the
// current row's place is row 11, where the mark stands for the board itself.
void TForm1::PlaceMarkAt(int row, int column) {
    const int current = std::clamp(game_.State().CurrentRow, 1, BoardRows + 1);
    marks_.MarkRow = std::clamp(row, 1, current);
    marks_.MarkColumn = std::clamp(column, 1, BoardColumns);
    RepaintBoard();
    reader_->UpdateFocus();
}

// Each new current row is worked from its first column: after a new game, a load and a
// scored row.
void TForm1::CurrentRowBegins() {
    reader_->RowBegins();
    PlaceMark(1);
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

// The next key fills the cell that was given back: the one a placing wrote, else the row's
// first empty cell; a full row keeps the mark where it is. The mark comes back to the
// current row.
void TForm1::TakeBackClick() {
    const std::optional<TakenBack> taken = Play(TakeBackMove{});
    if (!taken) {
        return;
    }
    if (taken->PlacedColumn != 0) {
        PlaceMark(taken->PlacedColumn);
        return;
    }
    const BoardRow &row = game_.State().Board[game_.State().CurrentRow];
    const auto empty = std::find(row.begin(), row.end(), EmptyCell);
    PlaceMark(empty != row.end() ? static_cast<int>(empty - row.begin()) + 1 : marks_.MarkColumn);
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
