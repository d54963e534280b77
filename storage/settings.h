#pragma once

#include "engine/colours.h"

#include <optional>
#include <string>
#include <string_view>

// The settings file: ProgramDir() + "/morix.ini" while the player can keep it there, else
// in the player's config folder (SettingsFileIn).
std::string SettingsFilePath();

// Where the window opens: nullopt means centred on the screen.
struct WindowPlacement {
    int Left = 1;
    int Top = 1;
    bool Maximised = false;
};

// Everything start-up takes from the settings file, from a single read of it and one pass
// over its text. A file that cannot be read, or is longer than MaxIniBytes, gives these
// defaults. A palette outside the game's rule (ValidPalette) is replaced whole by
// DefaultPalette.
struct StartupSettings {
    std::optional<WindowPlacement> Placement;
    bool AllowRepeats = false;
    Palette SettingsPalette = DefaultPalette;
};
StartupSettings ReadStartupSettings();
StartupSettings ReadStartupSettings(const std::string &path);
// The same from the text of a settings file.
StartupSettings StartupSettingsFromText(std::string_view text);

// The window as it closes. Left and Top are the outer frame's (the restored frame when
// minimised). A window system that keeps the window's place to itself (a Wayland
// compositor) leaves PlaceKnown false, and Left and Top stay in the file as they are.
struct ClosingWindow {
    bool Minimised = false;
    bool Maximised = false;
    int Left = 0;
    int Top = 0;
    bool PlaceKnown = true;
};

// Everything a close writes, in one read-modify-write under the settings file's lock, all
// or none: closes of several copies of the program take turns, and the file holds the
// complete set of the last. Throws ESettingsWriteError when the file is not written. A
// minimised window writes no State, a maximised one no position.
struct ClosingSettings {
    Palette SettingsPalette = DefaultPalette;
    bool AllowRepeats = false;
    ClosingWindow Window;
};
void SaveClosingSettings(const ClosingSettings &settings);
void SaveClosingSettings(const std::string &path, const ClosingSettings &settings);
