#pragma once

#include "engine/game.h"
#include "tests/support/gametestaccess.h"

#include <gtest/gtest.h>

#include <array>

// A fresh game in the default palette, with its board rows set and read four cells at a time.
template <class Display = NullDisplay> struct NewGameTest : ::testing::Test {
    using Row = std::array<TColor, 4>;

    Display display;
    WindowFlags flags;
    Game game{display, flags};

    void SetUp() override {
        game.SetSettingsPalette(DefaultPalette);
        game.NewGame();
    }
    void Fill(int row, const Row &r) {
        for (int k = 1; k <= 4; ++k) {
            EditState(game).Board[row][k] = r[k - 1];
        }
    }
    Row RowOf(int row) const {
        return {game.State().Board[row][1], game.State().Board[row][2], game.State().Board[row][3],
                game.State().Board[row][4]};
    }
};
