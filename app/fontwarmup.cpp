#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <sched.h>

namespace {

void *ReadFontConfiguration(void *) {
    // The library keeps the configuration for the whole process; the toolkit's own call then
    // finds it loaded.
    FcInit();
    return nullptr;
}

} // namespace

FontWarmUp::FontWarmUp() {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        return;
    }
    // A new thread is usually queued on its creator's processor, where it would run only when
    // the GUI thread blocks and then hold it up. Any other processor the process may use will
    // do; with only one, the thread still fills the GUI thread's waits.
    cpu_set_t others;
    const int current = sched_getcpu();
    if (current >= 0 && current < CPU_SETSIZE &&
        sched_getaffinity(0, sizeof others, &others) == 0 && CPU_COUNT(&others) > 1) {
        CPU_CLR(current, &others);
        pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    }
    running_ = pthread_create(&thread_, &attributes, ReadFontConfiguration, nullptr) == 0;
    pthread_attr_destroy(&attributes);
    if (!running_) {
        // Wherever it may run, then; with no thread to spare at all, the toolkit reads the
        // configuration when it needs it.
        running_ = pthread_create(&thread_, nullptr, ReadFontConfiguration, nullptr) == 0;
    }
}

FontWarmUp::~FontWarmUp() {
    Join();
}

void FontWarmUp::Join() {
    if (running_) {
        pthread_join(thread_, nullptr);
        running_ = false;
    }
}
