// The replacement of a file through a temporary one: the order of its calls, long paths,
// and what a killed save leaves behind.
#include "storage/errors.h"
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
#include <filesystem>
#include <functional>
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

// Each call of a replacement, named by what it was made on: "the new file" is the one that
// bears the target's name afterwards, "the folder" the target's folder. Whatever else the
// test wants done at a lock it does in Locking.
class RecordingCalls : public fileio::FileCalls {
public:
    struct Call {
        std::string what;
        ino_t inode = 0;
        std::string detail; // the names of a rename
    };
    std::vector<Call> calls;
    std::function<void(ino_t)> Locking = [](ino_t) {};

    int Lock(int fd, int operation) override {
        Record("lock", fd);
        Locking(calls.back().inode);
        return FileCalls::Lock(fd, operation);
    }
    ssize_t Write(int fd, const void *data, std::size_t size, off_t offset) override {
        Record("write", fd);
        return FileCalls::Write(fd, data, size, offset);
    }
    int Sync(int fd) override {
        Record("sync", fd);
        return FileCalls::Sync(fd);
    }
    int Close(int fd) override {
        Record("close", fd);
        return FileCalls::Close(fd);
    }
    int Rename(int folder, const char *from, const char *to) override {
        Record("rename", folder);
        calls.back().detail = std::string(from) + " -> " + to;
        return FileCalls::Rename(folder, from, to);
    }

    // The calls as "write the new file", "sync the folder" and so on.
    std::vector<std::string> Named(const std::string &target) const {
        struct stat file{};
        struct stat folder{};
        EXPECT_EQ(::stat(target.c_str(), &file), 0);
        EXPECT_EQ(::stat(std::filesystem::path(target).parent_path().c_str(), &folder), 0);
        std::vector<std::string> named;
        for (const Call &call : calls) {
            if (call.what == "rename") {
                named.push_back("rename " + call.detail);
                continue;
            }
            const char *on = call.inode == file.st_ino     ? "the new file"
                             : call.inode == folder.st_ino ? "the folder"
                                                           : "another file";
            named.push_back(call.what + " " + on);
        }
        return named;
    }

private:
    void Record(const char *what, int fd) {
        struct stat st{};
        EXPECT_EQ(::fstat(fd, &st), 0) << what;
        calls.push_back({what, st.st_ino, {}});
    }
};

// The bytes are on the disk before they take the old file's place, and the rename is on
// the disk before the save counts as done: a crash at any point leaves the old file or the
// new one, whole.
TEST(ReplaceContents, WritesFlushesClosesRenamesAndThenFlushesTheFolder) {
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "a new file");
        TempFolder dir;
        const std::string path = dir / "hra.mx";
        if (earlier) {
            WriteBytes(path, "old");
        }
        RecordingCalls recording;
        fileio::ReplaceContents(path, std::string(SavedGameBytes, 'x'), recording);
        ASSERT_EQ(recording.calls.size(), 6u);
        const std::string temporary = recording.calls[4].detail.substr(0, 21);
        EXPECT_TRUE(temporary.starts_with(".morix-") && temporary.ends_with(".tmp")) << temporary;
        EXPECT_EQ(recording.Named(path), (std::vector<std::string>{
                                             "lock the new file",
                                             "write the new file",
                                             "sync the new file",
                                             "close the new file",
                                             "rename " + temporary + " -> hra.mx",
                                             "sync the folder",
                                         }));
        EXPECT_EQ(ReadBytes(path), std::string(SavedGameBytes, 'x'));
    }
}

// A stale file's name may pass to another file between the look at it and its removal:
// another save, still running and holding its lock, whose new file took the name, or a link
// that someone put there. Whatever bears the name then is left alone.
TEST(ReplaceContents, AStaleTemporaryFileReplacedUnderItsNameIsLeftAlone) {
    const std::string stale = ".morix-0123456789.tmp";
    int running = -1; // the other save's file, locked as a save holds it
    struct Case {
        const char *what;
        std::function<void(const TempFolder &)> replace;
        std::function<bool(const TempFolder &)> stillThere;
    };
    const Case cases[] = {
        {"by another save's file",
         [&](const TempFolder &dir) {
             WriteBytes(dir / "other", "another save's");
             running = ::open((dir / "other").c_str(), O_RDWR | O_CLOEXEC);
             ASSERT_GE(running, 0);
             ASSERT_EQ(::flock(running, LOCK_EX), 0);
             ASSERT_EQ(::rename((dir / "other").c_str(), (dir / stale).c_str()), 0);
         },
         [&](const TempFolder &dir) { return ReadBytes(dir / stale) == "another save's"; }},
        {"by a symbolic link",
         [&](const TempFolder &dir) {
             ASSERT_EQ(::unlink((dir / stale).c_str()), 0);
             ASSERT_EQ(::symlink("hra.mx", (dir / stale).c_str()), 0);
         },
         [&](const TempFolder &dir) {
             struct stat st{};
             return ::lstat((dir / stale).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        WriteBytes(dir / stale, "left behind");
        struct stat st{};
        ASSERT_EQ(::stat((dir / stale).c_str(), &st), 0);
        RecordingCalls recording;
        bool replaced = false;
        // The stale file is open and about to be locked when its name passes on.
        recording.Locking = [&](ino_t inode) {
            if (inode == st.st_ino && !replaced) {
                replaced = true;
                c.replace(dir);
            }
        };
        fileio::ReplaceContents(dir / "hra.mx", "new", recording);
        EXPECT_TRUE(replaced);
        EXPECT_TRUE(c.stillThere(dir));
        EXPECT_EQ(ReadBytes(dir / "hra.mx"), "new");
        if (running >= 0) {
            ::close(running);
            running = -1;
        }
    }
}

// A pipe in the file's place is no file of ours, even while someone reads it: the write is
// refused as access denied before anything is written, and the pipe stays a pipe.
TEST(ReplaceContents, APipeInTheFilesPlaceIsRefusedAndStays) {
    TempFolder dir;
    const std::string path = dir / "hra.mx";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    try {
        fileio::ReplaceContents(path, "new");
        ADD_FAILURE() << "written";
    } catch (const EInOutError &error) {
        EXPECT_EQ(error.ErrorCode, ErrorAccessDenied);
    }
    ::close(reader);
    struct stat st{};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"hra.mx"});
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
