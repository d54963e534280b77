// The fuzzers' bodies over their seed files and a fixed set of mutations of them, so the
// ordinary test run checks the same promises that `make fuzz` explores at length.
#include "fuzz/targets.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<std::string> Seeds(const std::string &folder) {
    std::vector<std::string> seeds;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        seeds.push_back(ReadBytes(entry.path().string()));
    }
    return seeds;
}

// Flips, overwrites with the values that matter most, cuts and grows.
std::vector<std::string> Mutants(const std::vector<std::string> &seeds, int perSeed) {
    std::mt19937 generator(372);
    const std::string specials[] = {std::string("\xFF\xFF\xFF\xFF", 4),
                                    std::string("\0\0\0\0", 4),
                                    std::string("\x0B\0\0\0", 4),
                                    std::string("\x0C\0\0\0", 4),
                                    std::string("\x11\0\0\0", 4),
                                    "\r\n",
                                    "[",
                                    "]",
                                    "=",
                                    "\n"};
    std::vector<std::string> out = seeds;
    for (const std::string &seed : seeds) {
        for (int n = 0; n < perSeed; ++n) {
            std::string m = seed;
            const int edits = 1 + static_cast<int>(generator() % 4);
            for (int e = 0; e < edits; ++e) {
                const std::size_t at = m.empty() ? 0 : generator() % m.size();
                switch (generator() % 4) {
                case 0:
                    if (!m.empty()) {
                        m[at] = static_cast<char>(m[at] ^ (1 << (generator() % 8)));
                    }
                    break;
                case 1: {
                    const std::string &s = specials[generator() % std::size(specials)];
                    m.replace(at - at % 4, std::min(s.size(), m.size() - (at - at % 4)), s);
                    break;
                }
                case 2:
                    m.resize(at);
                    break;
                default:
                    m.insert(at, specials[generator() % std::size(specials)]);
                    break;
                }
            }
            out.push_back(m);
        }
    }
    return out;
}

TEST(FuzzReplay, SavedGameFiles) {
    const auto inputs = Mutants(Seeds(MORIX_FUZZ_CORPUS "/savegame"), 400);
    ASSERT_GT(inputs.size(), 1000u);
    for (const std::string &input : inputs) {
        FuzzSavedGameFile(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
    }
}

TEST(FuzzReplay, SettingsTexts) {
    const auto inputs = Mutants(Seeds(MORIX_FUZZ_CORPUS "/inifile"), 400);
    ASSERT_GT(inputs.size(), 700u);
    for (const std::string &input : inputs) {
        FuzzIniText(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
    }
}

TEST(FuzzReplay, SettingsFilesThroughANewGameASaveAndALoad) {
    const auto inputs = Mutants(Seeds(MORIX_FUZZ_CORPUS "/roundtrip"), 400);
    ASSERT_GT(inputs.size(), 1000u);
    for (const std::string &input : inputs) {
        FuzzSettingsRoundTrip(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
    }
}

} // namespace
