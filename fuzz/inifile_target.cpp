#include "targets.h"

#include "storage/inifile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "settings fuzz: %s\n", what);
        std::abort();
    }
}

using Name = std::pair<const char *, const char *>;
constexpr std::array<Name, 8> Names{{{"Paleta", "1"},
                                     {"Paleta", "6"},
                                     {"ShodaBarev", "Ano/Ne"},
                                     {"Okno", "State"},
                                     {"Okno", "Left"},
                                     {"okno", "top"},
                                     {"A", "x"},
                                     {"[", "="}}};

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void FuzzIniText(const std::uint8_t *data, std::size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);

    std::int32_t number = 0;
    (void)ini::ParseInteger(text, number);

    std::array<std::string, Names.size()> values;
    std::array<bool, Names.size()> found{};
    for (std::size_t i = 0; i < Names.size(); ++i) {
        values[i] = ini::Lookup(text, Names[i].first, Names[i].second, found[i]);
        (void)ini::ParseInteger(values[i], number);
    }

    // Each write of a name the program uses: that key reads back, no other one changes.
    for (std::size_t w = 0; w + 1 < Names.size(); ++w) {
        const std::string written = ini::WithValue(text, Names[w].first, Names[w].second, "-123");
        for (std::size_t i = 0; i + 1 < Names.size(); ++i) {
            bool isThere = false;
            const std::string value =
                ini::Lookup(written, Names[i].first, Names[i].second, isThere);
            if (SameName(Names[i].first, Names[w].first) &&
                SameName(Names[i].second, Names[w].second)) {
                Check(isThere && value == "-123", "a written key does not read back");
            } else {
                Check(isThere == found[i] && value == values[i], "a write changed another key");
            }
        }
    }
}
