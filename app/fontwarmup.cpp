#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

TFontWarmUp::TFontWarmUp() {
    try {
        // The library keeps the configuration for the whole process; the toolkit's own
        // call then finds it loaded.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: the toolkit reads the configuration when it needs it.
    }
}

TFontWarmUp::~TFontWarmUp() {
    Join();
}

void TFontWarmUp::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
