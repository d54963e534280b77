#include "keyboardplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include <utility>

std::optional<PlayKey> PlayKeyFor(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad's keys carry a modifier of their own; it changes nothing here.
    modifiers &= ~Qt::KeypadModifier;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        return PlayKey{PlayAction::Colour, key - Qt::Key_1 + 1};
    }
    if (key == Qt::Key_F10) {
        return shift ? std::optional(PlayKey{PlayAction::RowMenu}) : std::nullopt;
    }
    if (shift) {
        return std::nullopt;
    }
    switch (key) {
    case Qt::Key_Left:
        return PlayKey{PlayAction::MarkLeft};
    case Qt::Key_Right:
        return PlayKey{PlayAction::MarkRight};
    case Qt::Key_Home:
        return PlayKey{PlayAction::MarkFirst};
    case Qt::Key_End:
        return PlayKey{PlayAction::MarkLast};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return PlayKey{PlayAction::Score};
    case Qt::Key_Menu:
        return PlayKey{PlayAction::RowMenu};
    default:
        return std::nullopt;
    }
}

KeyboardPlay::KeyboardPlay(QWidget &window, QWidget &board, std::function<void(PlayKey)> onKey,
                           std::function<void()> onBoardPress)
    : QObject(&window), window_(window), board_(board), onKey_(std::move(onKey)),
      onBoardPress_(std::move(onBoardPress)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardPlay::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && watched == &board_) {
        onBoardPress_();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // The toolkit's own window object sees the key first, then the widget with the focus,
    // then each of its parents in turn while none takes it; a play key stops at the first.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (widget == nullptr || widget->window() != &window_) {
        return false;
    }
    // A menu open from the menu bar, the row menu, a box or a dialog takes the keys itself;
    // so does the menu bar while Alt has it in keyboard mode.
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr ||
        qobject_cast<const QMenuBar *>(widget) != nullptr) {
        return false;
    }
    const auto *key = static_cast<const QKeyEvent *>(event);
    const std::optional<PlayKey> play = PlayKeyFor(key->key(), key->modifiers());
    if (!play) {
        return false;
    }
    onKey_(*play);
    return true;
}
