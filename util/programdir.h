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

// The build of the program that a system package installs marks its folder as the
// package's, first thing in main: the package owns that folder and takes it away whole at
// its removal, so nothing of the player's may go there, whoever runs the program. Every
// other build (the build folder, an unpacked copy, a `make install`) leaves it unmarked.
void MarkProgramDirAsPackaged();
bool ProgramDirIsPackaged();

// The part of an executable path before its last "/"; the whole path when it has none.
std::string DirectoryOf(const std::string &executablePath);
