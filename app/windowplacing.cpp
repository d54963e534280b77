#include "windowplacing.h"

#include "platform/screenplace.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

// A stored corner that would leave part of the window off every screen (stored at another
// scale, or for a screen that is gone) gives way to the nearest place where the window is
// whole on the screen; the settings keep it until the window closes.
void WindowPlacing::Place(QWidget &window, const std::optional<WindowPlacement> &placement) {
    window.adjustSize();
    placing_ = Placing{};
    if (placement) {
        placing_->corner = QPoint(placement->Left, placement->Top);
    }
    Apply(window);
    if (placement && placement->Maximised) {
        if (!HasOneSize(window)) {
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
        } else {
            // A window of one size is offered no maximise, so a maximised one could not be
            // put back: an X11 window manager would keep it over the whole screen with no
            // button or menu to restore it, a Wayland compositor would give it the screen's
            // size. The window opens normal, and the close writes the stored state back.
            keepsStoredMaximised_ = true;
        }
    }
}

// The frame counts as nothing until the window manager has put one around the window.
void WindowPlacing::Apply(QWidget &window) {
    // Whatever the settings file held: a corner out of every screen's range is centred.
    window.move(
        PlacedOnScreens(placing_->corner, window.size().grownBy(placing_->frame), ScreenAreas()));
}

void WindowPlacing::Seen(QWidget &window, const QEvent &event) {
    if (placing_ && window.isVisible() && window.windowHandle() != nullptr &&
        (event.type() == QEvent::Move || event.type() == QEvent::Show ||
         event.type() == QEvent::WindowActivate)) {
        const QMargins frame = window.windowHandle()->frameMargins();
        if (!frame.isNull() && frame != placing_->frame) {
            placing_->frame = frame;
            // A maximised window keeps the stored corner for when it is restored.
            if (!window.isMaximized()) {
                Apply(window);
            }
            // Once framed the window is the player's to move.
            placing_.reset();
        }
    }
}

ClosingWindow WindowPlacing::Closing(const QWidget &window) const {
    ClosingWindow closing;
    closing.Minimised = window.isMinimized();
    closing.Maximised = window.isMaximized() || keepsStoredMaximised_;
    // The outer frame's corner; a minimised window keeps the place it is restored to. Where
    // the window system never says where the window is, the stored place stays.
    closing.Left = window.pos().x();
    closing.Top = window.pos().y();
    closing.PlaceKnown = windowSystem_.placesKnown;
    return closing;
}
