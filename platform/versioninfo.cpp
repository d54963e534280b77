#include "versioninfo.h"

#include "elfsection.h"

#include <algorithm>

namespace {

std::string FormatVersion(const FixedVersion &version) {
    std::string text;
    for (const std::uint16_t part : version) {
        if (!text.empty()) {
            text += '.';
        }
        text += std::to_string(part);
    }
    return text;
}

} // namespace

void TVersionInfoResource::SetFilename(const std::string &filename) {
    data_.reset();
    if (const auto bytes = ReadElfSection(filename, VersionSectionName)) {
        data_ = DecodeVersionBlob(*bytes);
    }
}

std::string TVersionInfoResource::Value(std::string_view key) const {
    if (!data_ || data_->translations.empty()) {
        return {};
    }
    const VersionTranslation wanted = data_->translations.front();
    const auto table =
        std::find_if(data_->tables.begin(), data_->tables.end(),
                     [&](const VersionInfoData::Table &t) { return t.translation == wanted; });
    if (table == data_->tables.end()) {
        return {};
    }
    const auto entry = std::find_if(table->strings.begin(), table->strings.end(),
                                    [&](const auto &s) { return s.first == key; });
    return entry == table->strings.end() ? std::string{} : entry->second;
}

std::string TVersionInfoResource::FixedFileVersion() const {
    return data_ ? FormatVersion(data_->fileVersion) : std::string{};
}
