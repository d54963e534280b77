// The font configuration read beside the start-up: whatever the start-up does with the
// helper, the program neither stops nor finds fontconfig unusable afterwards.
#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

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

// A helper thread still running at its end would stop the whole program.
TEST_F(FontWarmUpTest, CanBeLeftWithoutJoining) {
    { FontWarmUp fonts; }
    SUCCEED();
}

TEST_F(FontWarmUpTest, JoinsOnceAndThenReturnsAtOnce) {
    FontWarmUp fonts;
    fonts.Join();
    EXPECT_NO_THROW(fonts.Join());
}

} // namespace
