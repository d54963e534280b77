#pragma once

#include "app/startupthread.h"

// Reads the system's font configuration on a thread of its own while the toolkit opens the
// display. The first text the window measures needs that configuration; read only then, on
// the one GUI thread, it would hold up the first window by a few milliseconds.
class FontWarmUp : public StartUpThread {
public:
    FontWarmUp();
};
