#pragma once

#include "engine/game.h"
#include "storage/savegame.h"

#include <string>

// The file steps of the window's save and open commands, as the window takes them: the
// record is written, then the game counts as saved; the file is read and checked whole,
// then it replaces the game.
inline void SaveGame(Game &game, const std::string &path) {
    WriteSavedGame(path, game.ToSaved());
    game.MarkSaved();
}

inline void LoadGame(Game &game, const std::string &path) {
    game.ApplySavedGame(ReadSavedGame(path));
}
