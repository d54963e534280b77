#include "settingspath.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::optional<std::string> AbsoluteVariable(const char *name) {
    const char *value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::string(value);
}

bool IsWritableFile(const std::string &path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// The real user's entry: the one who started the program, also when it runs set-uid.
std::optional<std::string> PasswordHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd *found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE &&
           buffer.size() < (std::size_t{1} << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

} // namespace

std::optional<std::string> HomeFolder() {
    if (std::optional<std::string> home = AbsoluteVariable("HOME")) {
        return home;
    }
    return PasswordHome();
}

namespace {

// A base folder by the XDG rules: the variable when it holds an absolute path (relative ones
// are to be ignored), else underHome in the player's home.
std::optional<std::string> XdgBase(const char *variable, const char *underHome) {
    if (std::optional<std::string> dir = AbsoluteVariable(variable)) {
        return dir;
    }
    if (std::optional<std::string> home = HomeFolder()) {
        return *home + (home->back() == '/' ? "" : "/") + underHome;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ConfigHome() {
    return XdgBase("XDG_CONFIG_HOME", ".config");
}

std::optional<std::string> DataHome() {
    return XdgBase("XDG_DATA_HOME", ".local/share");
}

bool IsWritableFolder(const std::string &dir) {
    const char *path = dir.empty() ? "/" : dir.c_str();
    struct stat info{};
    // Searching is needed as well as writing to make a file in a folder.
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) && ::access(path, W_OK | X_OK) == 0;
}

std::string SettingsFileIn(const std::string &programDir,
                           const std::optional<std::string> &configHome, bool packaged) {
    const std::string beside = programDir + "/morix.ini";
    if (!configHome || (!packaged && (IsWritableFolder(programDir) || IsWritableFile(beside)))) {
        return beside;
    }
    return *configHome + "/morix/morix.ini";
}
