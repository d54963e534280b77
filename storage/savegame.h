#pragma once

#include "engine/game.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

inline constexpr std::size_t SavedGameRecords = 93;
inline constexpr std::size_t SavedGameBytes = SavedGameRecords * 4;

// Writes the game to path (all or nothing) and marks it untouched. Throws EInOutError.
void SaveGame(Game &game, const std::string &path);
// Reads path whole, checks it, then replaces the game and updates the display.
// Throws EInOutError or EInvalidGameFile and then changes nothing.
void LoadGame(Game &game, const std::string &path);

// The 372 bytes of the game as the file holds them.
std::array<std::uint8_t, SavedGameBytes> EncodeGame(const GameState &state, bool allowRepeats);

// What a saved-game file holds, checked. SecretShown and SelectedColour are not stored
// and stay false and 0 here.
struct SavedGame {
    GameState state;
    bool AllowRepeats = false;
};

// The contents of a saved-game file (its first 372 bytes count). Throws EInOutError
// "Read beyond end of file" when it is shorter, EInvalidGameFile when a value would take
// the game outside its board or palette.
SavedGame DecodeGame(std::span<const std::uint8_t> contents);

// The second half of LoadGame: puts a checked file into the game and brings the display
// up to date, in the order the window expects.
void ApplySavedGame(Game &game, const SavedGame &saved);
