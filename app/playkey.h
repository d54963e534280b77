#pragma once

// What a key of keyboard play stands for, as the keyboard's filter (KeyboardPlay) reads it
// from the keys and the focus, and the window acts on it.
enum class PlayAction {
    Colour,    // a click on palette slot Slot, then a left click on the marked cell
    MarkLeft,  // the mark one cell left along the current row
    MarkRight, // one cell right
    MarkFirst, // to column 1
    MarkLast,  // to column 4
    MarkUp,    // the mark onto the row above, up to row 1, to read the scored rows
    MarkDown,  // the row below, down to the current row (the board itself, once it is over)
    Score,     // "Ukaž úspěch"
    RowMenu,   // the row menu, as a right click on the marked cell opens it
    // Where the keys meet a control of their own, or the board takes the focus or a press:
    SwatchNext,     // an arrow on a swatch: swatch Slot, the next one round the six, picked
    SwatchPrevious, // the one before, round the six
    SecretChord,    // the key chord completed over the focused secret grid
    BoardTabbedTo,  // the board reached with Tab or Shift+Tab: the mark shows
    BoardPressed,   // a mouse press on the board: the mark hides until the next play key
};

struct PlayKey {
    PlayAction Action = PlayAction::Colour;
    int Slot = 0; // 1..6 for Colour and the swatch arrows, else 0

    friend bool operator==(const PlayKey &, const PlayKey &) = default;
};
