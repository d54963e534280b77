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
    const std::optional<std::string> text = IniFile(path).Text();
    return text ? ini::LookupAll(*text, std::span(&name, 1)).front() : std::nullopt;
}
