#pragma once

#include "versionblob.h"

#include <optional>
#include <string>
#include <string_view>

// The version information of an executable file, read from its ".morix_version" section.
// A file without it (or one that cannot be read) gives empty texts throughout.
class TVersionInfoResource {
public:
    TVersionInfoResource() = default;
    explicit TVersionInfoResource(const std::string &filename) { SetFilename(filename); }

    // Reads the file's information anew.
    void SetFilename(const std::string &filename);

    bool HasVersionInfo() const { return data_.has_value(); }

    // The value of key in the string table of the first translation the file lists.
    std::string Value(std::string_view key) const;
    std::string ProductName() const { return Value("ProductName"); }
    std::string FileDescription() const { return Value("FileDescription"); }
    std::string CompanyName() const { return Value("CompanyName"); }
    std::string LegalCopyright() const { return Value("LegalCopyright"); }

    // The fixed numbers as "major.minor.release.build", whatever the FileVersion text says.
    std::string FixedFileVersion() const;

private:
    std::optional<VersionInfoData> data_;
};
