#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A settings file longer than this (a real one holds a few hundred bytes) reads like an
// unreadable one, and no write replaces it.
inline constexpr std::size_t MaxIniBytes = std::size_t{1} << 20;

namespace ini {
struct KeyName {
    std::string_view section;
    std::string_view key;
};
} // namespace ini

// A private-profile (INI) file: sections and keys matched without regard to case, blanks
// around names and values ignored, every other line kept as it stands. Each call goes to
// the file afresh; writes replace the file through a new file and a rename (or, in a folder
// that takes no new file, rewrite a file the player may write in its place), each under an
// advisory lock on the file that every write of the program takes.
class IniFile {
public:
    explicit IniFile(std::string path);

    // The file's text, from one read of it: empty for a missing file, nullopt for one that
    // exists but cannot be read or is longer than MaxIniBytes. ini::LookupAll finds the keys
    // in it.
    std::optional<std::string> Text() const;

    // Throw ESettingsWriteError("Unable to write to <path>") when the system refuses, the
    // file cannot be read, is longer than MaxIniBytes, or stays locked by another program
    // for more than a second or two.
    struct Entry {
        std::string Section;
        std::string Key;
        std::string Value;
    };
    // All the entries in one read-modify-write: they all reach the file, or none does.
    void WriteValues(const std::vector<Entry> &entries);

private:
    std::string path_;
};

// Parsing and editing on a text, the part of IniFile that needs no file.
namespace ini {
// The values of all the keys in one pass over the text, nullopt for those not there.
std::vector<std::optional<std::string>> LookupAll(std::string_view text,
                                                  std::span<const KeyName> keys);
std::string WithValue(const std::string &text, const std::string &section, const std::string &key,
                      const std::string &value);
// Decimal with an optional sign, "0x"/"0X" + hex digits (longer than two characters) or
// "$" + hex digits, in 32 bits; false for anything else, leaving out as it was.
bool ParseInteger(const std::string &value, std::int32_t &out);
} // namespace ini
