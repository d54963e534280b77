#include "boardview.h"

#include "engine/possiblesecrets.h"
#include "platform/colourname.h"
#include "platform/gdi.h"

#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// The board's two figures. An empty cell is all button face; a piece is an ellipse inside
// the cell, outlined with a one-pixel pen, its corners showing the grid's button face.
void DrawEmptyCell(QPainter &canvas, const QRect &r, const QColor &face) {
    gdi::FillRect(canvas, gdi::Rect::FromQRect(r), face);
}

void DrawPieceFigure(QPainter &canvas, const QRect &r, const QColor &outline, const QColor &fill) {
    gdi::Ellipse(canvas, gdi::Rect::FromQRect(r), outline, 1, fill);
}

} // namespace

// ---- Pictures ----

void BoardView::DrawGrid1DrawCell(QPainter &canvas, const QWidget &grid, int col, int row,
                                  const QRect &rect) const {
    const QColor face = gdi::ResolveColour(clBtnFace, grid);
    const TColor v = game_.State().Board[row + 1][col + 1];
    if (v == EmptyCell) {
        DrawEmptyCell(canvas, rect, face);
    } else {
        DrawPieceFigure(canvas, rect, gdi::ResolveColour(clBlack, grid),
                        gdi::ResolveColour(v, grid));
    }
    // The keys' mark: the classic focus frame along the cell's edge, in black and white dots,
    // which show on the button face, on the piece's outline where its circle meets the edge,
    // and beside the dark grid lines alike.
    if (MarkDrawnAt(row + 1, col + 1)) {
        gdi::DrawFocusRectOnAnyGround(canvas, gdi::Rect::FromQRect(rect));
    }
}

void BoardView::DrawGrid2DrawCell(QPainter &canvas, const QWidget &grid, int col, int row,
                                  const QRect &rect) const {
    const QColor face = gdi::ResolveColour(clBtnFace, grid);
    const TColor v = game_.State().Pegs[2 * row + col + 1];
    if (v == EmptyCell) {
        DrawEmptyCell(canvas, rect, face);
        return;
    }
    const QColor peg = gdi::ResolveColour(v, grid);
    DrawPieceFigure(canvas, rect, peg, peg);
}

void BoardView::DrawGrid3DrawCell(QPainter &canvas, const QWidget &grid, int col, int,
                                  const QRect &rect) const {
    DrawEmptyCell(canvas, rect, gdi::ResolveColour(clBtnFace, grid));
    if (game_.State().SecretShown) {
        DrawPieceFigure(canvas, rect, gdi::ResolveColour(clBlack, grid),
                        gdi::ResolveColour(game_.State().Secret[col + 1], grid));
        return;
    }
    const QColor red = gdi::ResolveColour(clRed, grid);
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    gdi::LineWithoutEnd(canvas, {rect.left(), bottom}, {right, rect.top()}, red);
    gdi::LineWithoutEnd(canvas, {rect.left(), rect.top()}, {right, bottom}, red);
}

bool BoardView::MarkDrawnAt(int row, int col) const {
    return marks_.MarkShown && MarkCell() == QPoint(col - 1, row - 1);
}

// While the current row takes moves the mark is on it or on a row above; once the game is
// over, on a scored row the keys took it to. The current row's place is then the board's
// own, where every ending leaves the mark.
std::optional<QPoint> BoardView::MarkCell() const {
    const int current = game_.State().CurrentRow;
    if (game_.CurrentRowOpen()) {
        return QPoint(marks_.MarkColumn - 1, std::clamp(marks_.MarkRow, 1, current) - 1);
    }
    if (marks_.MarkRow >= 1 && marks_.MarkRow < current && marks_.MarkRow <= BoardRows) {
        return QPoint(marks_.MarkColumn - 1, marks_.MarkRow - 1);
    }
    return std::nullopt;
}

// ---- Tooltips ----

QString BoardView::DrawGrid1Hint(int col, int row) const {
    const TColor v = game_.State().Board[row + 1][col + 1];
    return v == EmptyCell ? QString() : ColourNameText(v);
}

// The four peg cells of a board row share its tip; rows not yet scored have none. The count
// is what this row left, so that each row shows what it told.
QString BoardView::DrawGrid2Hint(int, int row) const {
    const int boardRow = row / 2 + 1;
    const std::vector<ScoredGuess> guesses = ScoredGuesses(game_.State());
    if (boardRow > static_cast<int>(guesses.size())) {
        return {};
    }
    const PegCount pegs = guesses[static_cast<std::size_t>(boardRow - 1)].pegs;
    QString text = QStringLiteral("černé %1, bílé %2").arg(pegs.black).arg(pegs.white);
    if (game_.Running()) {
        text += QStringLiteral(" – možných tajenek zbývá %1")
                    .arg(RemainingSecretsAfterRow(game_, boardRow));
    }
    return text;
}

// A covered secret gives nothing away.
QString BoardView::DrawGrid3Hint(int col, int) const {
    return game_.State().SecretShown ? ColourNameText(game_.State().Secret[col + 1]) : QString();
}

// ---- What a screen reader reads ----

QString BoardView::RowResult(int boardRow) const {
    const QString result = DrawGrid2Hint(0, 2 * (boardRow - 1));
    return result.isEmpty() ? QStringLiteral("nehodnoceno") : result;
}

QString BoardView::BoardDescription() const {
    const GameState &state = game_.State();
    QString text;
    if (state.Solved) {
        text = QStringLiteral("konec hry: tajenka uhodnuta");
    } else if (!game_.Running()) {
        text = QStringLiteral("hra ukončena"); // given up
    } else if (state.CurrentRow > BoardRows) {
        text = QStringLiteral("konec hry: tajenka neuhodnuta");
    } else {
        return {};
    }
    // An ended game has no current row to tell its last result: the board tells it.
    const int last = std::min(state.CurrentRow, BoardRows + 1) - 1;
    if (last >= 1) {
        text += QStringLiteral("; řádka %1: %2").arg(last).arg(RowResult(last));
    }
    if (state.SecretShown) {
        QStringList names;
        for (int k = 1; k <= BoardColumns; ++k) {
            names << ColourNameText(state.Secret[k]);
        }
        text += QStringLiteral("; tajenka: ") + names.join(QStringLiteral(", "));
    }
    return text;
}

// ---- The row menu and the swatches ----

// It opens only on a row that has been reached while the game runs.
RowMenuOffer BoardView::RowMenuAt(int row, int col) const {
    RowMenuOffer offer;
    offer.OnCurrentRow = game_.TakesMovesOn(row);
    offer.Opens =
        row >= 1 && row <= game_.State().CurrentRow && BoardRow::contains(col) && game_.Running();
    return offer;
}

QString BoardView::RowMenuTitle() const {
    return QStringLiteral("< řad.:%1, sl.:%2").arg(marks_.MenuRow).arg(marks_.MenuCol);
}

QString BoardView::RowMenuReaderTitle() const {
    return QStringLiteral("řádka %1, sloupec %2").arg(marks_.MenuRow).arg(marks_.MenuCol);
}

std::size_t BoardView::ChosenSwatchFor(const std::array<TColor, 6> &shown, TColor colour) const {
    if (marks_.ChosenSwatch < shown.size() && shown[marks_.ChosenSwatch] == colour) {
        return marks_.ChosenSwatch;
    }
    const auto first = std::find(shown.begin(), shown.end(), colour);
    return static_cast<std::size_t>(first - shown.begin());
}

QString BoardView::DrawGrid1Text(int col, int row, QAccessible::Text kind,
                                 const ReaderCell &reader) const {
    const GameState &state = game_.State();
    if (col < 0 || row < 0) {
        switch (kind) {
        case QAccessible::Name:
            return QStringLiteral("deska");
        case QAccessible::Description:
            return reader.Note.isEmpty() ? BoardDescription() : reader.Note;
        default:
            return {};
        }
    }
    const int boardRow = row + 1;
    if (kind == QAccessible::Name) {
        const QString name = ColourNameText(state.Board[boardRow][col + 1]);
        return name.isEmpty() ? QStringLiteral("prázdné") : name;
    }
    return kind == QAccessible::Description ? BoardCellDescription(boardRow, col + 1, reader)
                                            : QString();
}

QString BoardView::ScoredRowText(int boardRow) const {
    return QStringLiteral("řádka %1: %2").arg(boardRow).arg(RowResult(boardRow));
}

// A cell tells only what the reader's focus on it told: a reader that lands on a row reads its
// cells by itself, so each is heard once. Landing, the focused cell tells which row it is and
// its column, and on a scored row its result; moving along the row, its column; beside it
// what the focus brought (the result of the row before, the colour the key placed).
QString BoardView::BoardCellDescription(int boardRow, int col, const ReaderCell &reader) const {
    if (!reader.Told) {
        return {};
    }
    if (!reader.Note.isEmpty()) {
        return reader.Note;
    }
    QString text;
    if (boardRow < game_.State().CurrentRow) {
        text = reader.EnteredRow ? QStringLiteral("řádka %1, sloupec %2: %3")
                                       .arg(boardRow)
                                       .arg(col)
                                       .arg(RowResult(boardRow))
                                 : QStringLiteral("sloupec %1").arg(col);
    } else if (game_.TakesMovesOn(boardRow)) {
        text = reader.EnteredRow
                   ? QStringLiteral("aktuální řádka %1, sloupec %2").arg(boardRow).arg(col)
                   : QStringLiteral("sloupec %1").arg(col);
    } else {
        return {};
    }
    if (!reader.Aside.isEmpty()) {
        text += QStringLiteral("; ") + reader.Aside;
    }
    return text;
}

QString BoardView::DrawGrid2Text(int col, int row, QAccessible::Text kind) const {
    if (kind != QAccessible::Name) {
        return {};
    }
    return col < 0 || row < 0 ? QStringLiteral("hodnocení") : RowResult(row + 1);
}

// A covered secret gives nothing away.
QString BoardView::DrawGrid3Text(int col, int row, QAccessible::Text kind) const {
    if (kind != QAccessible::Name) {
        return {};
    }
    if (col < 0 || row < 0) {
        return QStringLiteral("tajenka");
    }
    return game_.State().SecretShown ? ColourNameText(game_.State().Secret[col + 1])
                                     : QStringLiteral("skrytá");
}

std::optional<QPoint> BoardView::ReaderFocusCell() const {
    return MarkCell();
}
