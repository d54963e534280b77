#pragma once

#include <optional>
#include <string>

// The folder of the running executable (the link resolved), without a trailing "/" but
// for the root itself.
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

// The folder that holds what a path names, as the system resolves it: the part before the
// last "/", "/" for a name in the root, "." for a bare name. A path that ends in "/" names
// a folder by an empty last name, which that folder holds.
std::string FolderOf(const std::string &path);
