#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of the section called name in the 64-bit little-endian ELF file at path.
// Nothing when the file cannot be read, is no such ELF file, is cut short, has no section
// of that name, or the section is larger than maxSize: the caller treats all of these alike.
std::optional<std::vector<unsigned char>>
ReadElfSection(const std::string &path, std::string_view name, std::size_t maxSize = 1u << 20);
