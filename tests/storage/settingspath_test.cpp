// Where the settings file goes. Folders closed to the player are tried in the permission
// tests of storage, which run as an unprivileged user; these cases hold for root as well.
#include "storage/settingspath.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

class Environment {
public:
    Environment() {
        for (const char *name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char *value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~Environment() {
        for (const auto &[name, value] : saved_) {
            Set(name, value);
        }
    }
    static void Set(const std::string &name, const std::optional<std::string> &value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The home that the system's user database holds for whoever runs the tests.
std::optional<std::string> DatabaseHome() {
    const passwd *entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] != '/') {
        return std::nullopt;
    }
    return std::string(entry->pw_dir);
}

TEST(ConfigHome, FollowsTheXdgRules) {
    const std::optional<std::string> database = DatabaseHome();
    ASSERT_TRUE(database) << "the user running the tests has no home in the user database";
    const std::string databaseConfig = *database + (database->back() == '/' ? "" : "/") + ".config";
    struct Case {
        std::optional<std::string> home, xdgConfigHome, expected;
    };
    const std::vector<Case> cases{
        {"/home/hrac", "/srv/conf", "/srv/conf"},
        {"/home/hrac", std::nullopt, "/home/hrac/.config"},
        {"/home/hrac", "", "/home/hrac/.config"},
        {"/home/hrac", "relative/conf", "/home/hrac/.config"}, // relative paths are ignored
        {"/home/hrac/", std::nullopt, "/home/hrac/.config"},
        {"/", std::nullopt, "/.config"},
        {std::nullopt, "/srv/conf", "/srv/conf"},
        // A session started without a usable HOME: the user database names the home.
        {std::nullopt, std::nullopt, databaseConfig},
        {"home", std::nullopt, databaseConfig},
        {"", "relative", databaseConfig},
    };
    Environment keep;
    for (const Case &c : cases) {
        Environment::Set("HOME", c.home);
        Environment::Set("XDG_CONFIG_HOME", c.xdgConfigHome);
        EXPECT_EQ(ConfigHome(), c.expected)
            << "HOME=" << c.home.value_or("(unset)")
            << " XDG_CONFIG_HOME=" << c.xdgConfigHome.value_or("(unset)");
    }
}

TEST(HomeFolder, IsHomeElseTheUserDatabases) {
    Environment keep;
    Environment::Set("HOME", "/home/hrac");
    EXPECT_EQ(HomeFolder(), "/home/hrac");
    for (const std::optional<std::string> &home :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative")}) {
        Environment::Set("HOME", home);
        EXPECT_EQ(HomeFolder(), DatabaseHome()) << "HOME=" << home.value_or("(unset)");
    }
}

TEST(SettingsFileIn, AWritableProgramFolderKeepsTheFile) {
    TempFolder dir;
    EXPECT_EQ(SettingsFileIn(dir.Path(), "/srv/conf"), dir / "morix.ini");
    WriteBytes(dir / "morix.ini", "[Paleta]\n");
    EXPECT_EQ(SettingsFileIn(dir.Path(), "/srv/conf"), dir / "morix.ini");
    EXPECT_EQ(SettingsFileIn(dir.Path(), std::nullopt), dir / "morix.ini");
}

TEST(SettingsFileIn, AFolderThatCannotTakeTheFileSendsItToTheConfigHome) {
    TempFolder dir;
    // A missing folder, and a file in the way of one: nothing can be made in either.
    WriteBytes(dir / "file", "");
    for (const std::string &programDir : {dir / "gone", dir / "file"}) {
        EXPECT_EQ(SettingsFileIn(programDir, dir / "conf"), dir / "conf/morix/morix.ini");
        // With nowhere else to go it stays where it was, and its write is refused there.
        EXPECT_EQ(SettingsFileIn(programDir, std::nullopt), programDir + "/morix.ini");
    }
    // Choosing makes nothing: the folder comes with the first write.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file"});
}

TEST(SettingsFileIn, APackagedProgramsFolderNeverKeepsTheFile) {
    // Writable, as root finds every folder, and holding a file of an earlier version.
    TempFolder dir;
    EXPECT_EQ(SettingsFileIn(dir.Path(), dir / "conf", true), dir / "conf/morix/morix.ini");
    WriteBytes(dir / "morix.ini", "[Paleta]\n");
    EXPECT_EQ(SettingsFileIn(dir.Path(), dir / "conf", true), dir / "conf/morix/morix.ini");
    // With no config home at all there is no other place to name.
    EXPECT_EQ(SettingsFileIn(dir.Path(), std::nullopt, true), dir / "morix.ini");
}

TEST(IsWritableFolder, NeedsAnExistingFolder) {
    TempFolder dir;
    WriteBytes(dir / "file", "");
    EXPECT_TRUE(IsWritableFolder(dir.Path()));
    EXPECT_FALSE(IsWritableFolder(dir / "gone"));
    EXPECT_FALSE(IsWritableFolder(dir / "file"));
}

} // namespace
