#include "platform/elfsection.h"
#include "platform/versionblob.h"
#include "platform/versioninfo.h"

#include "tests/support/elfbuilder.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// This test program links morix_version_data, so it carries the program's own table.
const std::string OwnExecutable = "/proc/self/exe";

constexpr VersionTranslation Czech{0x0405, 0x04E2};
constexpr VersionTranslation English{0x0409, 0x04B0};

constexpr std::array<VersionString, 3> CzechStrings{{
    {"ProductName", "Hra"},
    {"FileVersion", "9.9.9.9"},
    {"CompanyName", "Firma"},
}};
constexpr std::array<VersionString, 2> EnglishStrings{{
    {"ProductName", "Game"},
    {"LegalCopyright", "(c) Someone"},
}};
constexpr std::array<VersionTranslation, 2> CzechFirst{Czech, English};
constexpr std::array<VersionTranslation, 2> EnglishFirst{English, Czech};
constexpr std::array<VersionStringTable, 2> BothTables{
    {{Czech, CzechStrings}, {English, EnglishStrings}}};

std::vector<unsigned char> Blob(std::span<const VersionTranslation> translations,
                                FixedVersion fileVersion = {2, 7, 1, 8}) {
    return EncodeVersionBlob(
        VersionInfoSource{fileVersion, {2, 7, 0, 0}, translations, BothTables});
}

std::string WriteElf(const TempFolder &folder, const std::string &name,
                     const std::vector<unsigned char> &section) {
    return folder.Write(name, BuildElf({{".text", {0xC3}}, {".morix_version", section}}).bytes);
}

struct Shown {
    std::string product, description, version, company, copyright;
    friend bool operator==(const Shown &, const Shown &) = default;
};

Shown Read(const std::string &path) {
    const TVersionInfoResource info(path);
    return {info.ProductName(), info.FileDescription(), info.FixedFileVersion(), info.CompanyName(),
            info.LegalCopyright()};
}

const Shown Nothing{};

} // namespace

TEST(VersionInfo, OwnExecutableCarriesTheProgramsTable) {
    const TVersionInfoResource info(OwnExecutable);
    ASSERT_TRUE(info.HasVersionInfo());
    EXPECT_EQ(Read(OwnExecutable),
              (Shown{"MORIX", "hra MORIX", "1.3.0.0", "Kamelindor®", "© Kamelindor"}));
    EXPECT_EQ(info.Value("FileVersion"), "1.3.0.0");
    EXPECT_EQ(info.Value("ProductVersion"), "1.3");
    EXPECT_EQ(info.Value("OriginalFilename"), "Morix");
    EXPECT_EQ(info.Value("InternalName"), "");
    EXPECT_EQ(info.Value("LegalTrademarks"), "");
    EXPECT_FALSE(info.Value("Comments").empty());
}

TEST(VersionInfo, FilesWithoutTheSectionGiveEmptyTexts) {
    TempFolder folder;
    const std::vector<std::string> paths{
        "/bin/true",                                                // a real executable without it
        folder.Write("plain", BuildElf({{".text", {0xC3}}}).bytes), // an ELF file without it
        folder.Write("notes.txt", std::string("MORIX\n")),
        folder.Write("empty", std::string()),
        folder / "missing",
        folder.Path(), // a folder, not a file
    };
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        const TVersionInfoResource info(path);
        EXPECT_FALSE(info.HasVersionInfo());
        EXPECT_EQ(Read(path), Nothing);
    }
}

TEST(VersionInfo, TruncatedCopiesOfTheExecutableGiveEmptyTexts) {
    TempFolder folder;
    const std::vector<unsigned char> whole = ReadWholeFile(OwnExecutable);
    ASSERT_GT(whole.size(), 4096u);
    // Cut inside the ELF header, just after it, half way and just before the section headers end.
    for (const std::size_t length :
         {std::size_t{3}, std::size_t{63}, std::size_t{64}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(length);
        const std::string path = folder.Write(
            "cut", std::vector<unsigned char>(whole.begin(),
                                              whole.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_EQ(Read(path), Nothing);
    }
}

// Another executable's information comes from its own file, in the first translation it
// lists; without a table for that one only the fixed numbers remain.
TEST(VersionInfo, AnotherExecutablesValuesComeFromTheFirstListedTranslation) {
    constexpr std::array<VersionTranslation, 1> German{{{0x0407, 0x04E4}}};
    struct Case {
        const char *name;
        std::span<const VersionTranslation> translations;
        Shown shown;
    };
    for (const Case &c : {Case{"czech", CzechFirst, {"Hra", "", "2.7.1.8", "Firma", ""}},
                          Case{"english", EnglishFirst, {"Game", "", "2.7.1.8", "", "(c) Someone"}},
                          Case{"german", German, {"", "", "2.7.1.8", "", ""}},
                          Case{"none", {}, {"", "", "2.7.1.8", "", ""}}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        EXPECT_EQ(Read(WriteElf(folder, c.name, Blob(c.translations))), c.shown);
    }
}

TEST(VersionInfo, VersionLabelShowsTheFixedNumbersNotTheText) {
    TempFolder folder;
    const std::string path = WriteElf(folder, "other", Blob(CzechFirst, {65535, 0, 12, 300}));
    const TVersionInfoResource info(path);
    EXPECT_EQ(info.Value("FileVersion"), "9.9.9.9");
    EXPECT_EQ(info.FixedFileVersion(), "65535.0.12.300");
}

TEST(VersionInfo, SettingAnotherFilenameReadsAnew) {
    TempFolder folder;
    TVersionInfoResource info(OwnExecutable);
    ASSERT_EQ(info.ProductName(), "MORIX");
    info.SetFilename("/bin/true");
    EXPECT_EQ(info.ProductName(), "");
    info.SetFilename(WriteElf(folder, "other", Blob(CzechFirst)));
    EXPECT_EQ(info.ProductName(), "Hra");
}

TEST(VersionBlob, EncodingRoundTrips) {
    const auto decoded = DecodeVersionBlob(Blob(CzechFirst));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->fileVersion, (FixedVersion{2, 7, 1, 8}));
    EXPECT_EQ(decoded->productVersion, (FixedVersion{2, 7, 0, 0}));
    EXPECT_EQ(decoded->translations, (std::vector<VersionTranslation>{Czech, English}));
    ASSERT_EQ(decoded->tables.size(), 2u);
    EXPECT_EQ(decoded->tables[1].strings.at(1),
              (std::pair<std::string, std::string>{"LegalCopyright", "(c) Someone"}));
}

TEST(VersionBlob, EveryCutShortBlobIsRefusedAndTrailingPaddingIsNot) {
    std::vector<unsigned char> blob = Blob(CzechFirst);
    for (std::size_t length = 0; length < blob.size(); ++length) {
        EXPECT_FALSE(DecodeVersionBlob(std::span(blob).first(length))) << length;
    }
    blob.insert(blob.end(), 16, 0);
    EXPECT_TRUE(DecodeVersionBlob(blob));
}

TEST(VersionBlob, UnknownMagicOrLayoutIsRefused) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{3}, std::size_t{4}}) {
        std::vector<unsigned char> blob = Blob(CzechFirst);
        blob[at] ^= 0x01;
        EXPECT_FALSE(DecodeVersionBlob(blob)) << at;
    }
}

TEST(ElfSection, FindsTheNamedSectionOnly) {
    TempFolder folder;
    const std::string path = folder.Write(
        "sections",
        BuildElf({{".morix_versio", {1}}, {".morix_version", {2, 3}}, {".x", {4}}}).bytes);
    EXPECT_EQ(ReadElfSection(path, ".morix_version"), (std::vector<unsigned char>{2, 3}));
    EXPECT_EQ(ReadElfSection(path, ".x"), (std::vector<unsigned char>{4}));
    EXPECT_FALSE(ReadElfSection(path, ".morix"));
    EXPECT_FALSE(ReadElfSection(path, ".morix_version", 1)); // larger than the caller allows
}

TEST(ElfSection, HeadersPointingOutsideTheFileAreRefused) {
    TempFolder folder;
    const ElfImage good = BuildElf({{".morix_version", {7, 7, 7}}});
    const std::size_t section1 = good.sectionTableOffset + 64;
    struct Damage {
        const char *what;
        std::size_t at;
        std::uint64_t value;
        int width;
    };
    const std::vector<Damage> damages{
        {"32-bit class", 4, 1, 1},
        {"big-endian", 5, 2, 1},
        {"section table beyond the end", 40, good.bytes.size(), 8},
        {"section table offset overflowing", 40, ~std::uint64_t{0} - 8, 8},
        {"section header entries too small", 58, 40, 2},
        {"more sections than the file holds", 60, 500, 2},
        {"name table index out of range", 62, 9, 2},
        {"section contents beyond the end", section1 + 24, good.bytes.size() - 1, 8},
        {"section size overflowing", section1 + 32, ~std::uint64_t{0}, 8},
        {"section name beyond the name table", section1, 100000, 4},
        {"section without contents in the file", section1 + 4, 8, 4},
    };
    ASSERT_TRUE(ReadElfSection(folder.Write("good", good.bytes), ".morix_version"));
    for (const Damage &d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<unsigned char> bytes = good.bytes;
        PutLittleEndian(bytes, d.at, d.value, d.width);
        EXPECT_FALSE(ReadElfSection(folder.Write("bad", bytes), ".morix_version"));
    }
}

TEST(ElfSection, ManySectionsCountKeptInSectionZero) {
    TempFolder folder;
    ElfImage image = BuildElf({{".morix_version", {5}}});
    const std::uint64_t count = 3; // null, .morix_version, .shstrtab
    PutLittleEndian(image.bytes, 60, 0, 2);
    PutLittleEndian(image.bytes, 62, 0xFFFF, 2);
    PutLittleEndian(image.bytes, image.sectionTableOffset + 32, count, 8);
    PutLittleEndian(image.bytes, image.sectionTableOffset + 40, 2, 4);
    EXPECT_EQ(ReadElfSection(folder.Write("many", image.bytes), ".morix_version"),
              (std::vector<unsigned char>{5}));
}
