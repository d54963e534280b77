#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The file operations of the saved game and the settings file. Every failure is thrown
// as the EInOutError the player would be shown; no call leaves a file open.
namespace fileio {

// At most limit bytes from the start of an existing regular file, opened for reading only.
std::string ReadHead(const std::string &path, std::size_t limit);

// Replaces the contents of path, or creates it, so that a failure at any point leaves
// the previous file as it was: the bytes go to a new file in the same folder, reach the
// disk, and only then take the place of the old one. A file that may not be written is
// refused before anything is written; a replaced file keeps its permission bits.
void ReplaceContents(const std::string &path, std::string_view contents);

// The folder part of a path as the system would resolve it ("." for a bare name).
std::string FolderOf(const std::string &path);

} // namespace fileio
