#pragma once

#include <QString>

class QWidget;

// What the window system does with the program's windows, as the main window takes it: the
// running application's, or one that a test sets.
struct WindowSystem {
    // Windows stay where the program puts them, and the system says where they are; the
    // close then stores the window's place. A Wayland compositor places every window itself
    // and never says where, so a place read back there is only what the program asked for:
    // the close keeps the stored one.
    bool placesKnown = true;
    // A stored maximised state may be asked for at the start. A Wayland compositor sizes a
    // maximised window to the screen and ends the program when the window keeps its one
    // size: there the window opens normal, and the close keeps the stored state.
    bool maximiseAsked = true;

    bool operator==(const WindowSystem &) const = default;
};

// The rules of the toolkit's platform of that name. The toolkit names its Wayland plugins
// "wayland", "wayland-egl" and so on.
WindowSystem WindowSystemOf(const QString &platformName);
// The rules of the running application's window system.
WindowSystem RunningWindowSystem();

// A Wayland compositor gives a maximised window its size, and ends the program when the
// window does not take it; the toolkit's own title bar there offers maximising whatever the
// window's flags, and the compositor has keys for it as well. So there a window of one size
// keeps that size as its least and may grow, its contents staying as they are. Any other
// window, and every window on a window system that leaves the size to the program, is left
// alone. Called as a window is shown.
void LetFixedWindowGrow(QWidget &window, const QString &platformName);
// The same on the running application's window system.
void LetFixedWindowGrow(QWidget &window);
