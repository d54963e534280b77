#include "settings.h"

#include "engine/game.h"
#include "inifile.h"
#include "settingspath.h"
#include "util/programdir.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

std::string SettingsFilePath() {
    return SettingsFileIn(ProgramDir(), ConfigHome(), ProgramDirIsPackaged());
}

namespace {

// The player's own settings folder is made at the first write; the program's folder never
// is. Should making it fail, the write itself fails and names the file.
std::string SettingsPathForWriting() {
    const std::string path = SettingsFilePath();
    const std::string folder = FolderOf(path);
    if (folder != ProgramDir()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
    }
    return path;
}

// Every key start-up reads, found in one pass over the file.
enum StartupKey : std::size_t { State, Left, Top, Repeats, FirstSlot };
constexpr std::array<ini::KeyName, FirstSlot + 6> StartupKeys{{
    {"Okno", "State"},
    {"Okno", "Left"},
    {"Okno", "Top"},
    {"ShodaBarev", "Ano/Ne"},
    {"Paleta", "1"},
    {"Paleta", "2"},
    {"Paleta", "3"},
    {"Paleta", "4"},
    {"Paleta", "5"},
    {"Paleta", "6"},
}};

class StartupValues {
public:
    explicit StartupValues(std::vector<std::optional<std::string>> values)
        : values_(std::move(values)) {}

    std::int32_t Integer(std::size_t key, std::int32_t defaultValue) const {
        std::int32_t value = 0;
        return values_[key] && ini::ParseInteger(*values_[key], value) ? value : defaultValue;
    }

private:
    std::vector<std::optional<std::string>> values_;
};

std::optional<WindowPlacement> PlacementFrom(const StartupValues &values) {
    const std::int32_t state = values.Integer(State, 0);
    if (state == 0) {
        return std::nullopt;
    }
    WindowPlacement placement;
    placement.Left = values.Integer(Left, 1);
    placement.Top = values.Integer(Top, 1);
    placement.Maximised = values.Integer(State, 2) == 1;
    return placement;
}

bool RepeatSettingFrom(const StartupValues &values) {
    return values.Integer(Repeats, 0) != 0;
}

Palette PaletteFrom(const StartupValues &values) {
    Palette palette{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        palette[k] = values.Integer(FirstSlot + k, DefaultPalette[k]);
    }
    return ValidPalette(palette) ? palette : DefaultPalette;
}

std::vector<IniFile::Entry> PaletteEntries(const Palette &palette) {
    std::vector<IniFile::Entry> entries;
    for (std::size_t k = 0; k < palette.size(); ++k) {
        entries.push_back({"Paleta", std::to_string(k + 1), std::to_string(palette[k])});
    }
    return entries;
}

IniFile::Entry RepeatEntry(bool allowRepeats) {
    return {"ShodaBarev", "Ano/Ne", allowRepeats ? "1" : "0"};
}

std::vector<IniFile::Entry> PlacementEntries(const ClosingWindow &window) {
    std::vector<IniFile::Entry> entries;
    if (!window.Minimised) {
        entries.push_back({"Okno", "State", window.Maximised ? "1" : "2"});
    }
    if (!window.Maximised && window.PlaceKnown) {
        entries.push_back({"Okno", "Left", std::to_string(window.Left)});
        entries.push_back({"Okno", "Top", std::to_string(window.Top)});
    }
    return entries;
}

} // namespace

StartupSettings StartupSettingsFromText(std::string_view text) {
    const StartupValues values(ini::LookupAll(text, StartupKeys));
    return {PlacementFrom(values), RepeatSettingFrom(values), PaletteFrom(values)};
}

// A file that cannot be read holds no key, as an empty one.
StartupSettings ReadStartupSettings(const std::string &path) {
    return StartupSettingsFromText(IniFile(path).Text().value_or(std::string()));
}

StartupSettings ReadStartupSettings() {
    return ReadStartupSettings(SettingsFilePath());
}

void SaveClosingSettings(const std::string &path, const ClosingSettings &settings) {
    std::vector<IniFile::Entry> entries = PaletteEntries(settings.SettingsPalette);
    entries.push_back(RepeatEntry(settings.AllowRepeats));
    for (IniFile::Entry &entry : PlacementEntries(settings.Window)) {
        entries.push_back(std::move(entry));
    }
    IniFile(path).WriteValues(entries);
}

void SaveClosingSettings(const ClosingSettings &settings) {
    SaveClosingSettings(SettingsPathForWriting(), settings);
}
