#pragma once

#include <thread>

// One piece of start-up work run on a thread of its own, beside the GUI thread's own start,
// and joined before what needs its result (or at the latest when this object goes).
class StartUpThread {
public:
    // work: run once on the helper thread; nullptr starts nothing.
    explicit StartUpThread(void (*work)());

    // Waits until the work is done. Later calls return at once.
    void Join();

private:
    std::jthread thread_;
};
