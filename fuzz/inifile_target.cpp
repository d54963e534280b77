#include "targets.h"

#include "storage/inifile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "settings fuzz: %s\n", what);
        std::abort();
    }
}

constexpr std::array<ini::KeyName, 8> Names{{{"Paleta", "1"},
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

    const std::vector<std::optional<std::string>> values = ini::LookupAll(text, Names);
    for (const std::optional<std::string> &value : values) {
        (void)ini::ParseInteger(value.value_or(std::string()), number);
    }

    // Each write of a name the program uses: that key reads back, no other one changes.
    for (std::size_t w = 0; w + 1 < Names.size(); ++w) {
        const std::string written =
            ini::WithValue(text, std::string(Names[w].section), std::string(Names[w].key), "-123");
        const std::vector<std::optional<std::string>> after = ini::LookupAll(written, Names);
        for (std::size_t i = 0; i + 1 < Names.size(); ++i) {
            if (SameName(Names[i].section, Names[w].section) &&
                SameName(Names[i].key, Names[w].key)) {
                Check(after[i] == "-123", "a written key does not read back");
            } else {
                Check(after[i] == values[i], "a write changed another key");
            }
        }
    }
}
