#include "util/programdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DirectoryOf, CutsAtTheLastSlash) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/opt/morix/bin/morix", "/opt/morix/bin"},
        {"/morix", ""}, // the root: the settings file is then "/morix.ini"
        {"/a b/č/morix", "/a b/č"},
        {"//server/share/morix", "//server/share"},
        {"morix", "morix"},
        {"", ""},
    };
    for (const auto &[path, dir] : cases) {
        EXPECT_EQ(DirectoryOf(path), dir) << path;
    }
}

TEST(ProgramDir, IsTheFolderOfTheRunningExecutable) {
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(ProgramDir(), exe.parent_path().string());
    EXPECT_NE(ProgramDir().back(), '/');
}

TEST(ProgramPath, IsTheRunningExecutableWhateverTheOverride) {
    const std::string exe = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_EQ(ProgramPath(), exe);
    SetProgramDirOverride("/tmp/elsewhere");
    EXPECT_EQ(ProgramPath(), exe);
    SetProgramDirOverride(std::nullopt);
}

TEST(ProgramDir, AnOverrideHoldsUntilItIsLifted) {
    const std::string real = ProgramDir();
    SetProgramDirOverride("/tmp/elsewhere");
    EXPECT_EQ(ProgramDir(), "/tmp/elsewhere");
    SetProgramDirOverride(std::nullopt);
    EXPECT_EQ(ProgramDir(), real);
}

} // namespace
