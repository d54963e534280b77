#pragma once

#include "engine/game.h"

#include <array>
#include <cstdint>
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
