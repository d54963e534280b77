#pragma once

#include "engine/game.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

inline constexpr std::size_t SavedGameRecords = 93;
inline constexpr std::size_t SavedGameBytes = SavedGameRecords * 4;

// Writes the saved game to path, all or nothing. Throws EInOutError.
void WriteSavedGame(const std::string &path, const SavedGame &saved);
// Reads path whole and checks it. Throws EInOutError or EInvalidGameFile.
SavedGame ReadSavedGame(const std::string &path);

// The save command's file step: the game is written, and only then does it count as saved
// (untouched and not given up).
void SaveGameFile(Game &game, const std::string &path);
// The open command's: the file is read and checked whole, and only then takes the game's
// place; a bad file leaves the game as it was.
void LoadGameFile(Game &game, const std::string &path);

// The 372 bytes of the game as the file holds them.
std::array<std::uint8_t, SavedGameBytes> EncodeGame(const GameState &state, bool allowRepeats);

// The contents of a saved-game file (its first 372 bytes count). Throws EInOutError
// "Read beyond end of file" when it is shorter, EInvalidGameFile when a value would take
// the game outside its board or palette.
SavedGame DecodeGame(std::span<const std::uint8_t> contents);
