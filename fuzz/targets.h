#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the fuzzers, shared by the libFuzzer programs and the corpus replay test.
// Each aborts when the code under test breaks one of its promises.

// Bytes as the contents of a saved-game file: decoded, loaded into a game and played on.
void FuzzSavedGameFile(const std::uint8_t *data, std::size_t size);
// Bytes as the text of a settings file: read, written and read again.
void FuzzIniText(const std::uint8_t *data, std::size_t size);
// Bytes as the settings file at start-up: a new game from it, saved and loaded again, must
// come back as it was.
void FuzzSettingsRoundTrip(const std::uint8_t *data, std::size_t size);
// Bytes as the help document: written anew for the layout, which must keep to the help's
// few elements and to every limit, and come out the same when written anew again.
void FuzzHelpHtml(const std::uint8_t *data, std::size_t size);
