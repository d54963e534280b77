#pragma once

#include <QString>

class QWidget;

// Whether the toolkit's window system leaves the program's windows where the program puts
// them and says where they are. A Wayland compositor places every window itself and never
// says where, so a position read back there is only what the program asked for; and it
// sizes a maximised window to the screen, whatever size the window must keep. The toolkit
// names its Wayland plugins "wayland", "wayland-egl" and so on.
bool WindowPlacesKnown(const QString &platformName);
// The same for the running application's window system.
bool WindowPlacesKnown();

// A Wayland compositor gives a maximised window its size, and ends the program when the
// window does not take it; the toolkit's own title bar there offers maximising whatever the
// window's flags, and the compositor has keys for it as well. So there a window of one size
// keeps that size as its least and may grow, its contents staying as they are. Any other
// window, and every window on a window system that leaves the size to the program, is left
// alone. Called as a window is shown.
void LetFixedWindowGrow(QWidget &window, const QString &platformName);
// The same on the running application's window system.
void LetFixedWindowGrow(QWidget &window);
