// The replacement of a file through a temporary one: long paths, and what a killed save
// leaves behind.
#include "storage/fileio.h"
#include "storage/savegame.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// A path of exactly PATH_MAX - 1 bytes, the longest the system takes, in folders of our
// own under dir, with a short name: a temporary file's longer name beside it would make
// a path the system refuses.
std::string LongestPath(const TempFolder &dir) {
    const std::string name = "hra.mx";
    const std::size_t folderLength = PATH_MAX - 1 - 1 - name.size();
    std::string folder = dir.Path();
    while (folder.size() < folderLength) {
        const std::size_t left = folderLength - folder.size() - 1;
        // Never leave less than a one-letter folder for the last step.
        const std::size_t part = left > 250 ? std::min<std::size_t>(200, left - 2) : left;
        folder += "/" + std::string(part, 'd');
        EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder.size();
    }
    return folder + "/" + name;
}

TEST(ReplaceContents, APathAtTheLengthLimitTakesASaveAndLoadsIt) {
    TempFolder dir;
    const std::string path = LongestPath(dir);
    ASSERT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX - 1));
    // The system itself accepts the path.
    const int probe = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(probe, 0);
    ::close(probe);
    ASSERT_EQ(::unlink(path.c_str()), 0);

    NullDisplay display;
    WindowFlags flags;
    Game game{display, flags, RandomSource([] { return std::uint64_t{5}; })};
    game.SetSettingsPalette(DefaultPalette);
    game.NewGame();
    for (int round = 0; round < 2; ++round) { // a new file, then a replaced one
        SaveGameFile(game, path);
        Game loaded{display, flags};
        LoadGameFile(loaded, path);
        EXPECT_EQ(loaded.State().Secret, game.State().Secret);
        game.PlaceColour(2);
    }
    EXPECT_EQ(ReadBytes(path).size(), SavedGameBytes);
}

TEST(ReplaceContents, TemporaryFilesOfKilledSavesGoWithTheNextSaveIntoTheFolder) {
    TempFolder dir;
    const std::vector<std::string> stale{".morix-0123456789.tmp", ".morix-zzzzzzzzzz.tmp"};
    // A save still running in another program holds its file's lock: that one stays,
    // and so do names that are not the program's own.
    const std::vector<std::string> kept{".morix-abcdefghij.tmp", ".morix-short.tmp",
                                        ".morix-0123456789.tmp.bak", "mine.tmp",
                                        ".morix-ABCDEFGHIJ.tmp"};
    for (const auto &name : stale) {
        WriteBytes(dir / name, "left behind");
    }
    for (const auto &name : kept) {
        WriteBytes(dir / name, "not ours to remove");
    }
    const int running = ::open((dir / kept.front()).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    fileio::ReplaceContents(dir / "hra.mx", "new");

    std::vector<std::string> expected = kept;
    expected.push_back("hra.mx");
    std::vector<std::string> entries = dir.Entries();
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(ReadBytes(dir / "hra.mx"), "new");
    ::close(running);
}

TEST(ReplaceContents, KillsInTheMiddleOfSavesLeaveNoTemporaryFileBehindTheNextSave) {
    constexpr int Kills = 40;
    TempFolder dir;
    const std::string path = dir / "hra.mx";
    const std::string contents(SavedGameBytes, '\x5A');
    std::mt19937 generator(137);
    int leftBehind = 0;
    for (int n = 0; n < Kills; ++n) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (;;) {
                fileio::ReplaceContents(path, contents);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(generator() % 3000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // The file itself is always whole, old or new.
        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now.empty() || now == contents);
        leftBehind += static_cast<int>(dir.Entries().size()) - (now.empty() ? 0 : 1);
        fileio::ReplaceContents(path, contents);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"hra.mx"});
    }
    RecordProperty("temporary files left by the kills", leftBehind);
}

} // namespace
