// The keyboard's one filter on a window of its own: which action each key, focus and press
// becomes, and the keys it holds down meanwhile.
#include "app/keyboardplay.h"
#include "controls/RoundBtn.h"
#include "platform/statictext.h"
#include "tests/support/casename.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the key presses that reach a widget past the application's filters.
class ReachedKeys : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
};

// A window with a board, a secret grid, six swatches and a round button, its filter telling
// each action it makes.
class KeyboardFilter : public ::testing::Test {
protected:
    QWidget window;
    QWidget *board = new QWidget(&window);
    QWidget *secret = new QWidget(&window);
    std::array<QWidget *, 6> swatches{new TStaticText(&window), new TStaticText(&window),
                                      new TStaticText(&window), new TStaticText(&window),
                                      new TStaticText(&window), new TStaticText(&window)};
    QWidget *button = new TRoundButton(&window);
    std::vector<PlayKey> actions;
    KeyboardPlay *filter = new KeyboardPlay({&window, board, secret, swatches},
                                            [this](const PlayKey &key) { actions.push_back(key); });

    // Whether the press went on to the widget.
    bool Press(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               const QString &text = {}, bool repeat = false) {
        ReachedKeys reached;
        to->installEventFilter(&reached);
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text, repeat);
        QApplication::sendEvent(to, &event);
        to->removeEventFilter(&reached);
        return reached.count == 1;
    }
    void Release(QWidget *to, int key, bool repeat = false) {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::ControlModifier, QString(), repeat);
        QApplication::sendEvent(to, &event);
    }
    // Ctrl, the space bar and R held over the secret grid, with the characters Ctrl makes.
    void HoldCtrlSpaceR() {
        Press(secret, Qt::Key_Control, Qt::ControlModifier);
        Press(secret, Qt::Key_Space, Qt::ControlModifier);
        Press(secret, Qt::Key_R, Qt::ControlModifier, QStringLiteral("\x12"));
    }
};

enum class Target { Board, Secret, FirstSwatch, LastSwatch, Button };

struct FilterCase {
    const char *name;
    Target target;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<PlayKey> action; // and if one, the key goes no further
};
void PrintTo(const FilterCase &c, std::ostream *os) {
    *os << c.name;
}

class FilterKeys : public KeyboardFilter, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterKeys, BecomeTheirActionWhereTheyArrive) {
    const FilterCase c = GetParam();
    QWidget *to = c.target == Target::Board         ? board
                  : c.target == Target::Secret      ? secret
                  : c.target == Target::FirstSwatch ? swatches.front()
                  : c.target == Target::LastSwatch  ? swatches.back()
                                                    : button;
    const bool reached = Press(to, c.key, c.modifiers);
    EXPECT_EQ(actions, c.action ? std::vector<PlayKey>{*c.action} : std::vector<PlayKey>{});
    EXPECT_EQ(reached, !c.action.has_value()) << "a key that acts stops at the filter";
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Table, FilterKeys,
    ::testing::Values(
        FilterCase{"DigitOnTheBoard", Target::Board, Qt::Key_3, None,
                   PlayKey{PlayAction::Colour, 3}},
        FilterCase{"DigitOnTheSecret", Target::Secret, Qt::Key_6, None,
                   PlayKey{PlayAction::Colour, 6}},
        FilterCase{"DigitOnASwatch", Target::FirstSwatch, Qt::Key_2, None,
                   PlayKey{PlayAction::Colour, 2}},
        FilterCase{"DigitOnTheButton", Target::Button, Qt::Key_1, None,
                   PlayKey{PlayAction::Colour, 1}},
        FilterCase{"LeftOnTheBoard", Target::Board, Qt::Key_Left, None,
                   PlayKey{PlayAction::MarkLeft}},
        FilterCase{"HomeOnASwatch", Target::FirstSwatch, Qt::Key_Home, None,
                   PlayKey{PlayAction::MarkFirst}},
        FilterCase{"ReturnOnTheBoard", Target::Board, Qt::Key_Return, None,
                   PlayKey{PlayAction::Score}},
        FilterCase{"ReturnPressesTheButton", Target::Button, Qt::Key_Return, None, std::nullopt},
        FilterCase{"RightGoesRoundTheSwatches", Target::LastSwatch, Qt::Key_Right, None,
                   PlayKey{PlayAction::SwatchNext, 1}},
        FilterCase{"DownToTheNextSwatch", Target::FirstSwatch, Qt::Key_Down, None,
                   PlayKey{PlayAction::SwatchNext, 2}},
        FilterCase{"UpGoesRoundTheSwatches", Target::FirstSwatch, Qt::Key_Up, None,
                   PlayKey{PlayAction::SwatchPrevious, 6}},
        FilterCase{"KeypadLeftToTheSwatchBefore", Target::LastSwatch, Qt::Key_Left,
                   Qt::KeypadModifier, PlayKey{PlayAction::SwatchPrevious, 5}},
        FilterCase{"ShiftRightOnASwatch", Target::FirstSwatch, Qt::Key_Right, Qt::ShiftModifier,
                   std::nullopt},
        FilterCase{"CtrlDigit", Target::Board, Qt::Key_1, Qt::ControlModifier, std::nullopt},
        FilterCase{"ALetter", Target::Secret, Qt::Key_X, None, std::nullopt}),
    CaseName());

TEST_F(KeyboardFilter, KeysOfAnotherWindowAreNotItsOwn) {
    QWidget other;
    EXPECT_TRUE(Press(&other, Qt::Key_1));
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(filter->Held().IsDown(Qt::Key_1)) << "though held all the same";
}

TEST_F(KeyboardFilter, TheChordCompletesOverTheSecretWithEachCharacterAndGoesOn) {
    HoldCtrlSpaceR();
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(Press(secret, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08")));
    EXPECT_EQ(actions, std::vector<PlayKey>{PlayKey{PlayAction::SecretChord}});
    // A key held long enough repeats as release and press pairs; the chord stays complete.
    Release(secret, Qt::Key_H, true);
    Press(secret, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08"), true);
    EXPECT_EQ(actions.size(), 2u);
    Press(secret, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier); // no character
    EXPECT_EQ(actions.size(), 2u);
    Press(board, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(actions.size(), 2u) << "only over the secret grid";
    Release(secret, Qt::Key_R);
    Press(secret, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(actions.size(), 2u) << "R let go";
}

TEST_F(KeyboardFilter, KeysHeldAreForgottenWhenTheWindowOrTheProgramLosesActivation) {
    HoldCtrlSpaceR();
    // Another window's deactivation is not ours.
    QWidget other;
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&other, &deactivate);
    EXPECT_TRUE(filter->Held().AllDown({Qt::Key_Control, Qt::Key_Space, Qt::Key_R}));
    QApplication::sendEvent(&window, &deactivate);
    EXPECT_FALSE(filter->Held().IsDown(Qt::Key_R));
    Press(secret, Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08"));
    EXPECT_TRUE(actions.empty());

    HoldCtrlSpaceR();
    QEvent programDeactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &programDeactivate);
    EXPECT_FALSE(filter->Held().IsDown(Qt::Key_Control));
}

TEST_F(KeyboardFilter, TheBoardReachedWithTabOrPressedByTheMouseIsTold) {
    for (const Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason}) {
        QFocusEvent focus(QEvent::FocusIn, reason);
        QApplication::sendEvent(board, &focus);
    }
    QFocusEvent secretFocus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(secret, &secretFocus);
    EXPECT_EQ(actions, (std::vector<PlayKey>{PlayKey{PlayAction::BoardTabbedTo},
                                             PlayKey{PlayAction::BoardTabbedTo}}));
    actions.clear();
    for (QWidget *pressed : {board, secret}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &press);
    }
    EXPECT_EQ(actions, std::vector<PlayKey>{PlayKey{PlayAction::BoardPressed}});
}

// ---- The held keys on their own ----

TEST(HeldKeys, FollowPressesAndReleasesButNotTheReleasesOfARepeatingKey) {
    HeldKeys keys;
    keys.Press(Qt::Key_A);
    keys.Press(Qt::Key_B);
    EXPECT_TRUE(keys.AllDown({Qt::Key_A, Qt::Key_B}));
    keys.Release(Qt::Key_A, true);
    EXPECT_TRUE(keys.IsDown(Qt::Key_A));
    keys.Release(Qt::Key_A, false);
    EXPECT_FALSE(keys.IsDown(Qt::Key_A));
    EXPECT_FALSE(keys.AllDown({Qt::Key_A, Qt::Key_B}));
    EXPECT_TRUE(keys.IsDown(Qt::Key_B));
    keys.Clear();
    EXPECT_FALSE(keys.IsDown(Qt::Key_B));
}

} // namespace
