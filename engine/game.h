#pragma once

#include "colours.h"
#include "display.h"
#include "onebased.h"
#include "random.h"

#include <optional>
#include <string>
#include <vector>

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

// What a saved-game file holds, checked. SecretShown and SelectedColour are not stored
// and stay false and 0 here.
struct SavedGame {
    GameState state;
    bool AllowRepeats = false;
};

// What a press of the scoring button came to, so the window can beep and tell the player.
enum class ScoreOutcome {
    Ignored,       // the game won, given up or all rows used; nothing read or written
    IncompleteRow, // "Je nutno zadat komplet celou řádku!"
    Scored,        // the row got its pegs, the game goes on (or all rows are used now)
    Won,           // four black pegs: "OK - gratuluji"
};

// The pegs one guess earns against a secret.
struct PegCount {
    int black = 0;
    int white = 0;
    friend bool operator==(const PegCount &, const PegCount &) = default;
};

// A black peg for each position with the secret's colour, a white one for each further
// colour of the guess that the secret holds elsewhere; each cell and position counts once.
PegCount ScoreGuess(const BoardRow &guess, const SecretRow &secret);

// The one rule for the palettes a game may have: every slot a colour of the table and at
// least four different colours, so that a secret can be drawn whichever way the repeat
// setting is switched. The settings reader, NewGame and the saved-game reader all ask it,
// so a game that is saved always loads again.
bool ValidPalette(const Palette &palette);

// What one Ctrl+Z took back, so that the keyboard's mark can follow it.
struct TakenBack {
    // The column a placing changed; 0 when a copy, a clear or a swap was taken back.
    int PlacedColumn = 0;

    friend bool operator==(const TakenBack &, const TakenBack &) = default;
};

// One game with its settings and the window flags it reports to.
class Game {
public:
    Game(GameDisplay &display, WindowFlags &flags);
    Game(GameDisplay &display, WindowFlags &flags, RandomSource random);

    const GameState &State() const { return state_; }
    // The settings the next game is drawn with.
    const GameSettings &Settings() const { return settings_; }
    // The repeat setting: from the settings file at start-up and from the settings menu. The
    // game in progress keeps its mode; the next new game takes the new one.
    void SetAllowRepeats(bool allow) { settings_.AllowRepeats = allow; }
    // The palette of the next new game: from the settings file and the palette dialog.
    void SetSettingsPalette(const Palette &palette) { settings_.SettingsPalette = palette; }
    // The logo's changing colours are drawn from the secret's generator.
    RandomSource &Random() { return random_; }

    // Empties the board, draws a new secret from SettingsPalette and resets the display.
    void NewGame();
    // A game read from a file takes this one's place: its fields, the repeat setting, the
    // flags and the display, as NewGame brings them up to date for a new game.
    void ApplySavedGame(const SavedGame &saved);
    // What a save writes: the game and the repeat setting.
    SavedGame ToSaved() const;
    // A save went through: the game counts as untouched and not given up.
    void MarkSaved();

    // A palette swatch was clicked: its colour is the one placed from now on.
    void SelectColour(TColor colour);
    // The secret grid's key chord uncovers the secret or covers it again; nothing else
    // of the game changes.
    void ToggleSecretShown();

    bool RowComplete(int row) const;
    // The engine side of the scoring button; only the open current row is scored.
    ScoreOutcome ScoreCurrentRow();
    // The give-up button: uncovers the secret for good.
    void GiveUp();

    // Row editing, each doing nothing unless the current row is open (below) and its
    // arguments are on the board; the callers repaint the board.
    void PlaceColour(int column);
    void CopyRow(int sourceRow);
    void ClearCurrentRow();
    void SwapCells(int a, int b);
    bool AnyCellFilled() const;

    // Playing, in the game's sense: neither solved nor given up.
    bool Running() const { return !state_.Solved && !flags_.GivenUp; }
    // The current row is one of the board's ten: not yet 11, once all rows are scored.
    bool CurrentRowOnBoard() const { return BoardCells::contains(state_.CurrentRow); }
    // The current row takes moves: the game runs and the row is on the board. Only then do
    // the row's editing and taking back change anything.
    bool CurrentRowOpen() const { return Running() && CurrentRowOnBoard(); }
    // Whether moves on board row row (from 1) go anywhere: it is the open current row.
    bool TakesMovesOn(int row) const { return CurrentRowOpen() && row == state_.CurrentRow; }
    // Whether new game and open must ask before abandoning this one.
    bool InProgress() const;

    // Whether the secret of this game may repeat colours, as Label1 tells it; the setting
    // may have been toggled since.
    bool RepeatsInPlay() const { return repeatsInPlay_; }

    // Ctrl+Z: the current row goes back one change, as far as the row as it was when it
    // became current. Only while the game is running; Untouched stays as it is.
    // Nothing when the row did not change.
    std::optional<TakenBack> TakeBack();

private:
    // Tests set up the positions they need through this; the program only through the
    // operations above.
    friend struct GameTestAccess;

    std::string ModeCaption() const;
    // Label1 takes the mode of the setting, which from now on is the mode of this game.
    void ShowModeCaption();
    void ShowGamePalette();
    // Scores board row row into its four peg cells and sets Solved on four black pegs.
    void ScoreRow(int row);
    // The row's changes can no longer be taken back: a new row, game or load begins.
    void ForgetTakeBacks() { takeBacks_.clear(); }
    void DrawSecret();
    // The display steps that a new game and a loaded one share.
    void RepaintGrids();
    void TakeFirstColour();
    // Keeps the current row as it stood before a change, if the change did change it;
    // column: the one cell a placing wrote, 0 for a change of the whole row.
    void RememberRow(const BoardRow &before, int column = 0);

    GameState state_;
    GameSettings settings_;
    WindowFlags &flags_;
    GameDisplay &display_;
    RandomSource random_;
    bool repeatsInPlay_ = false;
    struct Change {
        BoardRow before;
        int column = 0; // as RememberRow takes it
    };
    std::vector<Change> takeBacks_; // the current row before each change, oldest first
};
