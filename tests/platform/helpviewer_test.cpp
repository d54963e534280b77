#include "platform/helpviewer.h"

#include "platform/helptext.h"

#include "tests/support/helpmessage.h"
#include "tests/support/helpshapes.h"
#include "tests/support/notadocument.h"
#include "tests/support/readerevents.h"
#include "tests/support/tempfolder.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

// The build puts the help document beside every executable, this test program included.
QString InstalledHelp() {
    return QCoreApplication::applicationDirPath() + "/morix.hlp";
}

class HelpViewerTest : public ::testing::Test {
protected:
    QWidget owner;
    HelpViewer &viewer = HelpViewer::For(owner);

    QListWidget &Contents() { return *viewer.findChild<QListWidget *>("HelpContents"); }
    QTextBrowser &Text() { return *viewer.findChild<QTextBrowser *>("HelpText"); }

    // The text of the line at the top of the visible part of the document.
    QString TopLine() {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        QCoreApplication::processEvents();
        return Text().cursorForPosition(QPoint(4, 4)).block().text().trimmed();
    }

    QStringList Topics() {
        QStringList topics;
        for (int i = 0; i < Contents().count(); ++i) {
            topics << Contents().item(i)->data(Qt::UserRole).toString();
        }
        return topics;
    }
};

} // namespace

TEST_F(HelpViewerTest, OpensOnTheContents) {
    ASSERT_TRUE(viewer.ShowContents(InstalledHelp()));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.isWindow());
    EXPECT_EQ(viewer.CurrentTopic(), "obsah");
    EXPECT_EQ(Contents().currentRow(), 0);
    EXPECT_EQ(TopLine(), "Obsah");
    EXPECT_TRUE(HelpMessage(viewer).isEmpty());
}

namespace {

// A whole document as its layout draws it, at the width it is laid out at.
QImage Drawn(QTextDocument &document) {
    QImage image(document.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    return image;
}

} // namespace

// The layout is given the help written anew, never the file; the game's own help looks
// exactly as the file itself laid out by the toolkit: every pixel of the whole document, in
// whatever fonts the system has, at the window's width.
TEST_F(HelpViewerTest, TheGamesOwnHelpLooksAsTheFileItselfLaidOut) {
    ASSERT_TRUE(viewer.ShowContents(InstalledHelp()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QFile file(InstalledHelp());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QTextBrowser file_itself;
    file_itself.setFont(Text().font());
    file_itself.resize(Text().size());
    file_itself.setHtml(QString::fromUtf8(file.readAll()));
    file_itself.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&file_itself));
    QCoreApplication::processEvents();
    ASSERT_EQ(file_itself.document()->textWidth(), Text().document()->textWidth());

    const QImage written = Drawn(*Text().document());
    const QImage original = Drawn(*file_itself.document());
    ASSERT_EQ(written.size(), original.size());
    // Some 7,000 pixels high: the whole help, not a blank page.
    EXPECT_GT(written.height(), 2000);
    EXPECT_NE(written.pixel(0, 0), qRgb(0, 0, 0));
    int differing = 0;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x) {
            differing += written.pixel(x, y) != original.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(Text().toPlainText().toStdString(), file_itself.toPlainText().toStdString());
}

TEST_F(HelpViewerTest, DocumentHasTheTopicsPlayersNeed) {
    ASSERT_TRUE(viewer.ShowContents(InstalledHelp()));
    for (const char *topic :
         {"obsah", "ucel_hry", "pravidla", "deska", "klavesnice", "ctecka", "paleta", "ukladani"}) {
        EXPECT_TRUE(Topics().contains(topic)) << topic;
    }
    EXPECT_EQ(Topics().front(), "obsah");
}

// The contents page, everything before the first topic, links to every topic.
TEST_F(HelpViewerTest, TheContentsPageListsEveryTopic) {
    ASSERT_TRUE(viewer.ShowContents(InstalledHelp()));
    QFile file(InstalledHelp());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString document = QString::fromUtf8(file.readAll());
    const QString contentsPage = document.left(document.indexOf(QStringLiteral("<h2")));
    ASSERT_GT(Topics().size(), 1);
    for (const QString &topic : Topics().mid(1)) {
        EXPECT_TRUE(contentsPage.contains(QStringLiteral("href=\"#%1\"").arg(topic)))
            << topic.toStdString();
    }
}

TEST_F(HelpViewerTest, OpensOnThePurposeOfTheGame) {
    ASSERT_TRUE(viewer.ShowTopic(InstalledHelp(), "ucel_hry"));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.CurrentTopic(), "ucel_hry");
    ASSERT_NE(Contents().currentItem(), nullptr);
    EXPECT_EQ(Contents().currentItem()->text(), QStringLiteral("Účel hry"));
    EXPECT_EQ(TopLine(), QStringLiteral("Účel hry"));
}

TEST_F(HelpViewerTest, ContentsLinksAndListLeadToTheirTopics) {
    ASSERT_TRUE(viewer.ShowContents(InstalledHelp()));
    emit Text().anchorClicked(QUrl("#pravidla"));
    EXPECT_EQ(viewer.CurrentTopic(), "pravidla");
    EXPECT_EQ(TopLine(), QStringLiteral("Pravidla hry"));

    const int saving = static_cast<int>(Topics().indexOf("ukladani"));
    ASSERT_GE(saving, 0);
    emit Contents().itemClicked(Contents().item(saving));
    EXPECT_EQ(viewer.CurrentTopic(), "ukladani");
    EXPECT_EQ(Contents().currentRow(), saving);
}

TEST_F(HelpViewerTest, MissingFileGivesAMessageNamingItAndTheProgramGoesOn) {
    TempFolder folder;
    const QString missing = QString::fromStdString(folder / "morix.hlp");
    EXPECT_FALSE(viewer.ShowContents(missing));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(HelpMessage(viewer).contains(missing));
    EXPECT_EQ(Contents().count(), 0);
    EXPECT_TRUE(viewer.CurrentTopic().isEmpty());

    EXPECT_FALSE(viewer.ShowTopic(missing, "ucel_hry"));
    EXPECT_TRUE(HelpMessage(viewer).contains(missing));

    // Once the file is there again, the same window shows it.
    EXPECT_TRUE(viewer.ShowTopic(InstalledHelp(), "ucel_hry"));
    EXPECT_TRUE(HelpMessage(viewer).isEmpty());
}

// None of these is read (or waited for): each gives the message at once, and the window
// goes on to show the real document when asked.
TEST_F(HelpViewerTest, AnythingButARegularFileOfADocumentsSizeGivesTheMessageAtOnce) {
    for (const NotADocument &kind : NotDocuments()) {
        TempFolder folder;
        const std::string path = folder / "morix.hlp";
        ASSERT_TRUE(kind.make(path)) << kind.name;
        const QString name = QString::fromStdString(path);
        const std::string expected =
            QStringLiteral("Soubor nápovědy %1 nelze otevřít.").arg(name).toStdString();
        EXPECT_FALSE(viewer.ShowContents(name)) << kind.name;
        EXPECT_EQ(HelpMessage(viewer).toStdString(), expected) << kind.name;
        EXPECT_EQ(Contents().count(), 0) << kind.name;
        EXPECT_FALSE(viewer.ShowTopic(name, "ucel_hry")) << kind.name;
        EXPECT_EQ(HelpMessage(viewer).toStdString(), expected) << kind.name;
        EXPECT_TRUE(viewer.isVisible()) << kind.name;
    }
    EXPECT_TRUE(viewer.ShowContents(InstalledHelp()));
    EXPECT_TRUE(HelpMessage(viewer).isEmpty());
}

TEST_F(HelpViewerTest, UnknownTopicShowsTheContentsWithAMessage) {
    TempFolder folder;
    const std::string path =
        folder.Write("small.hlp", std::string("<h1><a name=\"obsah\"></a>Obsah</h1><p>text</p>"
                                              "<h2><a name=\"jine\"></a>Jiné</h2><p>text</p>"));
    EXPECT_FALSE(viewer.ShowTopic(QString::fromStdString(path), "ucel_hry"));
    EXPECT_EQ(viewer.CurrentTopic(), "obsah");
    EXPECT_TRUE(HelpMessage(viewer).contains("ucel_hry"));
    EXPECT_EQ(Topics(), (QStringList{"obsah", "jine"}));
}

TEST_F(HelpViewerTest, OneWindowPerOwner) {
    EXPECT_EQ(&HelpViewer::For(owner), &viewer);
    EXPECT_EQ(viewer.parentWidget(), &owner);
    QWidget other;
    EXPECT_NE(&HelpViewer::For(other), &viewer);
}

// ---- What a screen reader reads ----

namespace {

// As the program does at its start: before the help text is made, since the toolkit keeps
// the first interface it made for a control.
void InstallReader() {
    static const bool installed = [] {
        QAccessible::installFactory(&HelpTextAccessible);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface *ReaderOf(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString LineAtOffset(QAccessibleTextInterface &text, int offset, int *start, int *end) {
    return text.textAtOffset(offset, QAccessible::LineBoundary, start, end);
}

} // namespace

TEST_F(HelpViewerTest, TheCommandTableReadsRowByRowWithoutTheToolkitsMarks) {
    InstallReader();
    ASSERT_TRUE(viewer.ShowTopic(InstalledHelp(), "prikazy"));
    QAccessibleInterface *reader = ReaderOf(&Text());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::EditableText);
    EXPECT_TRUE(reader->state().readOnly);
    QAccessibleTextInterface *text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    EXPECT_EQ(all.size(), text->characterCount());
    EXPECT_TRUE(all.startsWith(QStringLiteral("Obsah\nMORIX je hra")));
    for (const char16_t mark : {u'\uFDD0', u'\uFDD1', u'\u2029', u'\uFFFC'}) {
        EXPECT_FALSE(all.contains(QChar(mark))) << std::hex << int(mark);
    }
    const int table = static_cast<int>(all.indexOf(QStringLiteral("\nNabídka, Položka")) + 1);
    ASSERT_GE(table, 0);
    int start = 0;
    int end = 0;
    EXPECT_EQ(LineAtOffset(*text, table, &start, &end),
              QStringLiteral("Nabídka, Položka, Klávesy, Význam\n"));
    EXPECT_EQ(start, table);
    // Any offset in a row reads the row; the next line is the next row.
    const int open = static_cast<int>(all.indexOf(QStringLiteral("Ctrl+O"), table));
    EXPECT_EQ(LineAtOffset(*text, open + 2, &start, &end),
              QStringLiteral("Hra, Otevři, Ctrl+O, načtení uložené hry\n"));
    EXPECT_EQ(text->textAfterOffset(open, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Hra, Ulož, Ctrl+S, uložení hry\n"));
    // An empty cell is left out.
    EXPECT_EQ(text->textAfterOffset(start, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("Hra, Ulož jako, uložení hry pod novým jménem\n"));
    // The paragraph above the table reads line by line as the window lays it out, and the
    // line before the table is its last. Where its lines break is the fonts' doing: each line
    // is compared with the layout's own, never with a width these fonts happen to give.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QTextBlock paragraph = Text().document()->begin();
    while (paragraph.isValid() && !paragraph.text().startsWith(QStringLiteral("Uloženou hru"))) {
        paragraph = paragraph.next();
    }
    ASSERT_TRUE(paragraph.isValid());
    const QTextLayout &layout = *paragraph.layout();
    // Its some 160 characters take more than one line of a text some 500 pixels wide in any
    // font of a size to read.
    ASSERT_GT(layout.lineCount(), 1) << "the paragraph wraps";
    int offset = static_cast<int>(all.indexOf(paragraph.text()));
    ASSERT_GE(offset, 0);
    QString line;
    for (int k = 0; k < layout.lineCount(); ++k) {
        const QTextLine laidOut = layout.lineAt(k);
        line = paragraph.text().mid(laidOut.textStart(), laidOut.textLength());
        if (k + 1 == layout.lineCount()) {
            line += u'\n';
        }
        EXPECT_EQ(LineAtOffset(*text, offset, &start, &end).toStdString(), line.toStdString())
            << "line " << k;
        EXPECT_EQ(start, offset) << "line " << k;
        EXPECT_EQ(end, offset + line.size()) << "line " << k;
        offset += static_cast<int>(line.size());
    }
    EXPECT_EQ(offset, table);
    EXPECT_TRUE(line.endsWith(QStringLiteral("programu.\n")));
    EXPECT_EQ(text->textBeforeOffset(table, QAccessible::LineBoundary, &start, &end).toStdString(),
              line.toStdString());
    EXPECT_EQ(start, table - line.size());
    EXPECT_EQ(end, table);
}

TEST_F(HelpViewerTest, WithAReaderTheKeysWalkTheTextRowByRowInTheTable) {
    InstallReader();
    ASSERT_TRUE(viewer.ShowTopic(InstalledHelp(), "prikazy"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    // Without a reader the text takes no caret from the keys: it looks as it always did.
    Text().setFocus();
    EXPECT_FALSE(Text().textInteractionFlags() & Qt::TextSelectableByKeyboard);

    const ReaderEvents reader;
    Contents().setFocus();
    Text().setFocus();
    EXPECT_TRUE(Text().textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QAccessibleTextInterface *text = ReaderOf(&Text())->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(ReaderOf(&Text())->role(), QAccessible::EditableText) << "the help text's own reader";
    int start = 0;
    int end = 0;
    // The caret starts at the topic's heading.
    EXPECT_EQ(LineAtOffset(*text, text->cursorPosition(), &start, &end),
              QStringLiteral("Přehled příkazů\n"));
    const auto lineAtCaret = [&] {
        return LineAtOffset(*text, text->cursorPosition(), &start, &end).trimmed();
    };
    while (!lineAtCaret().startsWith(QStringLiteral("Nabídka"))) {
        const int before = text->cursorPosition();
        QTest::keyClick(&Text(), Qt::Key_Down);
        ASSERT_GT(text->cursorPosition(), before) << "the table is below the heading";
    }
    // Each Down is the next row, however many lines a cell wraps over.
    for (const char *row : {"Hra, Nová, Ctrl+N, nová hra s novou tajenkou",
                            "Hra, Otevři, Ctrl+O, načtení uložené hry"}) {
        QTest::keyClick(&Text(), Qt::Key_Down);
        EXPECT_EQ(lineAtCaret(), QString::fromUtf8(row));
    }
    QTest::keyClick(&Text(), Qt::Key_Up);
    EXPECT_EQ(lineAtCaret(),
              QStringLiteral(
                  "Hra, Nová, Ctrl+N, nová hra s novou tajenkou")); // Tab leaves the text for the
                                                                    // list of topics, instead of
                                                                    // stepping from link to link.
    QTest::keyClick(&Text(), Qt::Key_Tab);
    EXPECT_TRUE(Contents().hasFocus());
}

// Ctrl with Right goes to the end of the next word and with Left to the start of the word
// before, as the desktop's text fields go: the commas and colons between the words, the
// marks between a table's cells and the ends of lines are passed over with the words, never
// stopped at. Shift with them selects as far.
TEST_F(HelpViewerTest, WithAReaderCtrlAndTheArrowsGoWordByWord) {
    InstallReader();
    ASSERT_TRUE(viewer.ShowTopic(InstalledHelp(), "prikazy"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const ReaderEvents reader;
    Contents().setFocus();
    Text().setFocus();
    QAccessibleTextInterface *text = ReaderOf(&Text())->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = text->text(0, text->characterCount());
    const int row = static_cast<int>(all.indexOf(QStringLiteral("Hra, Nová, Ctrl+N")));
    const int prose = static_cast<int>(all.indexOf(QStringLiteral("příkazové řádky: morix")));
    ASSERT_GE(row, 0);
    ASSERT_GE(prose, 0);
    // What each key passes over, as a reader hears it.
    const auto walk = [&](int from, Qt::Key key, int steps) {
        text->setCursorPosition(from);
        QStringList passed;
        for (int k = 0; k < steps; ++k) {
            const int before = text->cursorPosition();
            QTest::keyClick(&Text(), key, Qt::ControlModifier);
            const int after = text->cursorPosition();
            passed << all.mid(std::min(before, after), std::abs(after - before));
        }
        return passed;
    };
    EXPECT_EQ(walk(row, Qt::Key_Right, 10),
              (QStringList{"Hra", ", Nová", ", Ctrl", "+N", ", nová", " hra", " s", " novou",
                           " tajenkou", "\nHra"}));
    EXPECT_TRUE(all.mid(text->cursorPosition()).startsWith(QStringLiteral(", Otevři")));
    EXPECT_EQ(walk(prose, Qt::Key_Right, 3), (QStringList{"příkazové", " řádky", ": morix"}));
    EXPECT_EQ(walk(row + 11, Qt::Key_Left, 3), (QStringList{"Nová, ", "Hra, ", "Význam\n"}))
        << "back to the start of each word, and of the row before";
    // Selecting goes as far.
    text->setCursorPosition(row);
    QTest::keyClick(&Text(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(all.mid(start, end - start), QStringLiteral("Hra"));
}

TEST_F(HelpViewerTest, TheTopicsAreNamedAndTheChosenOneIsToldAndShown) {
    InstallReader();
    ASSERT_TRUE(viewer.ShowTopic(InstalledHelp(), "ucel_hry"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QAccessibleInterface *list = ReaderOf(&Contents());
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Témata"));
    ASSERT_EQ(list->childCount(), Contents().count());
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("Účel hry"));

    ReaderEvents reader;
    Text().setFocus();
    Contents().setFocus();
    QCoreApplication::processEvents();
    // The list's focus is followed by its chosen topic's.
    ASSERT_FALSE(reader.heard.empty());
    EXPECT_EQ(reader.heard.back().type, QAccessible::Focus);
    EXPECT_EQ(reader.heard.back().name, QStringLiteral("Účel hry"));

    // The arrows show each topic they come to, and the reader hears it.
    reader.heard.clear();
    QTest::keyClick(&Contents(), Qt::Key_Down);
    EXPECT_EQ(viewer.CurrentTopic(), "pravidla");
    EXPECT_EQ(TopLine(), QStringLiteral("Pravidla hry"));
    EXPECT_FALSE(reader.Carrying(QAccessible::Focus, QStringLiteral("Pravidla hry")).empty());
    QAccessibleTextInterface *text = ReaderOf(&Text())->textInterface();
    int start = 0;
    int end = 0;
    EXPECT_EQ(LineAtOffset(*text, text->cursorPosition(), &start, &end),
              QStringLiteral("Pravidla hry\n"));
}

// ---- Documents the layout must not be given ----

namespace {

// A document with its contents heading and then a tower of depth levels of one kind.
std::string Nested(const std::string &kind, int depth) {
    std::string open;
    std::string close;
    if (kind == "tables") {
        open = "<table><tr><td>";
        close = "</td></tr></table>";
    } else if (kind == "divs") {
        open = "<div>";
        close = "</div>";
    } else {
        open = "<ul><li>";
        close = "</li></ul>";
    }
    std::string html = "<html><body><h1><a name=\"obsah\"></a>Obsah</h1>";
    for (int i = 0; i < depth; ++i) {
        html += open;
    }
    html += "dno";
    for (int i = 0; i < depth; ++i) {
        html += close;
    }
    return html + "</body></html>";
}

// A small real document filled up to exactly size bytes with a comment.
std::string OfSize(std::size_t size) {
    const std::string head = "<html><body><h1><a name=\"obsah\"></a>Obsah</h1><p>text</p><!--";
    const std::string tail = "--></body></html>";
    return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

} // namespace

// Nesting that no real help needs is refused before the layout sees it, in the time the
// player waits for any window; what a help may hold is shown. A tower of tables crashed the
// layout at 3,000 levels and held it for seconds at 18, which doubles with every level.
TEST_F(HelpViewerTest, DeepNestingIsRefusedAtOnceAndShallowNestingShows) {
    struct Case {
        const char *kind;
        int depth;
        bool shown;
    };
    for (const Case c :
         {Case{"tables", 8, true}, Case{"tables", 14, false}, Case{"tables", 18, false},
          Case{"tables", 50, false}, Case{"tables", 3000, false}, Case{"tables", 5000, false},
          Case{"divs", 14, true}, Case{"divs", 18, true}, Case{"divs", 50, false},
          Case{"divs", 3000, false}, Case{"divs", 5000, false}, Case{"divs", 200000, false},
          Case{"lists", 14, true}, Case{"lists", 18, false}, Case{"lists", 50, false},
          Case{"lists", 3000, false}, Case{"lists", 5000, false}, Case{"lists", 50000, false}}) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.kind);
        TempFolder folder;
        const QString path =
            QString::fromStdString(folder.Write("morix.hlp", Nested(c.kind, c.depth)));
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(viewer.ShowContents(path), c.shown);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        QCoreApplication::processEvents();
        // Only a hang is caught here; the figures are the benchmark's.
        EXPECT_LT(clock.elapsed(), 20000);
        if (c.shown) {
            EXPECT_TRUE(HelpMessage(viewer).isEmpty());
            EXPECT_EQ(viewer.CurrentTopic(), "obsah");
        } else {
            EXPECT_EQ(HelpMessage(viewer),
                      QStringLiteral("Soubor nápovědy %1 nelze otevřít.").arg(path));
            EXPECT_EQ(Contents().count(), 0);
        }
    }
    // The window goes on to the real document.
    EXPECT_TRUE(viewer.ShowContents(InstalledHelp()));
    EXPECT_TRUE(HelpMessage(viewer).isEmpty());
}

// The bound itself: elements nested 32 deep, html and body among them, are shown; 33 are not.
TEST_F(HelpViewerTest, ThirtyTwoLevelsOfNestingShowAndThirtyThreeAreRefused) {
    for (const auto &[divs, shown] : {std::pair{30, true}, std::pair{31, false}}) {
        SCOPED_TRACE(testing::Message() << divs + 2 << " levels");
        TempFolder folder;
        const QString path =
            QString::fromStdString(folder.Write("morix.hlp", Nested("divs", divs)));
        EXPECT_EQ(viewer.ShowContents(path), shown);
        EXPECT_EQ(HelpMessage(viewer).isEmpty(), shown) << HelpMessage(viewer).toStdString();
        EXPECT_EQ(viewer.CurrentTopic(), shown ? "obsah" : "");
    }
}

// A document of the greatest size the help takes is shown; one byte more is refused.
TEST_F(HelpViewerTest, ADocumentOfUpToSixteenMiBIsShown) {
    constexpr std::size_t Bound = std::size_t{16} << 20;
    for (const auto &[size, shown] :
         {std::pair{Bound - 1, true}, std::pair{Bound, true}, std::pair{Bound + 1, false}}) {
        SCOPED_TRACE(size);
        TempFolder folder;
        const QString path = QString::fromStdString(folder.Write("morix.hlp", OfSize(size)));
        EXPECT_EQ(viewer.ShowContents(path), shown);
        EXPECT_EQ(HelpMessage(viewer).isEmpty(), shown) << HelpMessage(viewer).toStdString();
        EXPECT_EQ(viewer.CurrentTopic(), shown ? "obsah" : "");
    }
}

// ---- Documents of every shape that once crashed or held the window ----

namespace {

// What the layout was given, as it laid it out: the facts its time grows with.
struct LaidOut {
    int tablesDeep = 0;     // tables one in another
    std::size_t cells = 0;  // cells of the tables, a nested one's counting twice for each
                            // table around it, which lays it out again
    std::size_t items = 0;  // items of the longest list
    int listsDeep = 0;      // lists one in another
    std::size_t blocks = 0; // paragraphs, items, cells' lines
    std::size_t characters = 0;
    std::size_t word = 0; // the longest run of characters with no place to break a line
};

void MeasureTables(const QTextFrame &frame, int tables, std::size_t weight, LaidOut &laid) {
    for (const QTextFrame *child : frame.childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            laid.tablesDeep = std::max(laid.tablesDeep, tables + 1);
            laid.cells += static_cast<std::size_t>(table->rows() * table->columns()) * weight;
            MeasureTables(*child, tables + 1, weight * 2, laid);
        } else {
            MeasureTables(*child, tables, weight, laid);
        }
    }
}

LaidOut Measure(const QTextDocument &document) {
    LaidOut laid;
    MeasureTables(*document.rootFrame(), 0, 1, laid);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ++laid.blocks;
        if (const QTextList *list = block.textList()) {
            laid.items = std::max(laid.items, static_cast<std::size_t>(list->count()));
            laid.listsDeep = std::max(laid.listsDeep, list->format().indent());
        }
        std::size_t run = 0;
        for (const QChar c : block.text()) {
            run = c.isSpace() || c == QChar(0x200B) ? 0 : run + 1;
            laid.word = std::max(laid.word, run);
        }
    }
    laid.characters = static_cast<std::size_t>(document.characterCount());
    return laid;
}

class HelpShapeTest : public ::testing::TestWithParam<HelpShape> {
protected:
    QWidget owner;
    HelpViewer &viewer = HelpViewer::For(owner);
};

} // namespace

// Each is shown within the bounds that the layout takes well under a second for (measured
// by bench/help, never timed here), or refused with the message, and the window goes on.
TEST_P(HelpShapeTest, IsShownWithinTheBoundsOrRefused) {
    TempFolder folder;
    const QString path = QString::fromStdString(folder.Write("morix.hlp", GetParam().make()));
    const bool shown = viewer.ShowContents(path);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QCoreApplication::processEvents();
    if (GetParam().outcome != HelpShape::Either) {
        EXPECT_EQ(shown, GetParam().outcome == HelpShape::Shown);
    }
    const QTextDocument &document = *viewer.findChild<QTextBrowser *>("HelpText")->document();
    if (!shown) {
        EXPECT_EQ(HelpMessage(viewer),
                  QStringLiteral("Soubor nápovědy %1 nelze otevřít.").arg(path));
        EXPECT_TRUE(document.isEmpty());
    } else {
        EXPECT_TRUE(HelpMessage(viewer).isEmpty());
        EXPECT_EQ(viewer.CurrentTopic(), "obsah");
        const LaidOut laid = Measure(document);
        EXPECT_LE(laid.tablesDeep * 3 + 2, HelpBounds.Depth); // html, body, table, row, cell
        EXPECT_LE(laid.listsDeep * 2 + 2, HelpBounds.Depth);  // html, body, list, item
        EXPECT_LE(laid.cells, HelpBounds.Cells);
        EXPECT_LE(laid.items, HelpBounds.Items);
        EXPECT_LE(laid.blocks, HelpBounds.Elements);
        EXPECT_LE(laid.characters, HelpBounds.Text + laid.blocks + 2 * laid.cells);
        EXPECT_LE(laid.word, HelpBounds.Word);
    }
    // The window goes on to the real document.
    EXPECT_TRUE(viewer.ShowContents(InstalledHelp()));
    EXPECT_TRUE(HelpMessage(viewer).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, HelpShapeTest, ::testing::ValuesIn(HelpShapes()),
                         [](const auto &info) { return std::string(info.param.name); });
