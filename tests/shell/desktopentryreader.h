#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Reads desktop entries back as a strict launcher would, so that the tests check what the
// files mean rather than how they are spelt. Whatever the format does not allow gives
// nullopt.

// The keys of the [Desktop Entry] group with their raw (still escaped) values.
std::optional<std::map<std::string, std::string>>
ReadDesktopEntry(const std::filesystem::path &file);

// A string value with its escapes \s \n \t \r \\ undone; any other escape is an error.
std::optional<std::string> UnescapeDesktopString(const std::string &raw);

// The arguments an Exec value stands for: string escapes, then the quoting rules, then
// "%%" as the only field code allowed here, besides a whole argument "%f", which stays.
std::optional<std::vector<std::string>> SplitDesktopExec(const std::string &raw);

// The program an Exec value of ours runs and its arguments: SplitDesktopExec, with a shell
// that is told to become its first argument seen through to that program.
std::optional<std::vector<std::string>> ProgramRunBy(const std::string &raw);
