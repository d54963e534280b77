#pragma once

#include "engine/game.h"

// The game's state as a test sets it up: a position to start from that the game's own
// operations would take many steps to reach.
struct GameTestAccess {
    static GameState &State(Game &game) { return game.state_; }
};

inline GameState &EditState(Game &game) {
    return GameTestAccess::State(game);
}
