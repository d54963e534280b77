#pragma once

#include <QFile>
#include <QString>
#include <QWidget>

#include <string>

class HelpText;
class QLabel;
class QListWidget;
class QUrl;

// The program's help window: the list of topics beside the text of the help document
// (an HTML file in UTF-8). Topics are the document's headings; a heading's anchor name is
// its context string. Each request reads the file afresh, so a help file that has gone
// missing gives a message naming it instead of stale text. Only a regular file of at most
// MaxHelpBytes is read, and only a document that nests no deeper than a real help is laid
// out; anything else in its place (a FIFO, a device, a folder, a huge file, tables nested in
// tables by the thousand) gives the message too, at once. Escape closes it. The list of
// topics, "Témata", shows the topic of the item the keys or the mouse choose; a screen reader
// hears the chosen topic's name as the list gets the focus, and reads the text line by line
// (HelpText).
// Far above the real document, far below what would starve the machine.
inline constexpr qsizetype MaxHelpBytes = qsizetype{16} << 20;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // A window of its own beside its owner's, never kept above it, destroyed with its owner;
    // the owner's window closing ends the program while the help is open.
    explicit HelpViewer(QWidget *owner = nullptr);

    // The owner's one help window, made at first use.
    static HelpViewer &For(QWidget &owner);

    // Both show the window; false (and a message in it) when the document cannot be read
    // or has no such topic. path is the file's name byte for byte as the system names it,
    // which need not be UTF-8 (the program's folder, for one); a message shows it as text.
    bool ShowContents(const std::string &path);
    bool ShowTopic(const std::string &path, const QString &context);
    // The same for a name that is text.
    bool ShowContents(const QString &path) {
        return ShowContents(QFile::encodeName(path).toStdString());
    }
    bool ShowTopic(const QString &path, const QString &context) {
        return ShowTopic(QFile::encodeName(path).toStdString(), context);
    }

    // The context string of the topic shown last; empty when none is.
    QString CurrentTopic() const { return currentTopic_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Load(const std::string &path);
    void GoTo(const QString &context);
    void FollowLink(const QUrl &url);
    void Present();
    void TellReaderTheTopic();

    QListWidget *contents_;
    HelpText *text_;
    QLabel *message_;
    QString currentTopic_;
};
