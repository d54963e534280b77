#include "storage/errors.h"
#include "storage/inifile.h"
#include "tests/support/casename.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

struct LookupCase {
    const char *name;
    std::string text;
    std::string section;
    std::string key;
    bool found;
    std::string value;
};

class IniLookup : public ::testing::TestWithParam<LookupCase> {};

// One key looked up in a text, as the program looks up its keys.
std::optional<std::string> Lookup(std::string_view text, std::string_view section,
                                  std::string_view key) {
    const ini::KeyName name{section, key};
    return ini::LookupAll(text, std::span(&name, 1)).front();
}

TEST_P(IniLookup, FindsTheValueTheRulesSay) {
    const LookupCase &c = GetParam();
    const std::optional<std::string> value = Lookup(c.text, c.section, c.key);
    EXPECT_EQ(value.has_value(), c.found);
    EXPECT_EQ(value.value_or(std::string()), c.value);
}

const std::string Example = "[Paleta]\n1=10\n2=1\n[ShodaBarev]\nAno/Ne=0\n[Okno]\nState=2\n";

INSTANTIATE_TEST_SUITE_P(
    Rules, IniLookup,
    ::testing::Values(
        LookupCase{"plain", Example, "Paleta", "2", true, "1"},
        LookupCase{"key with a slash", Example, "ShodaBarev", "Ano/Ne", true, "0"},
        LookupCase{"other letter case", Example, "PALETA", "1", true, "10"},
        LookupCase{"key in other case", Example, "shodabarev", "ano/ne", true, "0"},
        LookupCase{"missing key", Example, "Paleta", "3", false, ""},
        LookupCase{"missing section", Example, "Barvy", "1", false, ""},
        LookupCase{"key of another section", Example, "Okno", "1", false, ""},
        LookupCase{"empty file", "", "Paleta", "1", false, ""},
        LookupCase{"blanks around names and values", " [ Paleta ] \n\t1 =  10 \t\n", "Paleta", "1",
                   true, "10"},
        LookupCase{"empty value", "[Paleta]\n1=\n", "Paleta", "1", true, ""},
        LookupCase{"windows line ends", "[Paleta]\r\n1=10\r\n", "Paleta", "1", true, "10"},
        LookupCase{"a byte-order mark before the first section", "\xEF\xBB\xBF[Paleta]\n1=10\n",
                   "Paleta", "1", true, "10"},
        LookupCase{"a byte-order mark before a first key",
                   "\xEF\xBB\xBF"
                   "1=3\n[Paleta]\n1=10\n",
                   "Paleta", "1", true, "10"},
        LookupCase{"no newline at the end", "[Paleta]\n1=10", "Paleta", "1", true, "10"},
        LookupCase{"value holding '='", "[A]\nk=a=b\n", "A", "k", true, "a=b"},
        LookupCase{"text after the bracket", "[Paleta] ; mine\n1=4\n", "Paleta", "1", true, "4"},
        LookupCase{"garbage lines pass by", "[Paleta]\n%%%\nno equals\n[broken\n1=4\n", "Paleta",
                   "1", true, "4"},
        LookupCase{"key before every section", "1=3\n[Paleta]\n", "Paleta", "1", false, ""},
        LookupCase{"first of duplicate keys", "[Paleta]\n1=3\n1=4\n", "Paleta", "1", true, "3"},
        LookupCase{"first of duplicate sections", "[Paleta]\n1=3\n[paleta]\n1=4\n2=5\n", "Paleta",
                   "1", true, "3"},
        LookupCase{"a later duplicate section is not read", "[Paleta]\n1=3\n[paleta]\n2=5\n",
                   "Paleta", "2", false, ""}),
    CaseName());

struct EditCase {
    const char *name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

class IniEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEdit, ChangesOnlyWhatTheWriteNames) {
    const EditCase &c = GetParam();
    const std::string after = ini::WithValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(Lookup(after, c.section, c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniEdit,
    ::testing::Values(
        EditCase{"new file", "", "Paleta", "1", "10", "[Paleta]\n1=10\n"},
        EditCase{"new section at the end", "[A]\nx=1\n", "Okno", "Top", "5",
                 "[A]\nx=1\n[Okno]\nTop=5\n"},
        EditCase{"new section after a last line without newline", "[A]\nx=1", "B", "y", "2",
                 "[A]\nx=1\n[B]\ny=2\n"},
        EditCase{"new key at the end of its section", "[A]\nx=1\n[B]\ny=2\n", "a", "z", "3",
                 "[A]\nx=1\nz=3\n[B]\ny=2\n"},
        EditCase{"new key before the blank lines that end a section", "[A]\nx=1\n\n\n[B]\ny=2\n",
                 "A", "z", "3", "[A]\nx=1\nz=3\n\n\n[B]\ny=2\n"},
        EditCase{"new key in an empty last section without newline", "[A]", "A", "k", "1",
                 "[A]\nk=1\n"},
        EditCase{"value replaced in place", "[A]\nx=1\ny=2\n", "A", "X", "7", "[A]\nx=7\ny=2\n"},
        EditCase{"blanks before the value kept", "[A]\n x = 1 \ny=2\n", "A", "x", "-4",
                 "[A]\n x = -4\ny=2\n"},
        EditCase{"empty value replaced", "[A]\nx=\n", "A", "x", "0", "[A]\nx=0\n"},
        EditCase{"windows line ends kept and followed", "[A]\r\nx=1\r\n[B]\r\n", "A", "x", "2",
                 "[A]\r\nx=2\r\n[B]\r\n"},
        EditCase{"windows line ends for a new key", "[A]\r\nx=1\r\n[B]\r\n", "A", "y", "2",
                 "[A]\r\nx=1\r\ny=2\r\n[B]\r\n"},
        EditCase{"windows line ends for a new section", "[A]\r\nx=1\r\n", "B", "y", "2",
                 "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        EditCase{"carriage return alone at the end", "[A]\r", "A", "x", "1", "[A]\r\nx=1\n"},
        EditCase{"a byte-order mark stays first", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2",
                 "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
        EditCase{"a byte-order mark alone", "\xEF\xBB\xBF", "A", "x", "2",
                 "\xEF\xBB\xBF[A]\nx=2\n"},
        EditCase{"no newline after the replaced value", "[A]\nx=1", "A", "x", "22", "[A]\nx=22"},
        EditCase{"first of duplicate keys replaced", "[A]\nx=1\nx=2\n", "A", "x", "3",
                 "[A]\nx=3\nx=2\n"},
        EditCase{"first of duplicate sections written", "[A]\nx=1\n[A]\ny=2\n", "A", "y", "3",
                 "[A]\nx=1\ny=3\n[A]\ny=2\n"},
        EditCase{"garbage and comments survive", ";note\n[A]\n???\nx=1\n[Mine]\nq=w\n", "A", "x",
                 "5", ";note\n[A]\n???\nx=5\n[Mine]\nq=w\n"},
        EditCase{"key with a slash", "[ShodaBarev]\nano/ne=1\n", "ShodaBarev", "Ano/Ne", "0",
                 "[ShodaBarev]\nano/ne=0\n"}),
    CaseName());

struct IntegerCase {
    std::string text;
    bool ok;
    std::int32_t value;
};

TEST(IniParseInteger, ReadsDecimalAndBothHexadecimalForms) {
    const std::vector<IntegerCase> cases{
        {"10", true, 10},
        {"+7", true, 7},
        {"-12", true, -12},
        {"007", true, 7},
        {"0x0A", true, 10},
        {"0X0a", true, 10},
        {"$A", true, 10},
        {"$ff", true, 255},
        {"0xFFFFFFFF", true, -1},
        {"0x7fffffff", true, 2147483647},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"0", true, 0},
        {"0x", false, 0},
        {"0x1G", false, 0},
        {"0x100000000", false, 0},
        {"$", false, 0},
        {"-$A", false, 0},
        {"-0x1", false, 0},
        {"1O", false, 0},
        {"ano", false, 0},
        {"", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1 2", false, 0},
    };
    for (const IntegerCase &c : cases) {
        std::int32_t value = 12345;
        EXPECT_EQ(ini::ParseInteger(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(IniFileOnDisk, ReadsNothingFromAMissingFileAndWritesIt) {
    TempFolder dir;
    IniFile ini(dir / "morix.ini");
    constexpr std::array<ini::KeyName, 3> keys{{{"A", "x"}, {"a", "B"}, {"b", "S"}}};
    EXPECT_EQ(ini.Text(), std::string());
    EXPECT_FALSE(std::filesystem::exists(dir / "morix.ini"));

    ini.WriteValues({{"A", "x", "-5"}, {"A", "b", "1"}, {"B", "s", "text"}});
    EXPECT_EQ(ReadBytes(dir / "morix.ini"), "[A]\nx=-5\nb=1\n[B]\ns=text\n");
    ASSERT_EQ(ini.Text(), ReadBytes(dir / "morix.ini"));
    EXPECT_EQ(ini::LookupAll(*ini.Text(), keys),
              (std::vector<std::optional<std::string>>{"-5", "1", "text"}));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"morix.ini"});
}

TEST(IniFileOnDisk, AValueIsReadAsItStandsAndOnlyAnIntegerParses) {
    TempFolder dir;
    WriteBytes(dir / "morix.ini", "[A]\nx=abc\ny=\nz= 5 \n");
    constexpr std::array<ini::KeyName, 3> keys{{{"A", "x"}, {"A", "y"}, {"A", "z"}}};
    const std::optional<std::string> text = IniFile(dir / "morix.ini").Text();
    ASSERT_TRUE(text.has_value());
    const std::vector<std::optional<std::string>> values = ini::LookupAll(*text, keys);
    ASSERT_EQ(values, (std::vector<std::optional<std::string>>{"abc", "", "5"}));
    std::int32_t number = 3;
    EXPECT_FALSE(ini::ParseInteger(*values[0], number));
    EXPECT_FALSE(ini::ParseInteger(*values[1], number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(ini::ParseInteger(*values[2], number));
    EXPECT_EQ(number, 5);
}

TEST(IniFileOnDisk, ARefusedWriteNamesTheFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder.ini");
    for (const std::string &path : {dir / "folder.ini", dir / "missing/morix.ini"}) {
        IniFile ini(path);
        try {
            ini.WriteValues({{"A", "x", "1"}});
            ADD_FAILURE() << "written";
        } catch (const ESettingsWriteError &error) {
            EXPECT_EQ(error.what(), "Unable to write to " + path);
        }
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"folder.ini"});
}

} // namespace
