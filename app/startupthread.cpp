#include "app/startupthread.h"

#include <pthread.h>
#include <sched.h>

#include <system_error>

StartUpThread::StartUpThread(void (*work)()) {
    if (work == nullptr) {
        return;
    }
    try {
        thread_ = std::jthread(work);
    } catch (const std::system_error &) {
        // With no thread to spare, the toolkit does the work itself when it needs it.
        return;
    }
    // A new thread is usually queued on its creator's processor, where it would run only
    // when the GUI thread blocks and then hold it up. Any other processor the process may
    // use will do; with only one, the thread still fills the GUI thread's waits. The GUI
    // thread runs on after the creation, so the helper has seldom started when it moves.
    cpu_set_t others;
    const int current = sched_getcpu();
    if (current >= 0 && current < CPU_SETSIZE &&
        sched_getaffinity(0, sizeof others, &others) == 0 && CPU_COUNT(&others) > 1) {
        CPU_CLR(current, &others);
        pthread_setaffinity_np(thread_.native_handle(), sizeof others, &others);
    }
}

void StartUpThread::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
