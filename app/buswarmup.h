#pragma once

#include "app/startupthread.h"

// Opens the connection to the session bus on a thread of its own while the window is built.
// The toolkit's accessibility bridge on X asks for that connection with the first control it
// announces and waits for it on the GUI thread: with no bus running, the library's attempt to
// start one (a child process looked for along PATH) alone takes a few milliseconds. Begun here,
// the bridge finds the connection made, or waits only for the rest of the attempt. The one
// connection the process has is the same either way; nothing else changes.
class BusWarmUp : public StartUpThread {
public:
    // Starts only where the bridge will ask for the bus anyway (the X platform).
    BusWarmUp();
};
