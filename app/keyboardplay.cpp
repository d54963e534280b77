#include "keyboardplay.h"

#include "controls/RoundBtn.h"
#include "platform/statictext.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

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
    const std::optional<PlayKey> play = PlayKeyFor(StrokeOf(*key));
    if (!play) {
        return false;
    }
    // A round button with the keyboard's focus takes Return and Enter itself: they press it.
    if (play->Action == PlayAction::Score &&
        qobject_cast<const TRoundButton *>(widget) != nullptr) {
        return false;
    }
    // The arrows stay with a swatch, which moves on to the next one with them, as in any group
    // of radio buttons.
    const bool arrow = play->Action == PlayAction::MarkLeft ||
                       play->Action == PlayAction::MarkRight ||
                       play->Action == PlayAction::MarkUp || play->Action == PlayAction::MarkDown;
    if (arrow && qobject_cast<const TStaticText *>(widget) != nullptr) {
        return false;
    }
    onKey_(*play);
    return true;
}
