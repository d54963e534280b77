// Permission bits stop nothing for root, so these cases run the storage probe under the
// unprivileged user "nobody" (or directly, when the tests do not run as root).
#include "storage/inifile.h"
#include "storage/savegame.h"
#include "tests/support/gamebytes.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A probe started with its output on a pipe.
struct RunningProbe {
    pid_t pid = -1;
    int output = -1;
};

RunningProbe StartCapturing(const std::vector<std::string> &argv) {
    std::vector<char *> args;
    for (const std::string &a : argv) {
        args.push_back(const_cast<char *>(a.c_str()));
    }
    args.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    return {child, fds[0]};
}

// What the probe printed, without its line end.
std::string FinishCapturing(const RunningProbe &probe) {
    if (probe.pid < 0) {
        return "pipe failed";
    }
    std::string out;
    char buffer[256];
    ssize_t n;
    while ((n = read(probe.output, buffer, sizeof buffer)) > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(probe.output);
    int status = 0;
    waitpid(probe.pid, &status, 0);
    while (!out.empty() && out.back() == '\n') {
        out.pop_back();
    }
    return out;
}

std::string RunCapturing(const std::vector<std::string> &argv) {
    return FinishCapturing(StartCapturing(argv));
}

std::string ExampleGame() {
    GameState state = EmptyGameState();
    state.CurrentRow = 4;
    return GameFileBytes(state, false);
}

// Where the folders that the probe works in go. Root's temporary folder may lie where nobody
// cannot go (TMPDIR under /root); then /tmp, which every user enters.
std::filesystem::path ReachableTemporaryFolder() {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    if (geteuid() != 0) {
        return temp;
    }
    for (std::filesystem::path folder = temp;; folder = folder.parent_path()) {
        struct stat st{};
        if (stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) {
            return "/tmp";
        }
        if (folder == folder.parent_path()) {
            return temp;
        }
    }
}

class Unprivileged : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() == 0) {
            const passwd *user = getpwnam("nobody");
            const group *grp = getgrnam("nogroup");
            if (user == nullptr || grp == nullptr) {
                GTEST_SKIP() << "no user nobody or group nogroup to drop to";
            }
            uid_ = user->pw_uid;
            gid_ = grp->gr_gid;
            prefix_ = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        }
        ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);
        // A copy of the probe beside them: the build folder may lie where nobody cannot go,
        // a clone in /root for one.
        probe_ = dir_ / "storage_probe";
        std::error_code copied;
        std::filesystem::copy_file(MORIX_STORAGE_PROBE, probe_, copied);
        ASSERT_FALSE(copied) << "copying " << MORIX_STORAGE_PROBE << ": " << copied.message();
        ASSERT_EQ(chmod(probe_.c_str(), 0755), 0);
        const std::string hello = Probe("hello", "");
        if (hello != "hello") {
            GTEST_SKIP() << "cannot run " << probe_
                         << " as an unprivileged user (setpriv missing, or a folder on the way "
                            "to "
                         << dir_.Path() << " is closed to nobody): " << hello;
        }
        mine_ = dir_ / "mine";
        ASSERT_EQ(mkdir(mine_.c_str(), 0755), 0);
        GiveAway(mine_);
        config_ = dir_ / "config";
        ASSERT_EQ(mkdir(config_.c_str(), 0755), 0);
        GiveAway(config_);
    }

    // copy: whose set a close writes.
    std::vector<std::string> ProbeCommand(const std::string &command, const std::string &argument,
                                          int copy = 0) const {
        std::vector<std::string> argv = prefix_;
        argv.insert(argv.end(), {"env", "XDG_CONFIG_HOME=" + config_});
        argv.push_back(probe_);
        argv.push_back(command);
        argv.push_back(argument);
        argv.push_back(std::to_string(copy));
        return argv;
    }
    std::string Probe(const std::string &command, const std::string &argument, int copy = 0) const {
        return RunCapturing(ProbeCommand(command, argument, copy));
    }

    // Makes path belong to the user the probe runs as.
    void GiveAway(const std::string &path) const {
        if (geteuid() == 0) {
            ASSERT_EQ(chown(path.c_str(), uid_, gid_), 0);
        }
    }

    void MakeFile(const std::string &path, const std::string &bytes, mode_t mode) const {
        WriteBytes(path, bytes);
        GiveAway(path);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }

    std::vector<std::string> EntriesOf(const std::string &folder) const {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    TempFolder dir_{ReachableTemporaryFolder()};
    std::string probe_;
    std::string mine_;
    std::string config_;
    std::vector<std::string> prefix_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

TEST_F(Unprivileged, AReadOnlyGameFileLoads) {
    MakeFile(mine_ + "/ro.mx", ExampleGame(), 0444);
    EXPECT_EQ(Probe("load", mine_ + "/ro.mx"), "ok row 4");
}

TEST_F(Unprivileged, AnUnreadableGameFileIsAccessDenied) {
    MakeFile(mine_ + "/closed.mx", ExampleGame(), 0000);
    EXPECT_EQ(Probe("load", mine_ + "/closed.mx"), "error 5 File access denied");
}

TEST_F(Unprivileged, AReadOnlyTargetIsRefusedBeforeAnythingIsWritten) {
    MakeFile(mine_ + "/ro.mx", "old", 0444);
    EXPECT_EQ(Probe("save", mine_ + "/ro.mx"), "error 5 File access denied");
    EXPECT_EQ(ReadBytes(mine_ + "/ro.mx"), "old");
    EXPECT_EQ(EntriesOf(mine_), std::vector<std::string>{"ro.mx"});
}

TEST_F(Unprivileged, AReadOnlyFolderTakesNoSavedGame) {
    const std::string locked = mine_ + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    MakeFile(locked + "/old.mx", "old", 0644);
    GiveAway(locked);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_EQ(Probe("save", locked + "/new.mx"), "error 5 File access denied");
    // Even a writable file there: replacing it needs a new file beside it.
    EXPECT_EQ(Probe("save", locked + "/old.mx"), "error 5 File access denied");
    EXPECT_EQ(ReadBytes(locked + "/old.mx"), "old");
    EXPECT_EQ(EntriesOf(locked), std::vector<std::string>{"old.mx"});
}

TEST_F(Unprivileged, AWritableFolderTakesASavedGame) {
    EXPECT_EQ(Probe("save", mine_ + "/hra.mx"), "ok");
    EXPECT_EQ(ReadBytes(mine_ + "/hra.mx").size(), SavedGameBytes);
}

TEST_F(Unprivileged, AReadOnlySettingsFileRefusesTheWriteAndStaysAsItWas) {
    const std::string ini = mine_ + "/morix.ini";
    MakeFile(ini, "[Paleta]\n1=7\n", 0444);
    EXPECT_EQ(Probe("close", mine_), "refused Unable to write to " + ini);
    EXPECT_EQ(ReadBytes(ini), "[Paleta]\n1=7\n");
    EXPECT_EQ(EntriesOf(mine_), std::vector<std::string>{"morix.ini"});
}

TEST_F(Unprivileged, TheSettingsStayBesideTheProgramWhereverThePlayerCanKeepThemThere) {
    struct Case {
        const char *what;
        mode_t folder;
        std::optional<mode_t> file; // morix.ini already there, with these bits
        bool beside;
    };
    const std::vector<Case> cases{
        {"writable folder", 0755, std::nullopt, true},
        {"writable folder, read-only file", 0755, 0444, true},
        {"read-only folder, writable file", 0555, 0644, true},
        {"read-only folder", 0555, std::nullopt, false},
        {"read-only folder, read-only file", 0555, 0444, false},
        {"folder closed to the player", 0000, std::nullopt, false},
    };
    for (const Case &c : cases) {
        const std::string folder = mine_ + "/" + std::to_string(&c - cases.data());
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        if (c.file) {
            MakeFile(folder + "/morix.ini", "[Paleta]\n", *c.file);
        }
        GiveAway(folder);
        ASSERT_EQ(chmod(folder.c_str(), c.folder), 0);
        EXPECT_EQ(Probe("settings-path", folder),
                  c.beside ? folder + "/morix.ini" : config_ + "/morix/morix.ini")
            << c.what;
    }
}

TEST_F(Unprivileged, AReadOnlyProgramFolderKeepsTheSettingsInTheConfigFolder) {
    ASSERT_EQ(chmod(mine_.c_str(), 0555), 0);
    EXPECT_EQ(Probe("close", mine_), "ok");
    EXPECT_TRUE(EntriesOf(mine_).empty());
    EXPECT_EQ(ReadBytes(config_ + "/morix/morix.ini"),
              "[Paleta]\n1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n[ShodaBarev]\nAno/Ne=1\n"
              "[Okno]\nState=2\nLeft=30\nTop=40\n");
    EXPECT_EQ(Probe("read-settings", mine_), "ok 1 2 3 4 5 6 repeats");
}

TEST_F(Unprivileged, AReadOnlyProgramFolderAndConfigFolderRefuseTheSettings) {
    ASSERT_EQ(chmod(mine_.c_str(), 0555), 0);
    ASSERT_EQ(chmod(config_.c_str(), 0555), 0);
    EXPECT_EQ(Probe("close", mine_), "refused Unable to write to " + config_ + "/morix/morix.ini");
    EXPECT_TRUE(EntriesOf(mine_).empty());
    EXPECT_TRUE(EntriesOf(config_).empty());
}

TEST_F(Unprivileged, ASettingsFileThatCannotBeReadIsNotOverwritten) {
    const std::string ini = mine_ + "/morix.ini";
    MakeFile(ini, "[Mine]\nkeep=1\n", 0200);
    EXPECT_EQ(Probe("close", mine_), "refused Unable to write to " + ini);
    // Only root reads a file of mode 0200: open it again to see what is left.
    ASSERT_EQ(chmod(ini.c_str(), 0600), 0);
    EXPECT_EQ(ReadBytes(ini), "[Mine]\nkeep=1\n");
}

TEST_F(Unprivileged, ASettingsFileThatCannotBeReadGivesTheDefaults) {
    MakeFile(mine_ + "/morix.ini",
             "[Paleta]\n1=2\n2=4\n3=6\n4=8\n5=9\n6=11\n[ShodaBarev]\nAno/Ne=1\n", 0000);
    EXPECT_EQ(Probe("read-settings", mine_), "ok 10 1 3 13 12 16 unique");
}

TEST_F(Unprivileged, AWritableProgramFolderTakesTheSettings) {
    EXPECT_EQ(Probe("close", mine_), "ok");
    EXPECT_EQ(Probe("read-settings", mine_), "ok 1 2 3 4 5 6 repeats");
}

// A settings file with every key a close writes, after lines of the player's own and with
// Windows line ends; values[0..5] the palette, then Ano/Ne, State, Left and Top.
std::string SettingsFileWith(const std::array<std::string, 10> &values) {
    std::string text = "; by hand\r\n[Mine]\r\nkeep=yes\r\n[Paleta]\r\n";
    for (std::size_t k = 0; k < 6; ++k) {
        text += std::to_string(k + 1) + "=" + values[k] + "\r\n";
    }
    return text + "[ShodaBarev]\r\nAno/Ne=" + values[6] + "\r\n[Okno]\r\nState=" + values[7] +
           "\r\nLeft=" + values[8] + "\r\nTop=" + values[9] + "\r\n";
}

// That file as the close of probe copy n leaves it.
std::string SettingsFileOfCopy(int n) {
    const auto num = [](int v) { return std::to_string(v); };
    return SettingsFileWith({num(n + 1), num(n + 2), num(n + 3), num(n + 4), num(n + 5), num(n + 6),
                             n % 2 == 0 ? "1" : "0", "2", num(30 + n), num(40 + n)});
}

struct stat StatOf(const std::string &path) {
    struct stat st{};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return st;
}

// A folder of the player's that the player may no longer write, as an installed program's.
class ReadOnlyProgramFolder : public Unprivileged {
protected:
    void SetUp() override {
        Unprivileged::SetUp();
        if (IsSkipped()) {
            return;
        }
        folder_ = mine_ + "/hra";
        ini_ = folder_ + "/morix.ini";
        ASSERT_EQ(mkdir(folder_.c_str(), 0755), 0);
        GiveAway(folder_);
    }
    void CloseFolder() const { ASSERT_EQ(chmod(folder_.c_str(), 0555), 0); }

    std::string folder_;
    std::string ini_;
};

TEST_F(ReadOnlyProgramFolder, AWritableSettingsFileThereIsRewrittenInPlace) {
    struct Case {
        const char *what;
        std::string before;
        std::string after;
    };
    const std::string longValue = "0x7FFFFFFF" + std::string(40, ' ');
    const std::vector<Case> cases{
        {"a file that shrinks",
         SettingsFileWith({longValue, longValue, longValue, longValue, longValue, longValue,
                           longValue, longValue, longValue, longValue}),
         SettingsFileOfCopy(0)},
        {"a file that grows", "[Mine]\nkeep=yes\n",
         "[Mine]\nkeep=yes\n[Paleta]\n1=1\n2=2\n3=3\n4=4\n5=5\n6=6\n[ShodaBarev]\nAno/Ne=1\n"
         "[Okno]\nState=2\nLeft=30\nTop=40\n"},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
        MakeFile(ini_, c.before, 0640);
        CloseFolder();
        const struct stat before = StatOf(ini_);
        EXPECT_EQ(Probe("close", folder_), "ok") << c.what;
        EXPECT_EQ(ReadBytes(ini_), c.after) << c.what;
        const struct stat after = StatOf(ini_);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
        EXPECT_EQ(EntriesOf(folder_), std::vector<std::string>{"morix.ini"}) << c.what;
        EXPECT_TRUE(EntriesOf(config_).empty()) << c.what;
        EXPECT_EQ(Probe("read-settings", folder_), "ok 1 2 3 4 5 6 repeats") << c.what;
    }
}

TEST_F(ReadOnlyProgramFolder, RefusesEverySettingsFileItRefusedBefore) {
    struct Case {
        const char *what;
        std::string bytes;
        mode_t mode;
    };
    const std::vector<Case> cases{
        {"read-only", SettingsFileOfCopy(5), 0444},
        {"write-only, so unreadable", SettingsFileOfCopy(5), 0200},
        {"longer than any settings file", std::string(MaxIniBytes + 1, ';'), 0644},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
        MakeFile(ini_, c.bytes, c.mode);
        CloseFolder();
        EXPECT_EQ(Probe("close-to", ini_), "refused Unable to write to " + ini_) << c.what;
        ASSERT_EQ(chmod(ini_.c_str(), 0644), 0);
        EXPECT_EQ(ReadBytes(ini_), c.bytes) << c.what;
        EXPECT_EQ(EntriesOf(folder_), std::vector<std::string>{"morix.ini"}) << c.what;
    }
    // Nor does a pipe of that name take the settings.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    ASSERT_EQ(unlink(ini_.c_str()), 0);
    ASSERT_EQ(mkfifo(ini_.c_str(), 0666), 0);
    GiveAway(ini_);
    CloseFolder();
    EXPECT_EQ(Probe("close-to", ini_), "refused Unable to write to " + ini_);
    EXPECT_TRUE(S_ISFIFO(StatOf(ini_).st_mode));
}

TEST_F(ReadOnlyProgramFolder, ClosesThatRewriteInPlaceTakeTurnsAndTheFileHoldsOneCompleteSet) {
    constexpr int Copies = 6;
    constexpr int Rounds = 10;
    MakeFile(ini_, SettingsFileOfCopy(Copies), 0644);
    CloseFolder();
    const ino_t inode = StatOf(ini_).st_ino;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<RunningProbe> running;
        for (int n = 0; n < Copies; ++n) {
            running.push_back(StartCapturing(ProbeCommand("close-to", ini_, n)));
        }
        for (int n = 0; n < Copies; ++n) {
            EXPECT_EQ(FinishCapturing(running[n]), "ok") << "copy " << n;
        }
        const std::string text = ReadBytes(ini_);
        int whose = -1;
        for (int n = 0; n < Copies; ++n) {
            whose = text == SettingsFileOfCopy(n) ? n : whose;
        }
        EXPECT_GE(whose, 0) << "round " << round << " left:\n" << text;
    }
    EXPECT_EQ(StatOf(ini_).st_ino, inode);
    EXPECT_EQ(EntriesOf(folder_), std::vector<std::string>{"morix.ini"});
}

// What a rewrite in place killed between its write and its cut leaves: the new text over
// the old one, filled up with blanks to the old length.
std::string InterruptedRewrite(const std::string &before, const std::string &written) {
    if (written.size() >= before.size()) {
        return written;
    }
    return written + std::string(before.size() - written.size() - 1, ' ') + "\n";
}

TEST_F(ReadOnlyProgramFolder, TheBlanksOfAnInterruptedRewriteAreNotKept) {
    // A longer set, then the shorter one of copy 1, killed before its cut.
    const std::string longer = SettingsFileOfCopy(100);
    const std::string padded = InterruptedRewrite(longer, SettingsFileOfCopy(1));
    ASSERT_GT(padded.size(), SettingsFileOfCopy(1).size());
    // Once, and after several interruptions.
    for (const std::string &before : {padded, padded + "   \n\n  \n"}) {
        ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
        MakeFile(ini_, before, 0644);
        CloseFolder();
        EXPECT_EQ(Probe("close-to", ini_, 1), "ok");
        EXPECT_EQ(ReadBytes(ini_), SettingsFileOfCopy(1));
    }
}

TEST_F(ReadOnlyProgramFolder, InterruptedRewritesNeverMakeTheFileGrow) {
    MakeFile(ini_, SettingsFileOfCopy(100), 0644);
    CloseFolder();
    const std::size_t largest = SettingsFileOfCopy(100).size();
    // Closes of a longer and a shorter set in turn, each killed before its cut.
    for (int round = 0; round < 20; ++round) {
        const std::string before = ReadBytes(ini_);
        const int copy = round % 2 == 0 ? 1 : 100;
        ASSERT_EQ(Probe("close-to", ini_, copy), "ok");
        WriteBytes(ini_, InterruptedRewrite(before, ReadBytes(ini_)));
        EXPECT_LE(ReadBytes(ini_).size(), largest) << "round " << round;
    }
    EXPECT_EQ(Probe("close-to", ini_, 1), "ok");
    EXPECT_EQ(ReadBytes(ini_), SettingsFileOfCopy(1));
}

TEST_F(ReadOnlyProgramFolder, ALockHeldTooLongFailsTheInPlaceCloseLikeARefusedWrite) {
    const std::string before = SettingsFileOfCopy(4);
    MakeFile(ini_, before, 0644);
    CloseFolder();
    const int holder = open(ini_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_EQ(Probe("close-to", ini_, 1), "refused Unable to write to " + ini_);
    close(holder);
    EXPECT_EQ(ReadBytes(ini_), before);
    EXPECT_EQ(Probe("close-to", ini_, 1), "ok");
    EXPECT_EQ(ReadBytes(ini_), SettingsFileOfCopy(1));
}

} // namespace
