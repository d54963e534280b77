#include "helptext.h"

#include "platform/accessiblecontrol.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

namespace {

// The toolkit's marks in a document's raw text.
constexpr char16_t BeginningOfFrame = 0xFDD0;
constexpr char16_t EndOfFrame = 0xFDD1;
constexpr char16_t ObjectReplacement = 0xFFFC;

const QString CellSeparator = QStringLiteral(", ");

} // namespace

HelpText::HelpText(QWidget *parent) : QTextBrowser(parent) {
    connect(document(), &QTextDocument::contentsChanged, this, [this] { reading_.reset(); });
}

int HelpText::PositionCount() const {
    // Without the paragraph break that every document ends with.
    return std::max(0, document()->characterCount() - 1);
}

const HelpText::Reading &HelpText::ReadingText() const {
    if (reading_) {
        return *reading_;
    }
    Reading reading;
    const QString raw = document()->toRawText();
    const int count = PositionCount();
    reading.offsetOf.reserve(static_cast<std::size_t>(count) + 1);
    const auto put = [&reading](QStringView text, int position) {
        reading.text += text;
        reading.positionOf.insert(reading.positionOf.end(), static_cast<std::size_t>(text.size()),
                                  position);
    };
    for (int p = 0; p < count; ++p) {
        reading.offsetOf.push_back(static_cast<int>(reading.text.size()));
        const char16_t c = raw.at(p).unicode();
        if (c == BeginningOfFrame) {
            // The mark before a cell: a row's first cell begins a line; between two cells
            // of a row stands a separator, once, however many empty cells there are.
            QTextCursor cursor(document());
            cursor.setPosition(p + 1);
            const QTextTable *table = cursor.currentTable();
            const bool betweenCells = table != nullptr && table->cellAt(p + 1).column() > 0;
            if (!betweenCells) {
                put(u"\n", p);
            } else if (!reading.text.endsWith(CellSeparator) && !reading.text.endsWith(u'\n')) {
                put(CellSeparator, p);
            }
            continue;
        }
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == EndOfFrame) {
            put(u"\n", p);
        } else if (c == ObjectReplacement || c == QChar::Nbsp) {
            put(u" ", p);
        } else {
            put(QStringView(raw).mid(p, 1), p);
        }
    }
    reading.offsetOf.push_back(static_cast<int>(reading.text.size()));
    reading.positionOf.push_back(count);
    reading_ = std::move(reading);
    return *reading_;
}

HelpText::Line HelpText::LineAt(int position) const {
    position = std::clamp(position, 0, PositionCount());
    QTextCursor cursor(document());
    cursor.setPosition(position);
    if (const QTextTable *table = cursor.currentTable()) {
        const int row = table->cellAt(position).row();
        const int start = table->cellAt(row, 0).firstCursorPosition().position();
        const int end =
            table->cellAt(row, table->columns() - 1).lastCursorPosition().position() + 1;
        return {start, std::min(end, PositionCount())};
    }
    const QTextBlock block = document()->findBlock(position);
    int start = block.position();
    int end = block.position() + block.length();
    if (const QTextLayout *layout = block.layout(); layout != nullptr && layout->lineCount() > 0) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        if (line.isValid()) {
            start = block.position() + line.textStart();
            if (line.lineNumber() + 1 < layout->lineCount()) {
                end = start + line.textLength();
            }
        }
    }
    return {start, std::min(end, PositionCount())};
}

void HelpText::PlaceCaret(int position) {
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(position, 0, PositionCount()));
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    setTextCursor(cursor);
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
}

void HelpText::focusInEvent(QFocusEvent *event) {
    // The caret that a reader follows; the keys move it instead of scrolling the view.
    if (QAccessible::isActive() && !(textInteractionFlags() & Qt::TextSelectableByKeyboard)) {
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    }
    QTextBrowser::focusInEvent(event);
}

bool HelpText::IsWordCharacter(int position) const {
    const QChar c = document()->characterAt(position);
    return c.isLetterOrNumber() || c.isMark();
}

int HelpText::NextWordEnd(int position) const {
    const int count = PositionCount();
    while (position < count && !IsWordCharacter(position)) {
        ++position;
    }
    while (position < count && IsWordCharacter(position)) {
        ++position;
    }
    return position;
}

int HelpText::PreviousWordStart(int position) const {
    while (position > 0 && !IsWordCharacter(position - 1)) {
        --position;
    }
    while (position > 0 && IsWordCharacter(position - 1)) {
        --position;
    }
    return position;
}

void HelpText::keyPressEvent(QKeyEvent *event) {
    QTextCursor cursor = textCursor();
    if (textInteractionFlags() & Qt::TextSelectableByKeyboard) {
        // The toolkit's own word moves stop at every comma, colon and cell's end. Right goes to
        // the end of the next word and Left to the start of the word before, as the desktop's
        // own text fields go, whose moves a screen reader expects: it speaks the word passed.
        const bool next = event->matches(QKeySequence::MoveToNextWord) ||
                          event->matches(QKeySequence::SelectNextWord);
        const bool previous = event->matches(QKeySequence::MoveToPreviousWord) ||
                              event->matches(QKeySequence::SelectPreviousWord);
        if (next || previous) {
            const bool select = event->matches(QKeySequence::SelectNextWord) ||
                                event->matches(QKeySequence::SelectPreviousWord);
            const int target =
                next ? NextWordEnd(cursor.position()) : PreviousWordStart(cursor.position());
            cursor.setPosition(target, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(cursor);
            return;
        }
    }
    const QTextTable *table = cursor.currentTable();
    const bool rowKey = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (table == nullptr || !rowKey || !(textInteractionFlags() & Qt::TextSelectableByKeyboard)) {
        QTextBrowser::keyPressEvent(event);
        return;
    }
    // A row is one line: the caret goes to the next row's (or previous row's) first cell,
    // past a cell's own wrapped lines, and out of the table after its last row.
    const int row =
        table->cellAt(cursor.position()).row() + (event->key() == Qt::Key_Down ? 1 : -1);
    int target = 0;
    if (row >= table->rows()) {
        target = table->lastPosition() + 1;
    } else if (row < 0) {
        target = table->firstPosition() - 1;
    } else {
        target = table->cellAt(row, 0).firstCursorPosition().position();
    }
    cursor.setPosition(std::clamp(target, 0, PositionCount()));
    setTextCursor(cursor);
}

bool HelpText::focusNextPrevChild(bool next) {
    if (textInteractionFlags() & Qt::TextSelectableByKeyboard) {
        return QWidget::focusNextPrevChild(next);
    }
    return QTextBrowser::focusNextPrevChild(next);
}

namespace {

// What the reader reads: offsets count the characters of the reading text.
class AccessibleHelpText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleHelpText(HelpText *text)
        : QAccessibleWidget(text, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    // The text is read through its lines, never as one value.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? QString() : QAccessibleWidget::text(kind);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
        const QTextCursor cursor = Text().textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection()) {
            *startOffset = *endOffset = 0;
            return;
        }
        *startOffset = Offset(cursor.selectionStart());
        *endOffset = Offset(cursor.selectionEnd());
    }
    int selectionCount() const override { return Text().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            QTextCursor cursor = Text().textCursor();
            cursor.clearSelection();
            Text().setTextCursor(cursor);
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) {
            return;
        }
        QTextCursor cursor(Text().document());
        cursor.setPosition(Position(startOffset));
        cursor.setPosition(Position(endOffset), QTextCursor::KeepAnchor);
        Text().setTextCursor(cursor);
    }
    int cursorPosition() const override { return Offset(Text().textCursor().position()); }
    void setCursorPosition(int position) override { Text().PlaceCaret(Position(position)); }

    QString text(int startOffset, int endOffset) const override {
        const QString &all = Text().ReadingText().text;
        startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override {
        return static_cast<int>(Text().ReadingText().text.size());
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override {
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
        }
        return Told(Text().LineAt(Position(offset)), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override {
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset,
                                                              endOffset);
        }
        const HelpText::Line line = Text().LineAt(Position(offset));
        if (line.start <= 0) {
            return Told({0, 0}, startOffset, endOffset);
        }
        return Told(Text().LineAt(line.start - 1), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override {
        if (boundary != QAccessible::LineBoundary) {
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset,
                                                             endOffset);
        }
        const HelpText::Line line = Text().LineAt(Position(offset));
        const int count = Text().PositionCount();
        if (line.end >= count || line.end <= line.start) {
            return Told({count, count}, startOffset, endOffset);
        }
        return Told(Text().LineAt(line.end), startOffset, endOffset);
    }

    QRect characterRect(int offset) const override {
        QTextCursor cursor(Text().document());
        cursor.setPosition(Position(offset));
        const QRect caret = Text().cursorRect(cursor);
        const int width = Text().fontMetrics().horizontalAdvance(text(offset, offset + 1));
        return {Text().viewport()->mapToGlobal(caret.topLeft()),
                QSize(std::max(width, 1), caret.height())};
    }
    int offsetAtPoint(const QPoint &point) const override {
        return Offset(Text().cursorForPosition(Text().viewport()->mapFromGlobal(point)).position());
    }
    void scrollToSubstring(int startIndex, int) override {
        Text().PlaceCaret(Position(startIndex));
        Text().ensureCursorVisible();
    }
    QString attributes(int, int *startOffset, int *endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    HelpText &Text() const { return *static_cast<HelpText *>(widget()); }
    // A reading offset's document position, and a document position's reading offset.
    int Position(int offset) const {
        const std::vector<int> &positions = Text().ReadingText().positionOf;
        return positions[static_cast<std::size_t>(
            std::clamp(offset, 0, static_cast<int>(positions.size()) - 1))];
    }
    int Offset(int position) const {
        const std::vector<int> &offsets = Text().ReadingText().offsetOf;
        return offsets[static_cast<std::size_t>(
            std::clamp(position, 0, static_cast<int>(offsets.size()) - 1))];
    }
    QString Told(const HelpText::Line &line, int *startOffset, int *endOffset) const {
        *startOffset = Offset(line.start);
        *endOffset = Offset(line.end);
        return text(*startOffset, *endOffset);
    }
};

} // namespace

QAccessibleInterface *HelpTextAccessible(const QString &className, QObject *object) {
    return AccessibleFor<HelpText, AccessibleHelpText>(className, object);
}
