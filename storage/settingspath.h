#pragma once

#include <optional>
#include <string>

// The player's home: $HOME when it holds an absolute path, else the home folder that the
// password database gives the real user (a session started without HOME); nullopt when
// neither names one.
std::optional<std::string> HomeFolder();

// The player's folder for settings by the XDG rules: $XDG_CONFIG_HOME when it holds an
// absolute path, else <HomeFolder>/.config; nullopt when neither gives an absolute folder.
std::optional<std::string> ConfigHome();

// The player's folder for data files by the same rules: $XDG_DATA_HOME, else
// <HomeFolder>/.local/share.
std::optional<std::string> DataHome();

// True when the player may make and replace files in dir.
bool IsWritableFolder(const std::string &dir);

// Where morix.ini is kept. Beside the program while it can be kept there: the program's
// folder is writable, or the file is already there and writable. Otherwise
// <configHome>/morix/morix.ini; without a config home it stays beside the program. A
// packaged program's folder (ProgramDirIsPackaged) never keeps it while there is a config
// home, even where root could write there.
std::string SettingsFileIn(const std::string &programDir,
                           const std::optional<std::string> &configHome, bool packaged = false);
