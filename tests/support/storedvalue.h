#pragma once

#include "storage/inifile.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the settings file at path holds for one key, found as start-up finds its keys;
// nullopt when the key is missing or the file unreadable.
inline std::optional<std::string> StoredValue(const std::string &path, std::string_view section,
                                              std::string_view key) {
    const ini::KeyName name{section, key};
    return IniFile(path).ReadValues(std::span(&name, 1)).front();
}
