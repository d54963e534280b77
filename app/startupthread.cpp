#include "app/startupthread.h"

#include <sched.h>

namespace {

void *Run(void *work) {
    (*static_cast<void (**)()>(work))();
    return nullptr;
}

} // namespace

StartUpThread::StartUpThread(void (*work)()) : work_(work) {
    if (work_ == nullptr) {
        return;
    }
    void *argument = &work_;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        // A new thread is usually queued on its creator's processor, where it would run only
        // when the GUI thread blocks and then hold it up. Any other processor the process may
        // use will do; with only one, the thread still fills the GUI thread's waits.
        cpu_set_t others;
        const int current = sched_getcpu();
        if (current >= 0 && current < CPU_SETSIZE &&
            sched_getaffinity(0, sizeof others, &others) == 0 && CPU_COUNT(&others) > 1) {
            CPU_CLR(current, &others);
            pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
        }
        running_ = pthread_create(&thread_, &attributes, Run, argument) == 0;
        pthread_attr_destroy(&attributes);
    }
    if (!running_) {
        // Wherever it may run, then; with no thread to spare at all, the toolkit does the
        // work itself when it needs it.
        running_ = pthread_create(&thread_, nullptr, Run, argument) == 0;
    }
}

StartUpThread::~StartUpThread() {
    Join();
}

void StartUpThread::Join() {
    if (running_) {
        pthread_join(thread_, nullptr);
        running_ = false;
    }
}
