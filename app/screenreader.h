#pragma once

#include "engine/game.h"

#include <QString>

#include <string>

class BoardView;
class QMenu;
class QWidget;
class TDrawGrid;

// Installs the accessible interfaces of the program's own controls. The toolkit asks for
// them only when a screen reader (or another client of the accessibility bus) reads the
// window, so without one nothing is made.
void InstallScreenReaderSupport();

// A menu that pops up over the window (the row menu) as a screen reader hears it, set up
// before each opening: the first while a reader listens makes what it needs, and without one
// nothing is made.
// - The menu takes the window system's focus while the window stays the program's active
//   one: the toolkit then tells a reader that the window has become active, and the reader,
//   already on the menu's first item, speaks the window's title after it. While the menu is
//   open the window's loss of the focus is kept from the toolkit's window object, which does
//   nothing else with it. The focus coming back is told as ever, and the reader hears the
//   window and its board again as after a dialog.
// - A submenu closed by Esc leaves the menu open on the item that opened it, which the
//   toolkit does not tell again: the reader would stay on the submenu's item it heard last.
//   That item is told once more.
void PrepareMenuForReader(QWidget &window, QMenu &menu);

// What a screen reader hears of the board as the game goes on, beside the texts it reads of
// the cells (BoardView): where its focus is, a new ending of the game, the cells a change
// wrote and where a save went. While no reader listens only the focus is kept.
class BoardReader {
public:
    BoardReader(TDrawGrid &board, const Game &game, const BoardView &view)
        : board_(board), game_(game), view_(view) {}

    // The reader's cell on the board is the mark's while the current row takes moves, else the
    // board itself, whose description tells how the game ended; a new ending is told at once.
    void UpdateFocus();
    // A new current row begins (a new game, a load, a scored row): the reader hears with its
    // landing on it what the row before brought.
    void RowBegins();
    // A key placed a colour in column col of the current row, and the mark goes on: the reader
    // hears it beside the cell the mark lands on.
    void TellPlaced(int col);
    // "uloženo: NAME" to the reader with the board's next focus, in place of the description
    // of the cell it lands on, or of the board itself once the game is over.
    void TellSave(const std::string &path);

private:
    TDrawGrid &board_;
    const Game &game_;
    const BoardView &view_;
    // The board's description the reader was last told.
    QString toldBoardDescription_;
};
