#include "elfsection.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <limits>

namespace {

constexpr std::size_t ElfHeaderSize = 64;
constexpr std::size_t SectionHeaderSize = 64;
constexpr unsigned char ElfClass64 = 2;
constexpr unsigned char ElfDataLittleEndian = 1;
constexpr std::uint32_t SectionNoBits = 8;           // SHT_NOBITS: occupies no bytes in the file
constexpr std::uint16_t SectionIndexEscape = 0xFFFF; // SHN_XINDEX
// Section names live in the string table; a longer table than this is no table we want.
constexpr std::uint64_t MaxNameTableSize = 16u << 20;

std::uint64_t LittleEndian(const unsigned char *p, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8) | p[i - 1];
    }
    return value;
}

struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

// Every read is checked against the file's length first, so a header that points
// elsewhere can only make the lookup fail.
class ElfFile {
public:
    explicit ElfFile(const std::string &path) : in_(path, std::ios::binary) {
        if (in_) {
            in_.seekg(0, std::ios::end);
            const auto end = in_.tellg();
            if (end > 0) {
                size_ = static_cast<std::uint64_t>(end);
            }
        }
    }

    std::uint64_t Size() const { return size_; }

    bool Read(std::uint64_t offset, std::uint64_t count, unsigned char *into) {
        if (offset > size_ || count > size_ - offset) {
            return false;
        }
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char *>(into), static_cast<std::streamsize>(count));
        return static_cast<std::uint64_t>(in_.gcount()) == count;
    }

    std::optional<std::vector<unsigned char>> ReadBytes(std::uint64_t offset, std::uint64_t count) {
        if (offset > size_ || count > size_ - offset) {
            return std::nullopt;
        }
        std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
        if (count > 0 && !Read(offset, count, bytes.data())) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

std::optional<SectionHeader> ReadSectionHeader(ElfFile &file, std::uint64_t tableOffset,
                                               std::uint64_t entrySize, std::uint64_t index) {
    if (index > (std::numeric_limits<std::uint64_t>::max() - tableOffset) / entrySize) {
        return std::nullopt;
    }
    std::array<unsigned char, SectionHeaderSize> raw{};
    if (!file.Read(tableOffset + index * entrySize, raw.size(), raw.data())) {
        return std::nullopt;
    }
    SectionHeader header;
    header.name = static_cast<std::uint32_t>(LittleEndian(&raw[0], 4));
    header.type = static_cast<std::uint32_t>(LittleEndian(&raw[4], 4));
    header.offset = LittleEndian(&raw[24], 8);
    header.size = LittleEndian(&raw[32], 8);
    header.link = static_cast<std::uint32_t>(LittleEndian(&raw[40], 4));
    return header;
}

bool NameMatches(const std::vector<unsigned char> &names, std::uint32_t at, std::string_view name) {
    if (at >= names.size() || names.size() - at <= name.size()) {
        return false; // the name and its terminating zero must both fit
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (names[at + i] != static_cast<unsigned char>(name[i])) {
            return false;
        }
    }
    return names[at + name.size()] == 0;
}

} // namespace

std::optional<std::vector<unsigned char>>
ReadElfSection(const std::string &path, std::string_view name, std::size_t maxSize) {
    ElfFile file(path);
    std::array<unsigned char, ElfHeaderSize> header{};
    if (!file.Read(0, header.size(), header.data())) {
        return std::nullopt;
    }
    if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F' ||
        header[4] != ElfClass64 || header[5] != ElfDataLittleEndian) {
        return std::nullopt;
    }
    const std::uint64_t tableOffset = LittleEndian(&header[40], 8);
    const std::uint64_t entrySize = LittleEndian(&header[58], 2);
    std::uint64_t count = LittleEndian(&header[60], 2);
    std::uint64_t namesIndex = LittleEndian(&header[62], 2);
    if (tableOffset == 0 || entrySize < SectionHeaderSize) {
        return std::nullopt;
    }

    // Files with very many sections keep the true count and name-table index in section 0.
    const auto first = ReadSectionHeader(file, tableOffset, entrySize, 0);
    if (!first) {
        return std::nullopt;
    }
    if (count == 0) {
        count = first->size;
    }
    if (namesIndex == SectionIndexEscape) {
        namesIndex = first->link;
    }
    if (tableOffset > file.Size() || count > (file.Size() - tableOffset) / entrySize ||
        namesIndex >= count) {
        return std::nullopt;
    }

    const auto namesHeader = ReadSectionHeader(file, tableOffset, entrySize, namesIndex);
    if (!namesHeader || namesHeader->type == SectionNoBits ||
        namesHeader->size > MaxNameTableSize) {
        return std::nullopt;
    }
    const auto names = file.ReadBytes(namesHeader->offset, namesHeader->size);
    if (!names) {
        return std::nullopt;
    }

    for (std::uint64_t i = 1; i < count; ++i) {
        const auto section = ReadSectionHeader(file, tableOffset, entrySize, i);
        if (!section) {
            return std::nullopt;
        }
        if (!NameMatches(*names, section->name, name)) {
            continue;
        }
        if (section->type == SectionNoBits || section->size > maxSize) {
            return std::nullopt;
        }
        return file.ReadBytes(section->offset, section->size);
    }
    return std::nullopt;
}
