#include "desktopentryreader.h"

#include "shell/desktopentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::optional<std::vector<std::string>>;

struct SlugCase {
    std::string Name;
    std::string Slug;
};

class MenuFileSlugTest : public ::testing::TestWithParam<SlugCase> {};

TEST_P(MenuFileSlugTest, GivesALowerCaseAsciiFileNamePart) {
    EXPECT_EQ(MenuFileSlug(GetParam().Name), GetParam().Slug);
}

INSTANTIATE_TEST_SUITE_P(Names, MenuFileSlugTest,
                         ::testing::Values(SlugCase{"Morix", "morix"},
                                           SlugCase{"Nápověda", "napoveda"},
                                           SlugCase{"ŽLUŤOUČKÝ kůň", "zlutoucky-kun"},
                                           SlugCase{"../../etc/passwd", "etc-passwd"},
                                           SlugCase{"  a__b..c  ", "a-b-c"},
                                           SlugCase{"Hra 2", "hra-2"}));

TEST(MenuFileSlugTest, ANameWithoutLatinLettersStillGetsAStableSafeSlug) {
    const std::string slug = MenuFileSlug("Справка");
    EXPECT_EQ(slug, MenuFileSlug("Справка"));
    EXPECT_NE(slug, MenuFileSlug("Помощь"));
    ASSERT_FALSE(slug.empty());
    for (const char c : slug) {
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << slug;
    }
    EXPECT_FALSE(MenuFileSlug("..").empty());
    EXPECT_FALSE(MenuFileSlug("/").empty());
}

TEST(MenuFileSlugTest, LongNamesAreCut) {
    EXPECT_LE(MenuFileSlug(std::string(300, 'a')).size(), 40u);
}

TEST(IsRepresentableTextTest, AcceptsUtf8AndTheEscapableControlsOnly) {
    EXPECT_TRUE(IsRepresentableText("Žluťoučký kůň\t\n\r 𝄞"));
    EXPECT_TRUE(IsRepresentableText(""));
    for (const std::string &bad : {std::string("\x01"), std::string("a\0b", 3), std::string("\x7F"),
                                   std::string("\xC2\x85"),         // NEL, a C1 control
                                   std::string("\xC3"),             // cut short
                                   std::string("\xC0\xAF"),         // overlong "/"
                                   std::string("\xED\xA0\x80"),     // a surrogate
                                   std::string("\xF4\x90\x80\x80"), // past U+10FFFF
                                   std::string("\xEF\xBF\xBE"),     // U+FFFE
                                   std::string("\x80")}) {
        EXPECT_FALSE(IsRepresentableText(bad)) << testing::PrintToString(bad);
    }
}

TEST(DesktopEntryValueTest, EscapesWhatAReaderWouldOtherwiseChange) {
    EXPECT_EQ(DesktopEntryValue("Nápověda"), std::optional<std::string>("Nápověda"));
    EXPECT_EQ(DesktopEntryValue("a\\b\tc\nd\re"), std::optional<std::string>("a\\\\b\\tc\\nd\\re"));
    EXPECT_EQ(DesktopEntryValue("  a b  "), std::optional<std::string>("\\s\\sa b\\s\\s"));
    EXPECT_EQ(DesktopEntryValue("\x1B"), std::nullopt);
    for (const std::string text : {"  x ", "\\s", "a\\nb", " \t\n "}) {
        EXPECT_EQ(UnescapeDesktopString(*DesktopEntryValue(text)), std::optional(text)) << text;
    }
}

TEST(DesktopEntryExecTest, FollowsTheQuotingAndEscapingRules) {
    // A backslash is four, a dollar sign "\\$", as the rules spell them out.
    EXPECT_EQ(DesktopEntryExec("/a\\b"), std::optional<std::string>("\"/a\\\\\\\\b\""));
    EXPECT_EQ(DesktopEntryExec("/a$b"), std::optional<std::string>("\"/a\\\\$b\""));
    // A "%" or "=" puts the program after a shell that becomes it; the "%" is doubled.
    EXPECT_EQ(DesktopEntryExec("/a%b"),
              std::optional<std::string>(R"(/bin/sh -c "exec \\"\\$0\\" \\"\\$@\\"" "/a%%b")"));
    EXPECT_EQ(SplitDesktopExec(*DesktopEntryExec("/a=b")),
              Arguments(std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" \"$@\"", "/a=b"}));
    EXPECT_EQ(DesktopEntryExec("/a b"), std::optional<std::string>("\"/a b\""));
    EXPECT_EQ(DesktopEntryExec("/a\x01"), std::nullopt);
}

TEST(DesktopEntryExecTest, ReadsBackAsTheOneProgram) {
    for (const std::string path : {"/usr/games/morix", "/a b/c", "/\"'`$\\%;&|<>*?#~()=", "/ x ",
                                   "/\\\\\\", "/%%f%u", "/tab\tnl\ncr\r", "/Žluťoučký kůň/ódy"}) {
        const std::optional<std::string> exec = DesktopEntryExec(path);
        ASSERT_TRUE(exec.has_value()) << path;
        EXPECT_EQ(ProgramRunBy(*exec), Arguments(std::vector<std::string>{path}))
            << "Exec=" << *exec;
    }
}

// The reader the tests rely on must itself turn down what a launcher would misread.
TEST(SplitDesktopExecTest, RejectsWhatTheRulesForbid) {
    for (const std::string exec : {"\"/a\\$b\"", "\"/a\\\\b\"", "/a$b", "/a;b", "\"/a", "/a%f",
                                   "\"/a\"b", "a\"b\"", "/a\\", "\"/a\\\\q\""}) {
        EXPECT_EQ(SplitDesktopExec(exec), std::nullopt) << exec;
    }
}

TEST(SplitDesktopExecTest, SplitsOnBlanksOutsideQuotes) {
    EXPECT_EQ(SplitDesktopExec("/a b"), Arguments(std::vector<std::string>{"/a", "b"}));
    EXPECT_EQ(SplitDesktopExec("\"/a b\" \"c\""), Arguments(std::vector<std::string>{"/a b", "c"}));
    EXPECT_EQ(SplitDesktopExec("\"/a\\\\\\\\b\\\\$\""),
              Arguments(std::vector<std::string>{"/a\\b$"}));
}

TEST(MenuXmlTextTest, EscapesMarkup) {
    EXPECT_EQ(MenuXmlText("a&b<c>d\"e'f"),
              std::optional<std::string>("a&amp;b&lt;c&gt;d&quot;e&apos;f"));
    EXPECT_EQ(MenuXmlText("Nápověda"), std::optional<std::string>("Nápověda"));
    EXPECT_EQ(MenuXmlText("\x02"), std::nullopt);
}

} // namespace
