#pragma once

#include "colours.h"
#include "display.h"
#include "onebased.h"
#include "random.h"

#include <string>

inline constexpr int BoardRows = 10;
inline constexpr int BoardColumns = 4;
inline constexpr int PegCells = BoardRows * BoardColumns;

using BoardRow = OneBased<TColor, BoardColumns>;
using BoardCells = OneBased<BoardRow, BoardRows>;
using PegRow = OneBased<TColor, PegCells>;
using SecretRow = OneBased<TColor, BoardColumns>;

// The game in progress. Everything is zero until the first NewGame.
struct GameState {
    BoardCells Board{};
    PegRow Pegs{}; // the pegs of board row r are cells (r - 1) * 4 + 1 .. r * 4
    SecretRow Secret{};
    std::int32_t CurrentRow = 0; // 1..10 while playing, 11 once all rows are scored
    bool Solved = false;
    bool SecretShown = false;
    Palette GamePalette{};
    TColor SelectedColour = 0;

    friend bool operator==(const GameState &, const GameState &) = default;
};

// Held beside the game and outliving it.
struct GameSettings {
    bool AllowRepeats = false;
    Palette SettingsPalette{};
};

// The main window's own fields that belong to the game.
struct WindowFlags {
    bool Untouched = false;
    bool GivenUp = false;
    std::string GameFileName;
};

inline const char *const ModeCaptionUnique = "Hledat: jedinečné barvy";
inline const char *const ModeCaptionRepeats = "Hledat: nejedinečné barvy";

// What a press of the scoring button came to, so the window can beep and tell the player.
enum class ScoreOutcome {
    Ignored,       // all rows used; nothing read or written
    IncompleteRow, // "Je nutno zadat komplet celou řádku!"
    Scored,        // the row got its pegs, the game goes on (or all rows are used now)
    Won,           // four black pegs: "OK - gratuluji"
};

// The one rule for the palettes a game may have: every slot a colour of the table and at
// least four different colours, so that a secret can be drawn whichever way the repeat
// setting is switched. The settings reader, NewGame and the saved-game reader all ask it,
// so a game that is saved always loads again.
bool ValidPalette(const Palette &palette);

// One game with its settings and the window flags it reports to.
class Game {
public:
    Game(GameDisplay &display, WindowFlags &flags);
    Game(GameDisplay &display, WindowFlags &flags, RandomSource random);

    GameState state;
    GameSettings settings;
    WindowFlags &flags;
    GameDisplay &display;
    RandomSource random;

    // Empties the board, draws a new secret from SettingsPalette and resets the display.
    void NewGame();
    void ShowGamePalette();

    bool RowComplete(int row) const;
    void ScoreRow(int row);
    // The engine side of the scoring button.
    ScoreOutcome ScoreCurrentRow();
    // The give-up button: uncovers the secret for good.
    void GiveUp();

    // Row editing, each under its own guards; the callers repaint the board.
    void PlaceColour(int column);
    void CopyRow(int sourceRow);
    void ClearCurrentRow();
    void SwapCells(int a, int b);
    bool AnyCellFilled() const;

    // Playing, in the game's sense: neither solved nor given up.
    bool Running() const { return !state.Solved && !flags.GivenUp; }
    // Whether new game and open must ask before abandoning this one.
    bool InProgress() const;

    std::string ModeCaption() const;

private:
    bool CurrentRowOpen() const { return state.CurrentRow >= 1 && state.CurrentRow <= BoardRows; }
    void DrawSecret();
};
