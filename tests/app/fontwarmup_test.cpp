// The font configuration read beside the start-up: whatever the start-up does with the
// helper, the program neither stops nor finds fontconfig unusable afterwards.
#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// No toolkit here to tear fontconfig down at the end, as the program's has: each test does
// it itself, so that a leak checker sees only what the helper itself would leave.
class FontWarmUpTest : public ::testing::Test {
protected:
    void TearDown() override { FcFini(); }
};

TEST_F(FontWarmUpTest, LeavesAConfigurationThatMatchesFonts) {
    FontWarmUp fonts;
    fonts.Join();
    FcPattern *wanted = FcNameParse(reinterpret_cast<const FcChar8 *>("Arial:bold"));
    ASSERT_NE(wanted, nullptr);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern *found = FcFontMatch(nullptr, wanted, &result);
    EXPECT_EQ(result, FcResultMatch);
    FcChar8 *file = nullptr;
    if (found != nullptr) {
        EXPECT_EQ(FcPatternGetString(found, FC_FILE, 0, &file), FcResultMatch);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
}

// The font warm-up runs on a StartUpThread, as the bus warm-up does; these tests give one a
// piece of work that holds its thread until the test lets it go, and that marks the thread's
// end. The mark is a thread_local object, which the thread destroys after the work has
// returned, among its own last steps: a join returns only after those, so the mark is set
// once any join has returned. (The kernel's list of the process's tasks is no such measure:
// the joined thread may still stand in it for a moment after the join has returned.)
std::atomic<bool> letGo{false};
std::atomic<bool> threadEnded{false};
std::atomic<std::thread::id> workedOn{};

void HeldWork() {
    struct EndMark {
        ~EndMark() { threadEnded = true; }
    };
    thread_local EndMark mark;
    workedOn = std::this_thread::get_id();
    letGo.wait(false);
}

class StartUpThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        letGo = false;
        threadEnded = false;
        workedOn = std::thread::id();
    }
    static void LetGo() {
        letGo = true;
        letGo.notify_all();
    }
};

TEST_F(StartUpThreadTest, JoinsOnceAndThenReturnsAtOnce) {
    StartUpThread helper(HeldWork);
    EXPECT_FALSE(threadEnded) << "held until let go";
    LetGo();
    helper.Join();
    EXPECT_TRUE(threadEnded) << "the join waits for the thread's end";
    EXPECT_NE(workedOn.load(), std::thread::id());
    EXPECT_NE(workedOn.load(), std::this_thread::get_id()) << "on a thread of its own";
    // A second join of the same thread would be undefined; std::jthread's would throw.
    EXPECT_NO_THROW(helper.Join());
}

// A helper thread still running at the end of the program would stop it: the helper is
// joined, not left behind, whether or not anyone waited for it.
TEST_F(StartUpThreadTest, LeavesNoThreadBehindUnjoined) {
    {
        StartUpThread helper(HeldWork);
        EXPECT_FALSE(threadEnded) << "held until let go";
        LetGo();
    }
    EXPECT_TRUE(threadEnded) << "the helper's end waits for its thread's";
    EXPECT_NE(workedOn.load(), std::thread::id());
}

} // namespace
