#include "drawgrid.h"

#include "platform/gdi.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <utility>
#include <vector>

namespace {

// How long a reader has to present a cell it was focused on from outside the grid.
constexpr int FocusPresentedWaitMs = 1500;

// The keyboard goes to another window, a menu or the menu bar, or comes back from there.
bool AwayReason(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason;
}

} // namespace

TDrawGrid::TDrawGrid(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    // Clicking gives the grid the focus; the Tab key never does.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDrawGrid::SetGridSize(int colCount, int rowCount) {
    colCount_ = colCount;
    rowCount_ = rowCount;
    update();
}

void TDrawGrid::SetCellSize(int width, int height) {
    colWidth_ = width;
    rowHeight_ = height;
    update();
}

void TDrawGrid::SetGridLineWidth(int width) {
    lineWidth_ = width;
    update();
}

void TDrawGrid::SetColor(TColor colour) {
    color_ = colour;
    update();
}

void TDrawGrid::SetCtl3DBorder(bool on) {
    border_ = on;
    update();
}

QRect TDrawGrid::CellRect(int col, int row) const {
    return {col * (colWidth_ + lineWidth_), row * (rowHeight_ + lineWidth_), colWidth_, rowHeight_};
}

QPoint TDrawGrid::MouseCoord(int x, int y) const {
    const int pitchX = colWidth_ + lineWidth_;
    const int pitchY = rowHeight_ + lineWidth_;
    // A point on a grid line belongs to the cell left of it or above it.
    if (x < 0 || y < 0 || pitchX <= 0 || pitchY <= 0) {
        return {-1, -1};
    }
    const int col = x / pitchX;
    const int row = y / pitchY;
    if (col >= colCount_ || row >= rowCount_) {
        return {-1, -1};
    }
    return {col, row};
}

QColor TDrawGrid::LineColour() const {
    const QColor background = gdi::ResolveColour(color_, *this);
    return background == gdi::ResolveColour(clSilver, *this) ? gdi::ResolveColour(clGray, *this)
                                                             : gdi::ResolveColour(clSilver, *this);
}

void TDrawGrid::PaintBorder(QPainter &painter) const {
    if (!border_) {
        return;
    }
    // In the colours of the widget's state, as the class library's grid draws them.
    gdi::PaintSunkenEdge(painter, rect(), palette(), palette().currentColorGroup());
}

bool TDrawGrid::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip || !cellHint_) {
        return QWidget::event(event);
    }
    const auto *help = static_cast<QHelpEvent *>(event);
    const QPoint client = help->pos() - ClientOrigin();
    const QPoint cell = MouseCoord(client.x(), client.y());
    const QString text = cell.x() < 0 ? QString() : cellHint_(cell.x(), cell.y());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip stays while the pointer is on this cell and is asked for anew on the next.
    const QRect area = CellRect(cell.x(), cell.y()).translated(ClientOrigin());
    QToolTip::showText(help->globalPos(), text, this, area);
    return true;
}

void TDrawGrid::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintBorder(painter);
    const int b = BorderWidth();
    painter.setClipRect(b, b, width() - 2 * b, height() - 2 * b);
    painter.translate(b, b);
    painter.fillRect(0, 0, width() - 2 * b, height() - 2 * b, gdi::ResolveColour(color_, *this));
    // Lines first, then the cells, as the class library's grid does it: a cell painter
    // that strays onto a line stays visible.
    const QColor line = LineColour();
    for (int col = 0; col < colCount_; ++col) {
        const QRect cell = CellRect(col, 0);
        painter.fillRect(cell.left() + colWidth_, 0, lineWidth_,
                         rowCount_ * (rowHeight_ + lineWidth_), line);
    }
    for (int row = 0; row < rowCount_; ++row) {
        const QRect cell = CellRect(0, row);
        painter.fillRect(0, cell.top() + rowHeight_, colCount_ * (colWidth_ + lineWidth_),
                         lineWidth_, line);
    }
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            painter.save();
            emit OnDrawCell(&painter, col, row, CellRect(col, row));
            painter.restore();
        }
    }
}

void TDrawGrid::mousePressEvent(QMouseEvent *event) {
    if (focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    const QPoint client = event->position().toPoint() - ClientOrigin();
    emit OnMouseDown(event->button(), event->modifiers(), client.x(), client.y());
}

void TDrawGrid::mouseMoveEvent(QMouseEvent *event) {
    const QPoint client = event->position().toPoint() - ClientOrigin();
    emit OnMouseMove(event->modifiers(), client.x(), client.y());
}

// ---- What a screen reader reads ----

void TDrawGrid::SetAccessibleFocus(std::optional<QPoint> cell) {
    if (cell == focusCell_) {
        return;
    }
    focusCell_ = cell;
    if (hasFocus()) {
        SendAccessibleFocus();
    }
}

void TDrawGrid::AddAccessibleAside(const QString &aside) {
    if (QAccessible::isActive()) {
        pendingAsides_ << aside;
    }
}

TDrawGrid::FocusTold TDrawGrid::AccessibleFocusTold(int col, int row) const {
    const int index = col < 0 || row < 0 ? OwnIndex() : row * accessible_.cols + col;
    return index >= 0 && static_cast<std::size_t>(index) < told_.size()
               ? told_[static_cast<std::size_t>(index)]
               : FocusTold{};
}

int TDrawGrid::ReaderIndex() const {
    if (!hasFocus()) {
        return -1;
    }
    return focusCell_ ? CellIndex(*focusCell_) : OwnIndex();
}

// What a reader knows of the grid is kept up to date in two ways.
// - Each change of a text the reader has read is told as a change (TellTextChanges), with
//   this toolkit's and the newer one's bridges alike: Qt 6.4's sends the change without the
//   new text, which makes a reader drop what it kept and read the text again, Qt 6.8's with
//   it. A reader speaks a change only of the object it is on or one around it, and of a
//   table cell not at all (Orca 43), so none is sent there: the cell the reader is on is told
//   by its focus, and the cell it leaves once the focus has left it.
// - A cell's interface is made anew, which a reader takes for an object it has not met, in
//   two places only. The cell the reader is on, told once more (AnnounceAccessibleFocus): no
//   reader speaks a second focus of the same object, and Orca 43 no change of a cell. And
//   before a focus, each cell of the row landed on, or the cell moved to, whose description
//   has changed since the reader read it (RenewIfReadDiffers): Orca 48 keeps each object's
//   description for up to two seconds, whatever changes it is told meanwhile. The grid
//   itself likewise, before its own focus.
//
// Every focus told goes through here.
void TDrawGrid::SendAccessibleFocus(int presentTries) {
    if (!QAccessible::isActive()) {
        return;
    }
    // The reader's last focus has left the grid when the grid lost the keyboard.
    const int leaving = toldRow_ < 0 && !toldOwn_ ? -1 : toldIndex_;
    QAccessibleEvent focus(this, QAccessible::Focus);
    const bool fromOutside = toldRow_ < 0;
    checkPending_ = false;
    if (!fromOutside) {
        cameBack_ = false;
    }
    quietName_ = fromOutside && cameBack_ && focusCell_ && awayFromGrid_;
    quietCell_ = quietName_ && RowReadsAsLeft() ? focusCell_ : std::nullopt;
    told_.resize(static_cast<std::size_t>(OwnIndex() + 1));
    if (focusCell_) {
        const int index = CellIndex(*focusCell_);
        const bool entered = focusCell_->y() != toldRow_;
        if (entered) {
            // Into another row: no other cell tells what an earlier focus told.
            for (FocusTold &cell : told_) {
                cell = {};
            }
        }
        told_[static_cast<std::size_t>(index)] = {true, entered,
                                                  std::exchange(pendingNote_, QString()),
                                                  pendingAsides_.join(QStringLiteral("; "))};
        pendingAsides_.clear();
        toldRow_ = focusCell_->y();
        // A reader that reads the row on landing may keep what it read of each cell.
        if (entered) {
            for (int col = 0; col < accessible_.cols; ++col) {
                RenewIfReadDiffers(CellIndex({col, focusCell_->y()}));
            }
        } else {
            RenewIfReadDiffers(index);
        }
        focus.setChild(index);
    } else {
        toldRow_ = -1;
        OwnFocusTold();
    }
    toldIndex_ = focusCell_ ? CellIndex(*focusCell_) : OwnIndex();
    toldOwn_ = !focusCell_;
    TellTextChanges(leaving);
    ++focusCount_;
    tableRead_ = false;
    QAccessible::updateAccessibility(&focus);
    TellTextChanges(ReaderIndex());
    if (focusCell_ && fromOutside && presentTries > 0) {
        CheckFocusPresented(focusCount_, presentTries);
    }
}

// The reader comes into the grid from another window or control with its locus on that
// window, and a key it hears late (the one that closed a dialog, which the toolkit passes on
// without waiting long for the reader) makes it look for the focused object itself. It then
// takes the cell the grid has just focused as its locus without presenting it, and drops the
// cell's own focus as one it knows already: nothing of the board is heard. A reader that
// presents the cell asks the table for its size or for the cells of its row; one that has not
// asked after a while is told the cell once more, as a new cell, with its note. A focus told
// meanwhile for any other reason ends the wait.
void TDrawGrid::CheckFocusPresented(int focus, int tries) {
    checkPending_ = true;
    QTimer::singleShot(FocusPresentedWaitMs, this, [this, focus, tries] {
        if (focus != focusCount_) {
            return;
        }
        checkPending_ = false;
        if (tableRead_ || !QAccessible::isActive() || !hasFocus() || !focusCell_ || focusPending_) {
            return;
        }
        const FocusTold told = AccessibleFocusTold(focusCell_->x(), focusCell_->y());
        pendingNote_ = told.Note;
        pendingAsides_ = told.Aside.isEmpty() ? QStringList() : QStringList{told.Aside};
        // Into the row from outside again, as the first time.
        toldRow_ = -1;
        RenewAccessibleFocusCell();
        SendAccessibleFocus(tries - 1);
    });
}

// Coming back from another window or a menu to a cell of the grid it left, a reader takes the
// cell for one it comes to from elsewhere: it reads the table around it by its name (Orca 43),
// and the cell's whole row (both readers), which the player heard when the mark came into the
// row. The table is the one the reader left, and is told with no name, which a reader takes for
// a mere layout and passes over. Where the row still reads as it did then, only where the mark
// is is news: the grid then gives no other cell of the row by its place, where a reader looks
// for the row's cells (they stay the grid's children); a row that reads otherwise (a copied row,
// a loaded game) is read whole, as a landing. The reader's next focus on the grid ends both,
// and the name it read meanwhile is then told as a change.
bool TDrawGrid::RowReadsAsLeft() const {
    return focusCell_ && focusCell_->y() == awayRow_ && RowNames(awayRow_) == awayNames_;
}

QStringList TDrawGrid::RowNames(int row) const {
    QStringList names;
    for (int col = 0; col < accessible_.cols; ++col) {
        names << CurrentText(CellIndex({col, row}), QAccessible::Name);
    }
    return names;
}

void TDrawGrid::OwnFocusTold() {
    told_.resize(static_cast<std::size_t>(OwnIndex() + 1));
    told_[static_cast<std::size_t>(OwnIndex())] = {
        true, false, std::exchange(pendingNote_, QString()), {}};
    RenewAccessibleGridIfChanged();
}

QString TDrawGrid::CurrentText(int index, QAccessible::Text kind) const {
    if (!accessible_.text) {
        return {};
    }
    if (index == OwnIndex()) {
        return accessible_.text(-1, -1, kind);
    }
    return accessible_.text(index % accessible_.cols, index / accessible_.cols, kind);
}

void TDrawGrid::AccessibleTextRead(int index, QAccessible::Id id, QAccessible::Text kind,
                                   const QString &text) const {
    if (index < 0 || index > OwnIndex() ||
        (kind != QAccessible::Name && kind != QAccessible::Description)) {
        return;
    }
    known_.resize(static_cast<std::size_t>(OwnIndex() + 1));
    Known &known = known_[static_cast<std::size_t>(index)];
    if (known.id != id) {
        known = {id, {}, {}, {}};
    }
    if (kind == QAccessible::Name) {
        known.name = text;
    } else {
        known.description = text;
        known.readDescription = text;
    }
}

bool TDrawGrid::KnownInterfaceAlive(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= known_.size()) {
        return false;
    }
    const QAccessible::Id id = known_[static_cast<std::size_t>(index)].id;
    return id != 0 && QAccessible::accessibleInterface(id) != nullptr;
}

void TDrawGrid::RenewIfReadDiffers(int index) {
    if (!KnownInterfaceAlive(index)) {
        return;
    }
    const Known &known = known_[static_cast<std::size_t>(index)];
    if (!known.readDescription ||
        *known.readDescription == CurrentText(index, QAccessible::Description)) {
        return;
    }
    if (index == OwnIndex()) {
        RenewAccessibleGrid();
        return;
    }
    RenewAccessibleCell(index);
}

// Only what a reader has read can have changed for it; a cell it never read, or reads through
// an interface made anew, it reads as it is.
void TDrawGrid::TellTextChanges(int skipped) {
    if (!QAccessible::isActive()) {
        return;
    }
    for (int index = 0; index <= OwnIndex(); ++index) {
        if (index == skipped || !KnownInterfaceAlive(index)) {
            continue;
        }
        for (const auto &[kind, event] :
             {std::pair{QAccessible::Name, QAccessible::NameChanged},
              std::pair{QAccessible::Description, QAccessible::DescriptionChanged}}) {
            Known &known = known_[static_cast<std::size_t>(index)];
            std::optional<QString> &was =
                kind == QAccessible::Name ? known.name : known.description;
            const QString now = CurrentText(index, kind);
            if (!was || *was == now) {
                continue;
            }
            was = now;
            QAccessibleEvent changed(this, event);
            if (index != OwnIndex()) {
                changed.setChild(index);
            }
            // The toolkit reads the text it sends with the change; the reader has not read it.
            const std::optional<QString> read = known.readDescription;
            QAccessible::updateAccessibility(&changed);
            known_[static_cast<std::size_t>(index)].readDescription = read;
        }
    }
}

// Once the command is over: its own focus, if any, has been told by then. The cell the
// reader is on is told by the command that changed it (TellingReader), as a focus.
void TDrawGrid::AccessibleTextsChanged() {
    if (!QAccessible::isActive() || changesQueued_) {
        return;
    }
    changesQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            changesQueued_ = false;
            TellTextChanges(ReaderIndex());
        },
        Qt::QueuedConnection);
}

void TDrawGrid::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // The reader comes from outside the grid, and reads the row it lands on whole.
    toldRow_ = -1;
    // The toolkit tells the reader of the grid's focus only after this returns; the cell's
    // focus must come after it, or the reader would stay on the grid. A cell given up
    // meanwhile has told the grid itself already.
    // A cell told meanwhile (the mark moved by the command that gave the focus back) has
    // been heard already. Without a cell the toolkit's focus is the grid's own, which the
    // reader reads only once the command that gave it is over: until then nothing need be
    // told again.
    if (QAccessible::isActive()) {
        cameBack_ = AwayReason(event->reason());
        // Without a cell the toolkit's focus is the grid's own, with the note; with one the
        // cell's focus that follows takes it.
        if (focusCell_) {
            told_.resize(static_cast<std::size_t>(OwnIndex() + 1));
            told_[static_cast<std::size_t>(OwnIndex())] = {};
            RenewAccessibleGridIfChanged();
        } else {
            OwnFocusTold();
        }
        focusPending_ = true;
        const int told = focusCount_;
        QMetaObject::invokeMethod(
            this,
            [this, told] {
                focusPending_ = false;
                if (hasFocus() && focusCell_ && focusCount_ == told) {
                    SendAccessibleFocus();
                }
            },
            Qt::QueuedConnection);
    }
}

void TDrawGrid::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    // Where the reader was as the keyboard went to another window or a menu: on the grid
    // itself or on a cell of it. A menu that opens a dialog takes the keyboard from the grid
    // twice, with no focus told between: the first one tells.
    if (QAccessible::isActive()) {
        if (!AwayReason(event->reason())) {
            awayFromGrid_ = false;
            awayRow_ = -1;
        } else if (!focusCell_ || toldOwn_) {
            awayFromGrid_ = true;
            awayRow_ = -1;
        } else if (toldRow_ >= 0) {
            awayFromGrid_ = true;
            awayRow_ = toldRow_;
            awayNames_ = RowNames(toldRow_);
        }
    }
    cameBack_ = false;
    quietName_ = false;
    quietCell_.reset();
    toldRow_ = -1;
    toldOwn_ = false;
}

namespace {

// One cell as the reader sees it. The grid owns its cells' interfaces and lets them go
// with its own.
class AccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleGridCell(TDrawGrid *grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override {
        return grid_ && index_ < grid_->Accessible().cols * grid_->Accessible().rows;
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid() || !grid_->Accessible().text) {
            return {};
        }
        const QString text = grid_->Accessible().text(columnIndex(), rowIndex(), kind);
        grid_->AccessibleTextRead(
            index_, QAccessible::uniqueId(const_cast<AccessibleGridCell *>(this)), kind, text);
        return text;
    }
    void setText(QAccessible::Text, const QString &) override {}

    // The drawn cells this one stands for, on the screen.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const TDrawGrid::AccessibleCells &cells = grid_->Accessible();
        const int drawnCols = grid_->ColCount();
        const int drawnRows = grid_->RowCount();
        const int firstCol = columnIndex() * drawnCols / cells.cols;
        const int lastCol = std::max(firstCol, (columnIndex() + 1) * drawnCols / cells.cols - 1);
        const int firstRow = rowIndex() * drawnRows / cells.rows;
        const int lastRow = std::max(firstRow, (rowIndex() + 1) * drawnRows / cells.rows - 1);
        const QRect area =
            grid_->CellRect(firstCol, firstRow).united(grid_->CellRect(lastCol, lastRow));
        return QRect(grid_->mapToGlobal(grid_->ClientOrigin() + area.topLeft()), area.size());
    }
    QAccessible::Role role() const override {
        return grid_ ? grid_->Accessible().cellRole : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = grid_->focusPolicy() != Qt::NoFocus;
        state.focused =
            grid_->hasFocus() && grid_->AccessibleFocus() == QPoint(columnIndex(), rowIndex());
        state.invisible = !grid_->isVisible();
        state.disabled = !grid_->isEnabled();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && role() == QAccessible::Cell) {
            return static_cast<QAccessibleTableCellInterface *>(this);
        }
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return grid_ ? index_ % grid_->Accessible().cols : 0; }
    int rowIndex() const override { return grid_ ? index_ / grid_->Accessible().cols : 0; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    int Index() const { return index_; }

private:
    QPointer<TDrawGrid> grid_;
    int index_;
};

class AccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleGrid(TDrawGrid *grid)
        : QAccessibleWidget(grid, grid->Accessible().gridRole) {}
    ~AccessibleGrid() override {
        for (const QAccessible::Id id : cells_) {
            if (id != 0) {
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface && role() == QAccessible::Table) {
            return static_cast<QAccessibleTableInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && Grid().AccessibleNameQuiet()) {
            Grid().AccessibleTextRead(Cols() * Rows(),
                                      QAccessible::uniqueId(const_cast<AccessibleGrid *>(this)),
                                      kind, QString());
            return {};
        }
        if (Grid().Accessible().text) {
            const QString own = Grid().Accessible().text(-1, -1, kind);
            Grid().AccessibleTextRead(Cols() * Rows(),
                                      QAccessible::uniqueId(const_cast<AccessibleGrid *>(this)),
                                      kind, own);
            if (!own.isEmpty()) {
                return own;
            }
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return Cols() * Rows(); }
    QAccessibleInterface *child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (cells_.size() < static_cast<std::size_t>(childCount())) {
            cells_.resize(static_cast<std::size_t>(childCount()), 0);
        }
        QAccessible::Id &id = cells_[static_cast<std::size_t>(index)];
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new AccessibleGridCell(&const_cast<TDrawGrid &>(Grid()), index));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        for (std::size_t k = 0; k < cells_.size(); ++k) {
            if (cells_[k] != 0 && QAccessible::accessibleInterface(cells_[k]) == child) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const QPoint client = Grid().mapFromGlobal(QPoint(x, y)) - Grid().ClientOrigin();
        const QPoint drawn = Grid().MouseCoord(client.x(), client.y());
        if (drawn.x() < 0 || Grid().ColCount() <= 0 || Grid().RowCount() <= 0) {
            return nullptr;
        }
        const int col = drawn.x() * Cols() / Grid().ColCount();
        const int row = drawn.y() * Rows() / Grid().RowCount();
        return Cell(row, col);
    }
    QAccessibleInterface *focusChild() const override {
        const std::optional<QPoint> cell = Grid().AccessibleFocus();
        if (!Grid().hasFocus() || !cell) {
            return nullptr;
        }
        return Cell(cell->y(), cell->x());
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override {
        Grid().AccessibleTableRead();
        return Grid().AccessibleCellQuiet(column, row) ? nullptr : Cell(row, column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override {
        Grid().AccessibleTableRead();
        return Cols();
    }
    int rowCount() const override {
        Grid().AccessibleTableRead();
        return Rows();
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // The cell's interface made anew under a new id, which a reader takes for a cell it has
    // not met; the old one goes.
    void Renew(int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) {
            return;
        }
        QAccessible::Id &id = cells_[static_cast<std::size_t>(index)];
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
            id = 0;
        }
    }

private:
    const TDrawGrid &Grid() const { return *static_cast<const TDrawGrid *>(widget()); }
    QAccessibleInterface *Cell(int row, int column) const {
        if (row < 0 || row >= Rows() || column < 0 || column >= Cols()) {
            return nullptr;
        }
        return child(row * Cols() + column);
    }
    int Cols() const { return std::max(Grid().Accessible().cols, 0); }
    int Rows() const { return std::max(Grid().Accessible().rows, 0); }

    mutable std::vector<QAccessible::Id> cells_;
};

} // namespace

void TDrawGrid::RenewAccessibleCell(int index) {
    if (auto *grid = dynamic_cast<AccessibleGrid *>(QAccessible::queryAccessibleInterface(this))) {
        grid->Renew(index);
    }
}

void TDrawGrid::RenewAccessibleFocusCell() {
    RenewAccessibleCell(CellIndex(*focusCell_));
}

// The grid's own interface is made anew, its cells with it, the next time it is asked for.
void TDrawGrid::RenewAccessibleGrid() {
    if (QAccessibleInterface *own = QAccessible::queryAccessibleInterface(this)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(own));
    }
    known_.clear();
}

// A reader may keep what it read of an object for a while, whatever the object tells it
// meanwhile: Orca 48 keeps each object's description for up to two seconds. Before the grid
// itself is told, a grid whose own description has changed since a reader read it is made
// anew, which the reader reads as an object it has not met.
void TDrawGrid::RenewAccessibleGridIfChanged() {
    RenewIfReadDiffers(OwnIndex());
}

void TDrawGrid::AnnounceAccessibleFocus() {
    if (!QAccessible::isActive() || !hasFocus() || focusPending_) {
        return;
    }
    if (focusCell_) {
        RenewAccessibleFocusCell();
    } else {
        // The reader is on the grid itself.
        RenewAccessibleGrid();
    }
    SendAccessibleFocus();
}

QAccessibleInterface *DrawGridAccessible(const QString &className, QObject *object) {
    if (className != QLatin1String("TDrawGrid")) {
        return nullptr;
    }
    auto *grid = qobject_cast<TDrawGrid *>(object);
    return grid != nullptr && grid->Accessible().cols > 0 ? new AccessibleGrid(grid) : nullptr;
}
