#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// What a key of keyboard play stands for.
enum class PlayAction {
    Colour,    // a click on palette slot Slot, then a left click on the marked cell
    MarkLeft,  // the mark one cell left along the current row
    MarkRight, // one cell right
    MarkFirst, // to column 1
    MarkLast,  // to column 4
    Score,     // "Ukaž úspěch"
    RowMenu,   // the row menu, as a right click on the marked cell opens it
};

struct PlayKey {
    PlayAction Action = PlayAction::Colour;
    int Slot = 0; // 1..6 for Colour, else 0

    friend bool operator==(const PlayKey &, const PlayKey &) = default;
};

// The keys of keyboard play: 1 to 6 (also on the keypad, and with Shift, which keyboards
// such as the Czech one need for the digits), Left, Right, Home, End, Return and the
// keypad's Enter, the menu key and Shift+F10. Nothing with Ctrl, Alt or Meta is one of them:
// those belong to the menus and to the secret row's key chord.
std::optional<PlayKey> PlayKeyFor(int key, Qt::KeyboardModifiers modifiers);

// Watches every event of the application for one window. A play key that reaches any of the
// window's widgets while no menu or dialog is open goes to onKey and no further; a mouse
// press on the board goes to onBoardPress and then on to the board as usual.
class KeyboardPlay : public QObject {
    Q_OBJECT
public:
    // Owned by window.
    KeyboardPlay(QWidget &window, QWidget &board, std::function<void(PlayKey)> onKey,
                 std::function<void()> onBoardPress);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window_;
    QWidget &board_;
    std::function<void(PlayKey)> onKey_;
    std::function<void()> onBoardPress_;
};
