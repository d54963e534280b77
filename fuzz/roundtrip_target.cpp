#include "targets.h"

#include "engine/game.h"
#include "storage/errors.h"
#include "storage/savegame.h"
#include "storage/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "round-trip fuzz: %s\n", what);
        std::abort();
    }
}

// The same input always draws the same secrets, so a finding can be replayed.
std::uint64_t Seed(std::string_view text) {
    std::uint64_t hash = 1469598103934665603u;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    }
    return hash;
}

} // namespace

void FuzzSettingsRoundTrip(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const StartupSettings settings = StartupSettingsFromText(text);
    Check(ValidPalette(settings.SettingsPalette),
          "the settings let through a palette games refuse");

    // Start-up as the window does it, then a game in each repeat mode, since the player may
    // switch the setting before the next new game.
    for (const bool repeats : {settings.AllowRepeats, !settings.AllowRepeats}) {
        NullDisplay display;
        WindowFlags flags;
        const std::uint64_t seed = Seed(text) + (repeats ? 1 : 0);
        Game played{display, flags, RandomSource([seed] { return seed; })};
        played.SetAllowRepeats(repeats);
        played.SetSettingsPalette(settings.SettingsPalette);
        played.NewGame();
        for (int column = 1; column <= BoardColumns; ++column) {
            played.PlaceColour(column);
        }
        played.ScoreCurrentRow();

        // The bytes SaveGame writes, read back the way LoadGame reads them.
        const auto bytes = EncodeGame(played.State(), played.Settings().AllowRepeats);
        SavedGame saved;
        try {
            saved = DecodeGame(bytes);
        } catch (const EInvalidGameFile &) {
            Check(false, "a saved game is refused as invalid");
        } catch (const EInOutError &) {
            Check(false, "a saved game cannot be read");
        }
        Game loaded{display, flags};
        loaded.ApplySavedGame(saved);
        const GameState &a = played.State();
        const GameState &b = loaded.State();
        Check(a.GamePalette == b.GamePalette && a.Secret == b.Secret && a.Board == b.Board &&
                  a.Pegs == b.Pegs && a.CurrentRow == b.CurrentRow && a.Solved == b.Solved,
              "the loaded game differs from the saved one");
        Check(loaded.Settings().AllowRepeats == repeats, "the repeat mode changed on the way");
    }
}
