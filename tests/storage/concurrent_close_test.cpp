// Several copies of the program closing at the same moment, each a process of its own.
#include "storage/errors.h"
#include "storage/inifile.h"
#include "storage/settings.h"
#include "tests/support/closingsets.h"
#include "tests/support/storedvalue.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// The copy whose whole set the file holds, or -1 when its keys come from several.
int WhoseSet(const std::string &path, int copies) {
    const auto stored = [&path](std::string_view section, std::string_view key) {
        return StoredValue(path, section, key);
    };
    for (int n = 0; n < copies; ++n) {
        const ClosingSettings set = ClosingSetOf(n);
        bool all = stored("ShodaBarev", "Ano/Ne") == (set.AllowRepeats ? "1" : "0") &&
                   stored("Okno", "State") == "2" &&
                   stored("Okno", "Left") == std::to_string(set.Window.Left) &&
                   stored("Okno", "Top") == std::to_string(set.Window.Top);
        for (std::size_t k = 0; k < 6; ++k) {
            all = all &&
                  stored("Paleta", std::to_string(k + 1)) == std::to_string(set.SettingsPalette[k]);
        }
        if (all) {
            return n;
        }
    }
    return -1;
}

// Starts the copies together: each waits on the gate until the parent opens it.
std::vector<pid_t> StartCopies(const std::string &path, int copies) {
    int gate[2];
    if (::pipe(gate) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::vector<pid_t> children;
    for (int n = 0; n < copies; ++n) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char byte = 0;
            (void)!::read(gate[0], &byte, 1);
            try {
                SaveClosingSettings(path, ClosingSetOf(n));
                ::_exit(0);
            } catch (const ESettingsWriteError &) {
                ::_exit(2);
            } catch (...) {
                ::_exit(3);
            }
        }
        children.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    return children;
}

TEST(ConcurrentCloses, TakeTurnsAndTheFileHoldsOneCompleteSet) {
    constexpr int Copies = 6;
    constexpr int Rounds = 50;
    TempFolder dir;
    const std::string path = dir / "morix.ini";
    const std::string foreign = "; written by hand\r\n[Mine]\r\nkeep=yes\r\n\r\n";
    WriteBytes(path, foreign + "[Paleta]\r\nextra=1\r\n");
    int mixed = 0;
    int failedCloses = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (const pid_t pid : StartCopies(path, Copies)) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            failedCloses += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
        }
        mixed += WhoseSet(path, Copies) < 0 ? 1 : 0;
        const std::string text = ReadBytes(path);
        EXPECT_EQ(text.substr(0, foreign.size()), foreign);
        EXPECT_NE(text.find("extra=1\r\n"), std::string::npos);
    }
    EXPECT_EQ(mixed, 0) << "rounds whose file mixes the keys of several closes";
    EXPECT_EQ(failedCloses, 0);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"morix.ini"});
}

TEST(ConcurrentCloses, ALockHeldTooLongFailsTheCloseLikeARefusedWrite) {
    TempFolder dir;
    const std::string path = dir / "morix.ini";
    const std::string before = "[Paleta]\n1=4\n";
    WriteBytes(path, before);
    const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    try {
        SaveClosingSettings(path, ClosingSetOf(0));
        ADD_FAILURE() << "written under another program's lock";
    } catch (const ESettingsWriteError &error) {
        EXPECT_EQ(error.what(), "Unable to write to " + path);
    }
    ::close(holder);
    EXPECT_EQ(ReadBytes(path), before);
    SaveClosingSettings(path, ClosingSetOf(3));
    EXPECT_EQ(WhoseSet(path, 4), 3);
}

} // namespace
