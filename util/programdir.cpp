#include "programdir.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

std::optional<std::string> &Override() {
    static std::optional<std::string> dir;
    return dir;
}

bool &Packaged() {
    static bool packaged = false;
    return packaged;
}

// The system's own record of the running executable, the link resolved.
std::optional<std::string> ExecutablePath() {
    std::error_code failed;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return std::nullopt;
    }
    return std::move(exe).string();
}

} // namespace

std::string FolderOf(const std::string &path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ProgramDir() {
    if (Override()) {
        return *Override();
    }
    // Without /proc the program still runs, with its files in the working folder.
    const std::optional<std::string> exe = ExecutablePath();
    return exe ? FolderOf(*exe) : std::string(".");
}

std::string ProgramPath() {
    return ExecutablePath().value_or(std::string());
}

void SetProgramDirOverride(std::optional<std::string> dir) {
    Override() = std::move(dir);
}

void MarkProgramDirAsPackaged() {
    Packaged() = true;
}

bool ProgramDirIsPackaged() {
    return Packaged();
}
