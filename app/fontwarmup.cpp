#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>

namespace {

void ReadFontConfiguration() {
    // The library keeps the configuration for the whole process; the toolkit's own call then
    // finds it loaded.
    FcInit();
}

} // namespace

FontWarmUp::FontWarmUp() : StartUpThread(ReadFontConfiguration) {}
