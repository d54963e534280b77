#pragma once

#include <optional>
#include <string>

// The folder of the running executable (the link resolved), without a trailing "/".
// Computed afresh at every call unless an override is in force.
std::string ProgramDir();

// The running executable's own path, the link resolved, byte for byte as the system names
// it (not touched by the override); "" when the system does not say.
std::string ProgramPath();

// Points ProgramDir elsewhere (tests, a relocated program); nullopt restores the real one.
void SetProgramDirOverride(std::optional<std::string> dir);

// The part of an executable path before its last "/"; the whole path when it has none.
std::string DirectoryOf(const std::string &executablePath);
