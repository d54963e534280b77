#include "settings.h"

#include "engine/game.h"
#include "inifile.h"
#include "util/programdir.h"

#include <string>

namespace {

IniFile SettingsFile() {
    return IniFile(SettingsFilePath());
}

} // namespace

std::string SettingsFilePath() {
    return ProgramDir() + "/morix.ini";
}

std::optional<WindowPlacement> LoadWindowPlacement() {
    const IniFile ini = SettingsFile();
    const std::int32_t state = ini.ReadInteger("Okno", "State", 0);
    if (state == 0) {
        return std::nullopt;
    }
    WindowPlacement placement;
    placement.Left = ini.ReadInteger("Okno", "Left", 1);
    placement.Top = ini.ReadInteger("Okno", "Top", 1);
    placement.Maximised = ini.ReadInteger("Okno", "State", 2) == 1;
    return placement;
}

bool ReadRepeatSetting() {
    return SettingsFile().ReadBool("ShodaBarev", "Ano/Ne", false);
}

Palette ReadPaletteSetting() {
    const IniFile ini = SettingsFile();
    Palette palette{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        palette[k] = ini.ReadInteger("Paleta", std::to_string(k + 1), DefaultPalette[k]);
    }
    // Checked for unique colours whatever the repeat setting says now: the player may
    // switch it later, and the palette must still yield a secret then.
    return PaletteCanDraw(palette, false) ? palette : DefaultPalette;
}

void SavePaletteSetting(const Palette &palette) {
    IniFile ini = SettingsFile();
    for (std::size_t k = 0; k < palette.size(); ++k) {
        ini.WriteInteger("Paleta", std::to_string(k + 1), palette[k]);
    }
}

void SaveRepeatSetting(bool allowRepeats) {
    SettingsFile().WriteBool("ShodaBarev", "Ano/Ne", allowRepeats);
}

void SaveWindowPlacement(const ClosingWindow &window) {
    IniFile ini = SettingsFile();
    if (!window.Minimised) {
        ini.WriteInteger("Okno", "State", window.Maximised ? 1 : 2);
    }
    if (!window.Maximised) {
        ini.WriteInteger("Okno", "Left", window.Left);
        ini.WriteInteger("Okno", "Top", window.Top);
    }
}
