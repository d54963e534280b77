#include "settingspath.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

std::optional<std::string> ConfigHome() {
    if (std::optional<std::string> dir = AbsoluteVariable("XDG_CONFIG_HOME")) {
        return dir;
    }
    if (std::optional<std::string> home = AbsoluteVariable("HOME")) {
        return *home + (home->back() == '/' ? "" : "/") + ".config";
    }
    return std::nullopt;
}

bool IsWritableFolder(const std::string &dir) {
    const char *path = dir.empty() ? "/" : dir.c_str();
    struct stat info {};
    // Searching is needed as well as writing to make a file in a folder.
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) && ::access(path, W_OK | X_OK) == 0;
}

std::string SettingsFileIn(const std::string &programDir,
                           const std::optional<std::string> &configHome) {
    const std::string beside = programDir + "/morix.ini";
    if (!configHome || IsWritableFolder(programDir) || IsWritableFile(beside)) {
        return beside;
    }
    return *configHome + "/morix/morix.ini";
}
