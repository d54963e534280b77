#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds a small 64-bit little-endian ELF file with the given sections, laid out as a linker
// would: header, section contents, section-name table, section headers at the end.
struct ElfImage {
    std::vector<unsigned char> bytes;
    std::uint64_t sectionTableOffset = 0;
};

inline void PutLittleEndian(std::vector<unsigned char> &bytes, std::size_t at, std::uint64_t value,
                            int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

inline ElfImage
BuildElf(const std::vector<std::pair<std::string, std::vector<unsigned char>>> &sections) {
    ElfImage image;
    std::vector<unsigned char> &out = image.bytes;
    out.assign(64, 0);
    const unsigned char ident[] = {0x7F, 'E', 'L', 'F', 2, 1, 1};
    std::copy(std::begin(ident), std::end(ident), out.begin());
    PutLittleEndian(out, 16, 2, 2);    // an executable
    PutLittleEndian(out, 18, 0x3E, 2); // x86-64
    PutLittleEndian(out, 20, 1, 4);
    PutLittleEndian(out, 52, 64, 2);

    struct Placed {
        std::uint32_t name;
        std::uint64_t offset, size;
    };
    std::vector<unsigned char> names{0};
    std::vector<Placed> placed;
    const auto addName = [&names](const std::string &name) {
        const auto at = static_cast<std::uint32_t>(names.size());
        names.insert(names.end(), name.begin(), name.end());
        names.push_back(0);
        return at;
    };
    for (const auto &[name, contents] : sections) {
        placed.push_back({addName(name), out.size(), contents.size()});
        out.insert(out.end(), contents.begin(), contents.end());
    }
    placed.push_back({addName(".shstrtab"), out.size(), 0});
    out.insert(out.end(), names.begin(), names.end());
    placed.back().size = names.size();

    while (out.size() % 8 != 0) {
        out.push_back(0);
    }
    image.sectionTableOffset = out.size();
    out.resize(out.size() + 64 * (placed.size() + 1), 0); // section 0 stays all zero
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const std::size_t at = image.sectionTableOffset + 64 * (i + 1);
        const bool nameTable = i + 1 == placed.size();
        PutLittleEndian(out, at, placed[i].name, 4);
        PutLittleEndian(out, at + 4, nameTable ? 3 : 1, 4); // SHT_STRTAB or SHT_PROGBITS
        PutLittleEndian(out, at + 24, placed[i].offset, 8);
        PutLittleEndian(out, at + 32, placed[i].size, 8);
    }
    PutLittleEndian(out, 40, image.sectionTableOffset, 8);
    PutLittleEndian(out, 58, 64, 2);
    PutLittleEndian(out, 60, placed.size() + 1, 2);
    PutLittleEndian(out, 62, placed.size(), 2);
    return image;
}
