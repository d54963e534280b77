#pragma once

#include "playkey.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>

class QKeyEvent;
class QWidget;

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

// The keys held down at this moment, as far as the program has seen them. The toolkit has no
// query for the keyboard's state, so the set follows the presses and releases that reach any
// of the program's widgets. A key released while the window was not active never reports
// its release here, so the set is emptied whenever the window loses activation.
class HeldKeys {
public:
    void Press(int key) { down_.insert(key); }
    // A key held long enough repeats as release and press pairs; it is still down.
    void Release(int key, bool autoRepeat) {
        if (!autoRepeat) {
            down_.erase(key);
        }
    }
    bool IsDown(int key) const { return down_.contains(key); }
    bool AllDown(std::initializer_list<int> keys) const;
    void Clear() { down_.clear(); }

private:
    std::set<int> down_;
};

// The window's widgets that the keys meet: the board, the secret grid that takes the key
// chord (Ctrl held with the space bar, R and H), and the six swatches in their order.
struct PlayWidgets {
    QWidget *Window = nullptr;
    QWidget *Board = nullptr;
    QWidget *Secret = nullptr;
    std::array<QWidget *, 6> Swatches{};
};

// The keyboard's one filter: it watches every event of the application for one window and
// turns those of the keys into the window's actions, holding the keys down meanwhile. A play
// key that reaches any of the window's widgets while no menu or dialog is open goes to
// onAction and no further. Return and Enter stay with a round button that has the focus,
// which they press; the arrows with a swatch that has it, where they go round the six
// (SwatchNext, SwatchPrevious) and no further. A character reaching the secret grid with the
// whole chord held completes it (SecretChord) and goes on to the grid. The board reached
// with Tab (BoardTabbedTo) and a mouse press on it (BoardPressed) are told as they go on.
class KeyboardPlay : public QObject {
    Q_OBJECT
public:
    // Owned by the window.
    KeyboardPlay(const PlayWidgets &widgets, std::function<void(const PlayKey &)> onAction);

    // What the keyboard holds down, as the window's widgets have seen it.
    const HeldKeys &Held() const { return held_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key press: whether it stops here.
    bool KeyPress(QObject *watched, const QKeyEvent &key);
    std::optional<PlayKey> PlayKeyAt(const QWidget &widget, const QKeyEvent &key) const;
    std::optional<PlayKey> SwatchArrow(const QObject *watched, const QKeyEvent &key) const;

    PlayWidgets widgets_;
    std::function<void(const PlayKey &)> onAction_;
    HeldKeys held_;
};
