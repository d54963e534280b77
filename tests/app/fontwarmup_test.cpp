// The font configuration read beside the start-up: whatever the start-up does with the
// helper, the program neither stops nor finds fontconfig unusable afterwards.
#include "app/fontwarmup.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

TEST(FontWarmUp, LeavesAConfigurationThatMatchesFonts) {
    TFontWarmUp fonts;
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
TEST(FontWarmUp, CanBeLeftWithoutJoining) {
    { TFontWarmUp fonts; }
    SUCCEED();
}

TEST(FontWarmUp, JoinsOnceAndThenReturnsAtOnce) {
    TFontWarmUp fonts;
    fonts.Join();
    EXPECT_NO_THROW(fonts.Join());
}

} // namespace
