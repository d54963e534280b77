#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A private-profile (INI) file: sections and keys matched without regard to case, blanks
// around names and values ignored, every other line kept as it stands. Each call goes to
// the file afresh; writes replace the file through a new file and a rename.
class IniFile {
public:
    explicit IniFile(std::string path);
    // Reads the file once; the reads of the object it returns answer from that text, so a
    // caller that needs many keys at once goes to the disk a single time. Writes still go
    // to the file.
    static IniFile Snapshot(std::string path);

    const std::string &FileName() const { return path_; }

    std::string ReadString(const std::string &section, const std::string &key,
                           const std::string &defaultValue) const;
    // Decimal with an optional sign, "0x"/"0X" + hex digits (longer than two characters)
    // or "$" + hex digits; anything else gives the default.
    std::int32_t ReadInteger(const std::string &section, const std::string &key,
                             std::int32_t defaultValue) const;
    bool ReadBool(const std::string &section, const std::string &key, bool defaultValue) const;

    // Throw ESettingsWriteError("Unable to write to <path>") when the system refuses.
    void WriteString(const std::string &section, const std::string &key, const std::string &value);
    void WriteInteger(const std::string &section, const std::string &key, std::int32_t value);
    void WriteBool(const std::string &section, const std::string &key, bool value);

private:
    // The file's text, or nullopt for a file that exists but cannot be read.
    std::optional<std::string> Text() const;

    std::string path_;
    bool held_ = false;
    std::optional<std::string> heldText_;
};

// Parsing and editing on a text, the part of IniFile that needs no file.
namespace ini {
std::string Lookup(const std::string &text, const std::string &section, const std::string &key,
                   bool &found);
std::string WithValue(const std::string &text, const std::string &section, const std::string &key,
                      const std::string &value);
bool ParseInteger(const std::string &value, std::int32_t &out);
} // namespace ini
