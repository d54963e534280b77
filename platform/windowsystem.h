#pragma once

#include <QString>

// Whether the toolkit's window system leaves the program's windows where the program puts
// them and says where they are. A Wayland compositor places every window itself and never
// says where, so a position read back there is only what the program asked for; and it
// sizes a maximised window to the screen, whatever size the window must keep. The toolkit
// names its Wayland plugins "wayland", "wayland-egl" and so on.
bool WindowPlacesKnown(const QString &platformName);
// The same for the running application's window system.
bool WindowPlacesKnown();
