#pragma once

#include "platform/windowsystem.h"
#include "storage/settings.h"

#include <QMargins>
#include <QPoint>

#include <optional>

class QEvent;
class QWidget;

// Where the main window opens and what its close stores of its place, under the rules of the
// window system it runs on.
class WindowPlacing {
public:
    explicit WindowPlacing(const WindowSystem &windowSystem) : windowSystem_(windowSystem) {}

    // PlaceWindow: the window at the stored corner of its frame, or centred with none, and
    // maximised when the settings ask for it and the window can change its size.
    void Place(QWidget &window, const std::optional<WindowPlacement> &placement);
    // Every event of the window, once the window has handled it: the frame the window manager
    // puts around the window is counted in once it is known.
    void Seen(QWidget &window, const QEvent &event);
    // The window's place as its close stores it.
    ClosingWindow Closing(const QWidget &window) const;

private:
    void Apply(QWidget &window);

    const WindowSystem windowSystem_;
    // The place asked for at start-up (a stored corner of the frame, or none for centred),
    // kept until the window manager's frame has been counted in.
    struct Placing {
        std::optional<QPoint> corner;
        QMargins frame;
    };
    std::optional<Placing> placing_;
    // The settings asked for a maximised window that the window, of one size, cannot be.
    bool keepsStoredMaximised_ = false;
};
