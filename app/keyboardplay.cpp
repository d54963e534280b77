#include "keyboardplay.h"

#include "controls/RoundBtn.h"
#include "platform/statictext.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// The X server's and Wayland's numbers of the top row's keys 1 and 6.
constexpr quint32 TopRowFirstPlace = 10;
constexpr quint32 TopRowSixthPlace = 15;

// What the top row's first six keys type on the Czech layout without Shift, and on the
// Slovak one where it differs; both also with Caps Lock.
constexpr std::array<std::u16string_view, 6> TopRowCharacters{u"+",  u"ěĚľĽ", u"šŠ",
                                                              u"čČ", u"řŘťŤ", u"žŽ"};

// The key chord over the secret grid: Ctrl held with the space bar, R and H. A press of any
// but Ctrl counts as a character for it even without a text: with Ctrl held the toolkit
// delivers control characters, or none at all for the space bar.
constexpr std::initializer_list<int> ChordKeys{Qt::Key_Control, Qt::Key_Space, Qt::Key_R,
                                               Qt::Key_H};

bool IsChordCharacter(int key) {
    return key != Qt::Key_Control &&
           std::find(ChordKeys.begin(), ChordKeys.end(), key) != ChordKeys.end();
}

// Only these platforms number the keys as the X server does.
bool PlatformGivesPlaces() {
    static const bool gives = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    }();
    return gives;
}

int SlotOf(const KeyStroke &stroke) {
    const int key = stroke.Key;
    const bool digit = key >= Qt::Key_1 && key <= Qt::Key_6;
    if (stroke.Modifiers & Qt::KeypadModifier) {
        return digit ? key - Qt::Key_1 + 1 : 0;
    }
    if (stroke.Place >= TopRowFirstPlace && stroke.Place <= TopRowSixthPlace) {
        return static_cast<int>(stroke.Place - TopRowFirstPlace) + 1;
    }
    if (digit) {
        return key - Qt::Key_1 + 1;
    }
    // Characters count only where the place is unknown: a known place elsewhere that types
    // one of them (the plus of a US keyboard's Shift+=, say) is no slot.
    if (stroke.Place != 0 || stroke.Text.size() != 1) {
        return 0;
    }
    const char16_t typed = stroke.Text.front().unicode();
    for (std::size_t k = 0; k < TopRowCharacters.size(); ++k) {
        if (TopRowCharacters[k].find(typed) != std::u16string_view::npos) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

} // namespace

KeyStroke StrokeOf(const QKeyEvent &event) {
    return {event.key(), event.modifiers(), event.text(),
            PlatformGivesPlaces() ? event.nativeScanCode() : 0};
}

std::optional<PlayKey> PlayKeyFor(const KeyStroke &stroke) {
    const int key = stroke.Key;
    Qt::KeyboardModifiers modifiers = stroke.Modifiers;
    if (modifiers &
        (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier)) {
        return std::nullopt;
    }
    if (const int slot = SlotOf(stroke); slot != 0) {
        return PlayKey{PlayAction::Colour, slot};
    }
    // The keypad's keys carry a modifier of their own; it changes nothing below.
    modifiers &= ~Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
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
    case Qt::Key_Up:
        return PlayKey{PlayAction::MarkUp};
    case Qt::Key_Down:
        return PlayKey{PlayAction::MarkDown};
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

bool HeldKeys::AllDown(std::initializer_list<int> keys) const {
    return std::all_of(keys.begin(), keys.end(), [this](int key) { return IsDown(key); });
}

KeyboardPlay::KeyboardPlay(const PlayWidgets &widgets,
                           std::function<void(const PlayKey &)> onAction)
    : QObject(widgets.Window), widgets_(widgets), onAction_(std::move(onAction)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardPlay::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Held from the press on, whether or not the key plays.
        const auto *key = static_cast<const QKeyEvent *>(event);
        held_.Press(key->key());
        return KeyPress(watched, *key);
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        held_.Release(key->key(), key->isAutoRepeat());
        return false;
    }
    case QEvent::WindowDeactivate:
        if (watched == widgets_.Window) {
            held_.Clear();
        }
        return false;
    case QEvent::ApplicationDeactivate:
        held_.Clear();
        return false;
    case QEvent::MouseButtonPress:
        if (watched == widgets_.Board) {
            onAction_(PlayKey{PlayAction::BoardPressed});
        }
        return false;
    case QEvent::FocusIn:
        if (watched == widgets_.Board) {
            const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                onAction_(PlayKey{PlayAction::BoardTabbedTo});
            }
        }
        return false;
    default:
        return false;
    }
}

bool KeyboardPlay::KeyPress(QObject *watched, const QKeyEvent &key) {
    // The toolkit's own window object sees the key first, then the widget with the focus,
    // then each of its parents in turn while none takes it; a play key stops at the first.
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (widget != nullptr) {
        if (const std::optional<PlayKey> play = PlayKeyAt(*widget, key)) {
            onAction_(*play);
            return true;
        }
    }
    if (const std::optional<PlayKey> step = SwatchArrow(watched, key)) {
        onAction_(*step);
        return true;
    }
    // The character goes on to the grid as it came.
    if (watched == widgets_.Secret && (!key.text().isEmpty() || IsChordCharacter(key.key())) &&
        held_.AllDown(ChordKeys)) {
        onAction_(PlayKey{PlayAction::SecretChord});
    }
    return false;
}

std::optional<PlayKey> KeyboardPlay::PlayKeyAt(const QWidget &widget, const QKeyEvent &key) const {
    if (widget.window() != widgets_.Window) {
        return std::nullopt;
    }
    // A menu open from the menu bar, the row menu, a box or a dialog takes the keys itself;
    // so does the menu bar while Alt has it in keyboard mode.
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr ||
        qobject_cast<const QMenuBar *>(&widget) != nullptr) {
        return std::nullopt;
    }
    const std::optional<PlayKey> play = PlayKeyFor(StrokeOf(key));
    if (!play) {
        return std::nullopt;
    }
    // A round button with the keyboard's focus takes Return and Enter itself: they press it.
    if (play->Action == PlayAction::Score &&
        qobject_cast<const TRoundButton *>(&widget) != nullptr) {
        return std::nullopt;
    }
    // The arrows stay with a swatch, which moves on to the next one with them, as in any group
    // of radio buttons.
    const bool arrow = play->Action == PlayAction::MarkLeft ||
                       play->Action == PlayAction::MarkRight ||
                       play->Action == PlayAction::MarkUp || play->Action == PlayAction::MarkDown;
    if (arrow && qobject_cast<const TStaticText *>(&widget) != nullptr) {
        return std::nullopt;
    }
    return play;
}

// The swatches are a group of radio buttons: on one with the keyboard, Right and Down go to
// the next and Left and Up to the one before, round the six.
std::optional<PlayKey> KeyboardPlay::SwatchArrow(const QObject *watched,
                                                 const QKeyEvent &key) const {
    const auto at = std::find(widgets_.Swatches.begin(), widgets_.Swatches.end(), watched);
    if (at == widgets_.Swatches.end() ||
        (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return std::nullopt;
    }
    PlayAction action = PlayAction::SwatchNext;
    int step = 0;
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        action = PlayAction::SwatchPrevious;
        step = -1;
        break;
    default:
        return std::nullopt;
    }
    const auto count = static_cast<int>(widgets_.Swatches.size());
    const int next = (static_cast<int>(at - widgets_.Swatches.begin()) + step + count) % count;
    return PlayKey{action, next + 1};
}
