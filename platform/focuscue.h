#pragma once

#include <QFocusEvent>
#include <QWidget>

// Whether one of the program's own controls shows that it has the keyboard, as the classic
// desktop shows it: once a key has brought the focus there (Tab, Shift+Tab, an access key,
// or the arrow keys of the control's owner, which move the focus as Tab does), until the
// mouse presses on the control or the focus moves on to another control. A window that
// gives the focus away to another window or to a menu only for a while has the cue back
// with it. With the mouse alone no control ever shows it, and every window looks as it
// always did.
class KeyboardFocusCue {
public:
    bool Shown(const QWidget &control) const { return keyed_ && control.hasFocus(); }

    // From the control's focusInEvent, after the toolkit's own handling.
    void FocusIn(const QWidget &control, const QFocusEvent &event) {
        // A dialog being shown tells its first control of a Tab that never was; that
        // control does not have the focus yet.
        const Qt::FocusReason reason = event.reason();
        if (control.hasFocus() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason)) {
            keyed_ = true;
        }
    }
    // From the control's focusOutEvent.
    void FocusOut(const QFocusEvent &event) {
        if (event.reason() != Qt::ActiveWindowFocusReason &&
            event.reason() != Qt::PopupFocusReason) {
            keyed_ = false;
        }
    }
    // A press of the mouse on the control; true when the cue was shown and now is not.
    bool MousePressed() {
        const bool was = keyed_;
        keyed_ = false;
        return was;
    }

private:
    bool keyed_ = false;
};
