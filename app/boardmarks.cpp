#include "boardmarks.h"

#include <algorithm>

void BoardMarks::PlaceAt(int row, int column, int currentRow) {
    const int current = std::clamp(currentRow, 1, BoardRows + 1);
    MarkRow = std::clamp(row, 1, current);
    MarkColumn = std::clamp(column, 1, BoardColumns);
}

void BoardMarks::Step(PlayAction key, int currentRow) {
    switch (key) {
    case PlayAction::MarkLeft:
        PlaceAt(MarkRow, MarkColumn - 1, currentRow);
        break;
    case PlayAction::MarkRight:
        PlaceAt(MarkRow, MarkColumn + 1, currentRow);
        break;
    case PlayAction::MarkUp:
        PlaceAt(MarkRow - 1, MarkColumn, currentRow);
        break;
    case PlayAction::MarkDown:
        PlaceAt(MarkRow + 1, MarkColumn, currentRow);
        break;
    case PlayAction::MarkFirst:
        PlaceAt(MarkRow, 1, currentRow);
        break;
    case PlayAction::MarkLast:
        PlaceAt(MarkRow, BoardColumns, currentRow);
        break;
    case PlayAction::Colour:
    case PlayAction::Score:
    case PlayAction::RowMenu:
    case PlayAction::SwatchNext:
    case PlayAction::SwatchPrevious:
    case PlayAction::SecretChord:
    case PlayAction::BoardTabbedTo:
    case PlayAction::BoardPressed:
        break;
    }
}

// The colour goes to the current row, and the mark with it, from a row above too.
int BoardMarks::ColourKeyFills(int currentRow) {
    Place(MarkColumn, currentRow);
    const int column = MarkColumn;
    Place(column + 1, currentRow);
    return column;
}

void BoardMarks::AfterTakeBack(const TakenBack &taken, const BoardRow &row, int currentRow) {
    if (taken.PlacedColumn != 0) {
        Place(taken.PlacedColumn, currentRow);
        return;
    }
    const auto empty = std::find(row.begin(), row.end(), EmptyCell);
    Place(empty != row.end() ? static_cast<int>(empty - row.begin()) + 1 : MarkColumn, currentRow);
}
