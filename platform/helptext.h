#pragma once

#include <QString>
#include <QTextBrowser>

#include <optional>
#include <vector>

class QAccessibleInterface;

// The text of the help document as the help window shows it. A screen reader reads it as a
// read-only text with a caret that the arrows move: it speaks the line or the word the caret
// comes to. A row of a table reads as one line, its cells in order and the empty ones left
// out ("Hra, Nová, Ctrl+N, nová hra s novou tajenkou"), and Up and Down go from row to row;
// the toolkit's own marks between paragraphs and cells never reach the reader. Ctrl with
// Right goes to the end of the next word and with Left to the start of the word before,
// past the commas and the ends of lines and cells between them. The caret is
// drawn, and the keys move it, only once a screen reader has read the window: without one
// the text looks and scrolls as it always did. With the caret, Tab leaves the text rather
// than step silently from link to link; the list of topics leads to every topic.
class HelpText : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpText(QWidget *parent = nullptr);

    // The document as a reader reads it, and where each of its characters stands in the
    // document: the marks where a paragraph, a table or a row begins or ends become a line
    // break, those between two cells of a row ", ". Made when a reader first asks.
    struct Reading {
        QString text;
        std::vector<int> positionOf; // for each character of text, and one past the end
        std::vector<int> offsetOf;   // for each position of the document, and one past
    };
    const Reading &ReadingText() const;

    // The line a reader reads at a document position, as document positions: a line of a
    // paragraph as it is laid out, with the break after it, or a whole row of a table.
    struct Line {
        int start = 0;
        int end = 0;
    };
    Line LineAt(int position) const;
    int PositionCount() const;

    // Puts the caret at a position of the document without scrolling the view.
    void PlaceCaret(int position);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The end of the next word after position (of the word it is in, if any), or the start
    // of the word before it.
    int NextWordEnd(int position) const;
    int PreviousWordStart(int position) const;
    bool IsWordCharacter(int position) const;

    mutable std::optional<Reading> reading_;
};

// The help text's accessible interface, made only when a screen reader first asks for one.
QAccessibleInterface *HelpTextAccessible(const QString &className, QObject *object);
