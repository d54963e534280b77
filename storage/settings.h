#pragma once

#include "engine/colours.h"

#include <optional>
#include <string>

// The settings file: ProgramDir() + "/morix.ini" while the player can keep it there, else
// in the player's config folder (SettingsFileIn).
std::string SettingsFilePath();

// Where the window opens: nullopt means centred on the screen.
struct WindowPlacement {
    int Left = 1;
    int Top = 1;
    bool Maximised = false;
};
std::optional<WindowPlacement> LoadWindowPlacement();

bool ReadRepeatSetting();
// A palette that could not draw a secret is replaced whole by DefaultPalette.
Palette ReadPaletteSetting();

// Everything start-up takes from the settings file, from a single read of it.
struct StartupSettings {
    std::optional<WindowPlacement> Placement;
    bool AllowRepeats = false;
    Palette SettingsPalette{};
};
StartupSettings ReadStartupSettings();

// The window as it closes. Left and Top are the outer frame's (the restored frame when
// minimised).
struct ClosingWindow {
    bool Minimised = false;
    bool Maximised = false;
    int Left = 0;
    int Top = 0;
};

// Each throws ESettingsWriteError at the first refused write and stops there.
void SavePaletteSetting(const Palette &palette);
void SaveRepeatSetting(bool allowRepeats);
void SaveWindowPlacement(const ClosingWindow &window);
