#include "util/programdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FolderOf, IsTheFolderThatHoldsWhatThePathNames) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/opt/morix/bin/morix", "/opt/morix/bin"},
        {"/morix", "/"}, // a name in the root
        {"/", "/"},
        {"/a b/č/morix", "/a b/č"},
        {"//server/share/morix", "//server/share"},
        {"hry/hra.mx", "hry"},
        {"morix", "."}, // a bare name is in the working folder
        {"", "."},
        {"hry/", "hry"}, // a folder's own path: the empty name it ends in
        {"/opt/morix/", "/opt/morix"},
        {std::string("a/b\xff\xfe.mx"), "a"},
    };
    for (const auto &[path, folder] : cases) {
        EXPECT_EQ(FolderOf(path), folder) << path;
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
