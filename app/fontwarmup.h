#pragma once

#include <pthread.h>

// Reads the system's font configuration on a thread of its own while the toolkit opens the
// display. The first text the window measures needs that configuration; read only then, on
// the one GUI thread, it would hold up the first window by a few milliseconds.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits until the configuration is read. Later calls return at once.
    void Join();

private:
    pthread_t thread_{};
    bool running_ = false;
};
