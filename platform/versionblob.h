#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's version information, as the executable carries it in its ELF section
// ".morix_version". All integers are little-endian; texts are UTF-8 without a terminator.
//
//   4 bytes   "MXVI"
//   u16       layout of what follows, 1
//   u16       0
//   4 x u16   fixed file version: major, minor, release, build
//   4 x u16   fixed product version, in the same order
//   u16       T, the number of translations
//   T x       u16 language, u16 code page
//   u16       S, the number of string tables
//   S x       u16 language, u16 code page, u16 N, then N x (u16 key length, key,
//             u16 value length, value)
//
// The values are looked up in the string table of the first translation listed. Bytes after
// the last table (the linker's padding) are ignored. The code page names the one the values
// were written for; the stored text is UTF-8 whatever it says.

inline constexpr std::string_view VersionSectionName = ".morix_version";
inline constexpr std::array<unsigned char, 4> VersionBlobMagic{'M', 'X', 'V', 'I'};
inline constexpr std::uint16_t VersionBlobLayout = 1;

using FixedVersion = std::array<std::uint16_t, 4>;

struct VersionTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;

    friend bool operator==(const VersionTranslation &, const VersionTranslation &) = default;
};

struct VersionString {
    std::string_view key;
    std::string_view value;
};

struct VersionStringTable {
    VersionTranslation translation;
    std::span<const VersionString> strings;
};

// What the build puts into the section; views only, so it can live in constant expressions.
struct VersionInfoSource {
    FixedVersion fileVersion{};
    FixedVersion productVersion{};
    std::span<const VersionTranslation> translations;
    std::span<const VersionStringTable> tables;
};

// Serialises into any sink with push(unsigned char): counting, a fixed array, a vector.
template <typename Sink>
constexpr void WriteVersionBlob(const VersionInfoSource &source, Sink &out) {
    const auto u16 = [&out](std::size_t value) {
        out.push(static_cast<unsigned char>(value & 0xFFu));
        out.push(static_cast<unsigned char>((value >> 8) & 0xFFu));
    };
    const auto text = [&](std::string_view s) {
        u16(s.size());
        for (const char c : s) {
            out.push(static_cast<unsigned char>(c));
        }
    };
    for (const unsigned char c : VersionBlobMagic) {
        out.push(c);
    }
    u16(VersionBlobLayout);
    u16(0);
    for (const std::uint16_t part : source.fileVersion) {
        u16(part);
    }
    for (const std::uint16_t part : source.productVersion) {
        u16(part);
    }
    u16(source.translations.size());
    for (const VersionTranslation &t : source.translations) {
        u16(t.language);
        u16(t.codePage);
    }
    u16(source.tables.size());
    for (const VersionStringTable &table : source.tables) {
        u16(table.translation.language);
        u16(table.translation.codePage);
        u16(table.strings.size());
        for (const VersionString &s : table.strings) {
            text(s.key);
            text(s.value);
        }
    }
}

constexpr std::size_t VersionBlobSize(const VersionInfoSource &source) {
    struct Counter {
        std::size_t size = 0;
        constexpr void push(unsigned char) { ++size; }
    } counter;
    WriteVersionBlob(source, counter);
    return counter.size;
}

// The section's bytes at compile time; Size must be VersionBlobSize(source).
template <std::size_t Size>
constexpr std::array<unsigned char, Size> EncodeVersionBlob(const VersionInfoSource &source) {
    struct Filler {
        std::array<unsigned char, Size> bytes{};
        std::size_t used = 0;
        constexpr void push(unsigned char c) { bytes[used++] = c; }
    } filler;
    WriteVersionBlob(source, filler);
    return filler.bytes;
}

std::vector<unsigned char> EncodeVersionBlob(const VersionInfoSource &source);

// The decoded section, owning its texts.
struct VersionInfoData {
    struct Table {
        VersionTranslation translation;
        std::vector<std::pair<std::string, std::string>> strings;
    };
    FixedVersion fileVersion{};
    FixedVersion productVersion{};
    std::vector<VersionTranslation> translations;
    std::vector<Table> tables;
};

// Nothing for bytes that are not a whole blob of a layout this program knows.
std::optional<VersionInfoData> DecodeVersionBlob(std::span<const unsigned char> bytes);
