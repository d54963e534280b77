// The program's version information, placed into its own ELF section so that the about box
// can read it back from the executable file (byte layout: platform/versionblob.h).
#include "platform/versionblob.h"

#include <array>

#if !defined(MORIX_VERSION_MAJOR) || !defined(MORIX_FILE_VERSION_TEXT)
#error "version.cmake passes the version numbers"
#endif

namespace {

constexpr VersionTranslation Czech{0x0405, 0x04E2};

constexpr std::array<VersionString, 10> CzechStrings{{
    {"CompanyName", "Kamelindor®"},
    {"FileDescription", "hra MORIX"},
    {"FileVersion", MORIX_FILE_VERSION_TEXT},
    {"InternalName", ""},
    {"LegalCopyright", "© Kamelindor"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Morix"},
    {"ProductName", "MORIX"},
    {"ProductVersion", MORIX_PRODUCT_VERSION_TEXT},
    {"Comments", "Hra na luštění skryté řady čtyř barev."},
}};

constexpr std::array<VersionTranslation, 1> Translations{Czech};
constexpr std::array<VersionStringTable, 1> Tables{{{Czech, CzechStrings}}};

constexpr FixedVersion Numbers{MORIX_VERSION_MAJOR, MORIX_VERSION_MINOR, MORIX_VERSION_PATCH,
                               MORIX_VERSION_TWEAK};
constexpr VersionInfoSource Source{Numbers, Numbers, Translations, Tables};

// "used" keeps the bytes although nothing in the program refers to them.
[[gnu::section(".morix_version"),
  gnu::used]] const std::array<unsigned char, VersionBlobSize(Source)> VersionInformation =
    EncodeVersionBlob<VersionBlobSize(Source)>(Source);

} // namespace
