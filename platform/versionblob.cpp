#include "versionblob.h"

#include <algorithm>

namespace {

// Walks the bytes and turns every overrun into a failure instead of a read past the end.
class BlobReader {
public:
    explicit BlobReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::optional<std::uint16_t> U16() {
        if (bytes_.size() - pos_ < 2) {
            return std::nullopt;
        }
        const auto value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return value;
    }

    std::optional<std::string> Text() {
        const auto length = U16();
        if (!length || bytes_.size() - pos_ < *length) {
            return std::nullopt;
        }
        std::string text(reinterpret_cast<const char *>(bytes_.data() + pos_), *length);
        pos_ += *length;
        return text;
    }

    bool Expect(std::span<const unsigned char> expected) {
        if (bytes_.size() - pos_ < expected.size() ||
            !std::equal(expected.begin(), expected.end(), bytes_.begin() + pos_)) {
            return false;
        }
        pos_ += expected.size();
        return true;
    }

    std::optional<FixedVersion> Version() {
        FixedVersion version{};
        for (std::uint16_t &part : version) {
            const auto value = U16();
            if (!value) {
                return std::nullopt;
            }
            part = *value;
        }
        return version;
    }

    std::optional<VersionTranslation> Translation() {
        const auto language = U16();
        const auto codePage = U16();
        if (!language || !codePage) {
            return std::nullopt;
        }
        return VersionTranslation{*language, *codePage};
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t pos_ = 0;
};

} // namespace

std::vector<unsigned char> EncodeVersionBlob(const VersionInfoSource &source) {
    struct Appender {
        std::vector<unsigned char> bytes;
        void push(unsigned char c) { bytes.push_back(c); }
    } appender;
    appender.bytes.reserve(VersionBlobSize(source));
    WriteVersionBlob(source, appender);
    return std::move(appender.bytes);
}

std::optional<VersionInfoData> DecodeVersionBlob(std::span<const unsigned char> bytes) {
    BlobReader in(bytes);
    if (!in.Expect(VersionBlobMagic)) {
        return std::nullopt;
    }
    const auto layout = in.U16();
    const auto reserved = in.U16();
    if (!layout || *layout != VersionBlobLayout || !reserved) {
        return std::nullopt;
    }
    VersionInfoData data;
    const auto fileVersion = in.Version();
    const auto productVersion = in.Version();
    if (!fileVersion || !productVersion) {
        return std::nullopt;
    }
    data.fileVersion = *fileVersion;
    data.productVersion = *productVersion;

    const auto translationCount = in.U16();
    if (!translationCount) {
        return std::nullopt;
    }
    for (std::uint16_t i = 0; i < *translationCount; ++i) {
        const auto translation = in.Translation();
        if (!translation) {
            return std::nullopt;
        }
        data.translations.push_back(*translation);
    }

    const auto tableCount = in.U16();
    if (!tableCount) {
        return std::nullopt;
    }
    for (std::uint16_t i = 0; i < *tableCount; ++i) {
        VersionInfoData::Table table;
        const auto translation = in.Translation();
        const auto stringCount = in.U16();
        if (!translation || !stringCount) {
            return std::nullopt;
        }
        table.translation = *translation;
        for (std::uint16_t k = 0; k < *stringCount; ++k) {
            auto key = in.Text();
            auto value = in.Text();
            if (!key || !value) {
                return std::nullopt;
            }
            table.strings.emplace_back(std::move(*key), std::move(*value));
        }
        data.tables.push_back(std::move(table));
    }
    return data;
}
