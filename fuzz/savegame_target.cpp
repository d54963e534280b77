#include "targets.h"

#include "engine/game.h"
#include "storage/errors.h"
#include "storage/savegame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "saved-game fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

void FuzzSavedGameFile(const std::uint8_t *data, std::size_t size) {
    const std::span<const std::uint8_t> contents(data, size);
    SavedGame saved;
    try {
        saved = DecodeGame(contents);
    } catch (const EInOutError &error) {
        Check(size < SavedGameBytes && error.ErrorCode == ErrorReadBeyondEnd,
              "only a short file may fail to read");
        return;
    } catch (const EInvalidGameFile &) {
        Check(size >= SavedGameBytes, "a short file is reported as invalid");
        return;
    }
    Check(size >= SavedGameBytes, "a short file decoded");
    Check(saved.state.CurrentRow >= 1 && saved.state.CurrentRow <= BoardRows + 1,
          "current row out of range");

    // Everything but the two flag records comes back as it was read.
    const auto again = EncodeGame(saved.state, saved.AllowRepeats);
    Check(std::equal(again.begin(), again.begin() + 364, data), "records changed on the way");

    NullDisplay display;
    WindowFlags flags;
    Game game{display, flags, RandomSource([] { return std::uint64_t{1}; })};
    game.ApplySavedGame(saved);
    Check(game.State().SelectedColour == SlotColour(game.State().GamePalette[0]),
          "selected colour is not slot 1");

    // Play on from the loaded state: nothing may index outside the board or the pegs.
    for (int column = 0; column <= BoardColumns + 1; ++column) {
        game.PlaceColour(column);
    }
    game.SwapCells(1, 4);
    game.SwapCells(0, 5);
    for (int row = 0; row <= BoardRows + 2; ++row) {
        game.CopyRow(row);
        (void)game.RowComplete(row);
    }
    (void)game.AnyCellFilled();
    (void)game.InProgress();
    for (int n = 0; n < 12; ++n) {
        game.ScoreCurrentRow();
    }
    game.ClearCurrentRow();
    game.GiveUp();
    game.NewGame();
    Check(game.State().CurrentRow == 1, "new game after a load");
}
