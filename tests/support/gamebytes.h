#pragma once

// Saved-game files as bytes, for tests that put a file in place to open or compare the file
// a save wrote.

#include "engine/game.h"
#include "storage/savegame.h"

#include <string>

// The board of a game before its first move: empty cells and pegs, row 1, the default
// palette; the secret is left to the caller.
inline GameState EmptyGameState() {
    GameState state;
    for (BoardRow &row : state.Board) {
        row.fill(EmptyCell);
    }
    state.Pegs.fill(EmptyCell);
    state.CurrentRow = 1;
    state.GamePalette = DefaultPalette;
    return state;
}

// The file a save writes for state and the repeat setting.
inline std::string GameFileBytes(const GameState &state, bool allowRepeats) {
    const auto bytes = EncodeGame(state, allowRepeats);
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}
