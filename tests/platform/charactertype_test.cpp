// The character type made UTF-8 before the toolkit starts, from every kind of environment.
// Each case runs in a child process of its own, since it changes the locale and the
// environment; the child then applies the environment's locale as the toolkit does.
#include "platform/charactertype.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <langinfo.h>
#include <ostream>
#include <string>
#include <utility>

namespace {

constexpr std::initializer_list<const char *> LocaleVariables{
    "LANG",        "LANGUAGE",   "LC_ALL",       "LC_CTYPE",       "LC_COLLATE",
    "LC_MONETARY", "LC_NUMERIC", "LC_TIME",      "LC_MESSAGES",    "LC_PAPER",
    "LC_NAME",     "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

struct Case {
    const char *name;
    std::initializer_list<std::pair<const char *, const char *>> environment;
    // What the process has after the toolkit's setlocale(LC_ALL, ""): the numbers' and the
    // messages' categories, which must stay as the environment gave them.
    const char *numeric;
    const char *messages;
    // LC_ALL is gone once it named a locale that is not UTF-8, and untouched otherwise.
    const char *all = "unset";
};

const Case Cases[] = {
    {"NoLocaleVariables", {}, "C", "C"},
    {"LcAllC", {{"LC_ALL", "C"}}, "C", "C"},
    // The C library names POSIX C.
    {"LcAllPosix", {{"LC_ALL", "POSIX"}, {"LANG", "C.UTF-8"}}, "C", "C"},
    // LC_ALL overrides every single category, and still does once it is spread over them.
    {"LcAllOverCategories", {{"LC_ALL", "C"}, {"LC_NUMERIC", "C.UTF-8"}}, "C", "C"},
    {"LangC", {{"LANG", "C"}}, "C", "C"},
    {"CtypePosixUnderAUtf8Lang",
     {{"LANG", "C.UTF-8"}, {"LC_CTYPE", "POSIX"}},
     "C.UTF-8",
     "C.UTF-8"},
    {"CategoriesKeptBesideACType", {{"LC_CTYPE", "C"}, {"LC_NUMERIC", "C.UTF-8"}}, "C.UTF-8", "C"},
    // A locale that is not installed: the whole setlocale() fails, the toolkit's too.
    {"LangNotInstalled", {{"LANG", "xx_XX.UTF-8"}}, "C", "C"},
    {"AlreadyUtf8", {{"LANG", "C.UTF-8"}}, "C.UTF-8", "C.UTF-8"},
    {"LcAllAlreadyUtf8",
     {{"LC_ALL", "C.UTF-8"}, {"LC_CTYPE", "C"}},
     "C.UTF-8",
     "C.UTF-8",
     "C.UTF-8"},
};

void PrintTo(const Case &c, std::ostream *out) {
    *out << c.name;
}

class CharacterType : public testing::TestWithParam<Case> {};

// Ends the child with what it found on stderr: "codeset numeric messages LC_ALL".
[[noreturn]] void RunCase(const Case &c) {
    for (const char *variable : LocaleVariables) {
        unsetenv(variable);
    }
    for (const auto &[variable, value] : c.environment) {
        setenv(variable, value, 1);
    }
    UseUtf8CharacterType();
    // The toolkit starts.
    std::setlocale(LC_ALL, "");
    const char *all = std::getenv("LC_ALL");
    std::fprintf(stderr, "[%s %s %s %s]", nl_langinfo(CODESET), std::setlocale(LC_NUMERIC, nullptr),
                 std::setlocale(LC_MESSAGES, nullptr), all != nullptr ? all : "unset");
    std::exit(0);
}

TEST_P(CharacterType, IsUtf8AndTheOtherCategoriesStay) {
    const Case &c = GetParam();
    const std::string expected =
        std::string("\\[UTF-8 ") + c.numeric + " " + c.messages + " " + c.all + "\\]";
    EXPECT_EXIT(RunCase(c), testing::ExitedWithCode(0), expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, CharacterType, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

} // namespace
