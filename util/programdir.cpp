#include "programdir.h"

#include <unistd.h>
#include <utility>

namespace {

std::optional<std::string> &Override() {
    static std::optional<std::string> dir;
    return dir;
}

// The system's own record of the running executable, the link resolved.
std::optional<std::string> ExecutablePath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string DirectoryOf(const std::string &executablePath) {
    const auto slash = executablePath.rfind('/');
    return slash == std::string::npos ? executablePath : executablePath.substr(0, slash);
}

std::string ProgramDir() {
    if (Override()) {
        return *Override();
    }
    // Without /proc the program still runs, with its files in the working folder.
    const std::optional<std::string> exe = ExecutablePath();
    return exe ? DirectoryOf(*exe) : std::string(".");
}

std::string ProgramPath() {
    return ExecutablePath().value_or(std::string());
}

void SetProgramDirOverride(std::optional<std::string> dir) {
    Override() = std::move(dir);
}
