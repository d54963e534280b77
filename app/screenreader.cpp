// What a screen reader reads of the main window, and where its focus goes.
#include "screenreader.h"

#include "controls/GradText.h"
#include "controls/RoundBtn.h"
#include "engine/possiblesecrets.h"
#include "platform/colourname.h"
#include "platform/drawgrid.h"
#include "platform/helptext.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/statictext.h"
#include "zakl_okno.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <filesystem>

void InstallScreenReaderSupport() {
    for (const QAccessible::InterfaceFactory factory :
         {&DrawGridAccessible, &StaticTextAccessible, &ImageAccessible, &PanelAccessible,
          &RoundButtonAccessible, &GradTextAccessible, &HelpTextAccessible}) {
        QAccessible::installFactory(factory);
    }
}

void TForm1::ConnectScreenReader() {
    DrawGrid1->SetAccessibleCells({QAccessible::Table, QAccessible::Cell, BoardColumns, BoardRows,
                                   [this](int col, int row, QAccessible::Text kind) {
                                       return DrawGrid1Text(col, row, kind);
                                   }});
    // One text a board row, beside the row it tells of.
    DrawGrid2->SetAccessibleCells({QAccessible::List, QAccessible::StaticText, 1, BoardRows,
                                   [this](int col, int row, QAccessible::Text kind) {
                                       return DrawGrid2Text(col, row, kind);
                                   }});
    DrawGrid3->SetAccessibleCells({QAccessible::Table, QAccessible::Cell, BoardColumns, 1,
                                   [this](int col, int row, QAccessible::Text kind) {
                                       return DrawGrid3Text(col, row, kind);
                                   }});
    Panel1->setAccessibleName(QStringLiteral("barvy"));
    for (TStaticText *swatch : StaticText) {
        swatch->SetAccessibleRole(QAccessible::RadioButton);
    }

    // Tab and Shift+Tab go round the board, the swatches and the two buttons; the mouse
    // still gives the focus only to the grids, as before.
    DrawGrid1->setFocusPolicy(Qt::StrongFocus);
    QWidget *previous = DrawGrid1;
    for (QWidget *next :
         {static_cast<QWidget *>(StaticText[0]), static_cast<QWidget *>(StaticText[1]),
          static_cast<QWidget *>(StaticText[2]), static_cast<QWidget *>(StaticText[3]),
          static_cast<QWidget *>(StaticText[4]), static_cast<QWidget *>(StaticText[5]),
          static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2)}) {
        next->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    DrawGrid1->installEventFilter(this);
}

QString TForm1::RowResult(int boardRow) const {
    const QString result = DrawGrid2Hint(0, 2 * (boardRow - 1));
    return result.isEmpty() ? QStringLiteral("nehodnoceno") : result;
}

QString TForm1::BoardDescription() const {
    const GameState &state = game_.State();
    QString text;
    if (state.Solved) {
        text = QStringLiteral("konec hry: tajenka uhodnuta");
    } else if (flags_.GivenUp) {
        text = QStringLiteral("hra ukončena");
    } else if (state.CurrentRow > BoardRows) {
        text = QStringLiteral("konec hry: tajenka neuhodnuta");
    } else {
        return QStringLiteral("aktuální řádka %1").arg(state.CurrentRow);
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

QString TForm1::DrawGrid1Text(int col, int row, QAccessible::Text kind) const {
    const GameState &state = game_.State();
    if (col < 0 || row < 0) {
        switch (kind) {
        case QAccessible::Name:
            return QStringLiteral("deska");
        case QAccessible::Description:
            return BoardDescription();
        default:
            return {};
        }
    }
    const int boardRow = row + 1;
    if (kind == QAccessible::Name) {
        const QString name = ColourNameText(state.Board[boardRow][col + 1]);
        return name.isEmpty() ? QStringLiteral("prázdné") : name;
    }
    return kind == QAccessible::Description ? BoardCellDescription(boardRow, col + 1) : QString();
}

// A reader that lands on a row from elsewhere reads its four cells by itself, and hears from
// the description where it is and what the row before brought; one that moves along the row
// hears the row as it stands, so that each key tells what it placed.
QString TForm1::BoardCellDescription(int boardRow, int col) const {
    const GameState &state = game_.State();
    const QString note = DrawGrid1->AccessibleNote(col - 1, boardRow - 1);
    if (!note.isEmpty()) {
        return note;
    }
    const bool entered = DrawGrid1->AccessibleFocusEnteredRow(col - 1, boardRow - 1);
    if (boardRow < state.CurrentRow) {
        if (entered) {
            return QStringLiteral("řádka %1, sloupec %2: %3")
                .arg(boardRow)
                .arg(col)
                .arg(RowResult(boardRow));
        }
        return QStringLiteral("řádka %1: %2").arg(boardRow).arg(RowResult(boardRow));
    }
    if (!game_.TakesMovesOn(boardRow)) {
        return {};
    }
    if (!entered) {
        QStringList cells;
        for (int k = 0; k < BoardColumns; ++k) {
            cells << DrawGrid1Text(k, boardRow - 1, QAccessible::Name);
        }
        return QStringLiteral("aktuální řádka %1: %2")
            .arg(boardRow)
            .arg(cells.join(QStringLiteral(", ")));
    }
    QString text = QStringLiteral("aktuální řádka %1, sloupec %2").arg(boardRow).arg(col);
    if (boardRow > 1) {
        text += QStringLiteral("; řádka %1: %2").arg(boardRow - 1).arg(RowResult(boardRow - 1));
    }
    return text;
}

void TForm1::TellReaderOfSave(const std::string &path) {
    if (!QAccessible::isActive()) {
        return;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    DrawGrid1->SetAccessibleNote(
        QStringLiteral("uloženo: ") +
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QString TForm1::DrawGrid2Text(int col, int row, QAccessible::Text kind) const {
    if (kind != QAccessible::Name) {
        return {};
    }
    return col < 0 || row < 0 ? QStringLiteral("hodnocení") : RowResult(row + 1);
}

// A covered secret gives nothing away.
QString TForm1::DrawGrid3Text(int col, int row, QAccessible::Text kind) const {
    if (kind != QAccessible::Name) {
        return {};
    }
    if (col < 0 || row < 0) {
        return QStringLiteral("tajenka");
    }
    return game_.State().SecretShown ? ColourNameText(game_.State().Secret[col + 1])
                                     : QStringLiteral("skrytá");
}

void TForm1::UpdateReaderFocus() {
    const int row = game_.State().CurrentRow;
    std::optional<QPoint> cell;
    if (game_.CurrentRowOpen()) {
        cell = QPoint(markColumn_ - 1, std::clamp(markRow_, 1, row) - 1);
    }
    const int told = DrawGrid1->AccessibleFocusCount();
    DrawGrid1->SetAccessibleFocus(cell);
    if (!QAccessible::isActive()) {
        return;
    }
    const QString description = BoardDescription();
    // A reader that has just heard the board's focus has heard its description with it.
    if (description != toldBoardDescription_ && DrawGrid1->AccessibleFocusCount() != told) {
        toldBoardDescription_ = description;
    } else if (description != toldBoardDescription_) {
        toldBoardDescription_ = description;
        DrawGrid1->AccessibleTextChanged(-1, -1, QAccessible::DescriptionChanged);
    }
}

void TForm1::TakeKeyboardToBoard() {
    const QWidget *focus = QApplication::focusWidget();
    const bool inOrder = focus == Button1 || focus == Button2 ||
                         std::find(StaticText.begin(), StaticText.end(), focus) != StaticText.end();
    if (focus != nullptr && inOrder) {
        DrawGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::TellReaderOfRowChanges() {
    if (!QAccessible::isActive()) {
        return;
    }
    const int row = game_.State().CurrentRow;
    std::array<TColor, BoardColumns> cells{};
    if (game_.CurrentRowOnBoard()) {
        for (int col = 1; col <= BoardColumns; ++col) {
            cells[static_cast<std::size_t>(col - 1)] = game_.State().Board[row][col];
        }
    }
    if (row == toldRow_) {
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (cells[k] != toldCells_[k]) {
                DrawGrid1->AccessibleTextChanged(static_cast<int>(k), row - 1,
                                                 QAccessible::NameChanged);
            }
        }
    }
    toldRow_ = row;
    toldCells_ = cells;
    // A reader speaks no change of a table cell's name or description (Qt 6.4 sends their
    // values wrongly, too): what the keys changed under a mark that stays is told by the
    // command that changed it, with the cell's focus (TellingReader).
}
