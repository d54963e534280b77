#include "charactertype.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <strings.h>

namespace {

bool Utf8CharacterType() {
    const char *codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// Every category that LC_ALL overrides, but the character type.
constexpr std::array<const char *, 11> OtherCategories{
    "LC_COLLATE", "LC_MONETARY", "LC_NUMERIC",   "LC_TIME",        "LC_MESSAGES",      "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

} // namespace

void UseUtf8CharacterType() {
    // The locale as the toolkit will take it. When a variable names a locale that is not
    // installed the call fails and changes nothing; the toolkit's own call fails alike, and
    // what is set below stays.
    std::setlocale(LC_ALL, "");
    if (Utf8CharacterType()) {
        return;
    }
    // The same language in UTF-8 if it is installed (cs_CZ.ISO-8859-2 becomes cs_CZ.UTF-8),
    // otherwise the C library's own C.UTF-8.
    std::string language = std::setlocale(LC_CTYPE, nullptr);
    language = language.substr(0, language.find_first_of(".@"));
    std::string chosen;
    for (const std::string &name :
         {language + ".UTF-8", std::string("C.UTF-8"), std::string("C.utf8")}) {
        if (std::setlocale(LC_CTYPE, name.c_str()) != nullptr && Utf8CharacterType()) {
            chosen = name;
            break;
        }
    }
    if (chosen.empty()) {
        // No UTF-8 locale on this system: the titles stay as Xlib makes them.
        std::setlocale(LC_ALL, "");
        return;
    }
    if (const char *all = std::getenv("LC_ALL"); all != nullptr && *all != '\0') {
        const std::string value = all;
        for (const char *category : OtherCategories) {
            setenv(category, value.c_str(), 1);
        }
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", chosen.c_str(), 1);
}
