#pragma once

#include "storage/settings.h"

// What copy n of the program writes at its close: every key tells the copies apart.
inline ClosingSettings ClosingSetOf(int n) {
    ClosingSettings settings;
    settings.SettingsPalette = {n + 1, n + 2, n + 3, n + 4, n + 5, n + 6};
    settings.AllowRepeats = n % 2 == 0;
    settings.Window = {false, false, 30 + n, 40 + n};
    return settings;
}
