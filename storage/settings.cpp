#include "settings.h"

#include "engine/game.h"
#include "inifile.h"
#include "util/programdir.h"
#include "util/settingspath.h"

#include <filesystem>
#include <string>
#include <system_error>

std::string SettingsFilePath() {
    return SettingsFileIn(ProgramDir(), ConfigHome());
}

namespace {

IniFile SettingsFile() {
    return IniFile(SettingsFilePath());
}

// The player's own settings folder is made at the first write; the program's folder never
// is. Should making it fail, the write itself fails and names the file.
IniFile SettingsFileForWriting() {
    const std::string path = SettingsFilePath();
    const std::string folder = DirectoryOf(path);
    if (folder != ProgramDir()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
    }
    return IniFile(path);
}

std::optional<WindowPlacement> PlacementFrom(const IniFile &ini) {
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

bool RepeatSettingFrom(const IniFile &ini) {
    return ini.ReadBool("ShodaBarev", "Ano/Ne", false);
}

Palette PaletteFrom(const IniFile &ini) {
    Palette palette{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        palette[k] = ini.ReadInteger("Paleta", std::to_string(k + 1), DefaultPalette[k]);
    }
    // Checked for unique colours whatever the repeat setting says now: the player may
    // switch it later, and the palette must still yield a secret then.
    return PaletteCanDraw(palette, false) ? palette : DefaultPalette;
}

} // namespace

std::optional<WindowPlacement> LoadWindowPlacement() {
    return PlacementFrom(SettingsFile());
}

bool ReadRepeatSetting() {
    return RepeatSettingFrom(SettingsFile());
}

Palette ReadPaletteSetting() {
    return PaletteFrom(SettingsFile());
}

StartupSettings ReadStartupSettings() {
    const IniFile ini = IniFile::Snapshot(SettingsFilePath());
    return {PlacementFrom(ini), RepeatSettingFrom(ini), PaletteFrom(ini)};
}

void SavePaletteSetting(const Palette &palette) {
    IniFile ini = SettingsFileForWriting();
    for (std::size_t k = 0; k < palette.size(); ++k) {
        ini.WriteInteger("Paleta", std::to_string(k + 1), palette[k]);
    }
}

void SaveRepeatSetting(bool allowRepeats) {
    SettingsFileForWriting().WriteBool("ShodaBarev", "Ano/Ne", allowRepeats);
}

void SaveWindowPlacement(const ClosingWindow &window) {
    IniFile ini = SettingsFileForWriting();
    if (!window.Minimised) {
        ini.WriteInteger("Okno", "State", window.Maximised ? 1 : 2);
    }
    if (!window.Maximised) {
        ini.WriteInteger("Okno", "Left", window.Left);
        ini.WriteInteger("Okno", "Top", window.Top);
    }
}
