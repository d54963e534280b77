#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

// What a key of keyboard play stands for.
enum class PlayAction {
    Colour,    // a click on palette slot Slot, then a left click on the marked cell
    MarkLeft,  // the mark one cell left along the current row
    MarkRight, // one cell right
    MarkFirst, // to column 1
    MarkLast,  // to column 4
    MarkUp,    // the mark onto the row above, up to row 1, to read the scored rows
    MarkDown,  // the row below, down to the current row (the board itself, once it is over)
    Score,     // "Ukaž úspěch"
    RowMenu,   // the row menu, as a right click on the marked cell opens it
};

struct PlayKey {
    PlayAction Action = PlayAction::Colour;
    int Slot = 0; // 1..6 for Colour, else 0

    friend bool operator==(const PlayKey &, const PlayKey &) = default;
};

// A key press as keyboard play reads it.
struct KeyStroke {
    int Key = 0; // Qt::Key
    Qt::KeyboardModifiers Modifiers;
    QString Text; // what it types
    // Where the key sits on the keyboard, as the X server and Wayland number the keys (the
    // kernel's key code plus 8: 10 to 15 for the top row's first six keys, on every layout);
    // 0 where the platform does not tell.
    quint32 Place = 0;
};

KeyStroke StrokeOf(const QKeyEvent &event);

// The keys of keyboard play. The first six keys of the top row pick slots 1 to 6 by their
// place, shifted or not, whatever the layout prints on them: on the Czech one they type
// + ě š č ř ž, and the digits only with Shift. Where the platform gives no places, those
// characters (and the Slovak ľ and ť in the same places) stand for them. The digits 1 to 6
// pick their slots wherever else they come from, the keypad's among them. Then Left, Right,
// Up, Down, Home, End (also the keypad's 4, 6, 8, 2, 7 and 1 with Num Lock off), Return and
// the keypad's Enter, the menu key and Shift+F10. Nothing with Ctrl, Alt or Meta is one of them:
// those belong to the menus and to the secret row's key chord.
std::optional<PlayKey> PlayKeyFor(const KeyStroke &stroke);

// Watches every event of the application for one window. A play key that reaches any of the
// window's widgets while no menu or dialog is open goes to onKey and no further; a mouse
// press on the board goes to onBoardPress and then on to the board as usual. Return and
// Enter stay with a round button that has the focus, which they press; the arrows with a
// swatch that has it.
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
