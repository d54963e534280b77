// The font configuration read beside the start-up: whatever the start-up does with the
// helper, the program neither stops nor finds fontconfig unusable afterwards.
#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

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

// The threads of this process, as the kernel lists them.
std::size_t ThreadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto &task :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++n;
    }
    return n;
}

// A helper thread still running at the end of the program would stop it: the helper is
// joined, not left behind, whether or not anyone waited for it.
TEST_F(FontWarmUpTest, LeavesNoThreadBehindUnjoined) {
    const std::size_t before = ThreadCount();
    { FontWarmUp fonts; }
    EXPECT_EQ(ThreadCount(), before);
}

TEST_F(FontWarmUpTest, JoinsOnceAndThenReturnsAtOnce) {
    const std::size_t before = ThreadCount();
    FontWarmUp fonts;
    fonts.Join();
    EXPECT_EQ(ThreadCount(), before);
    fonts.Join(); // a second join of the same thread would be undefined
    EXPECT_EQ(ThreadCount(), before);
}

} // namespace
