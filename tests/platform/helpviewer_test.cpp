#include "platform/helpviewer.h"

#include "tests/support/notadocument.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_TRUE(viewer.Message().isEmpty());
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
    EXPECT_TRUE(viewer.Message().contains(missing));
    EXPECT_EQ(Contents().count(), 0);
    EXPECT_TRUE(viewer.CurrentTopic().isEmpty());

    EXPECT_FALSE(viewer.ShowTopic(missing, "ucel_hry"));
    EXPECT_TRUE(viewer.Message().contains(missing));

    // Once the file is there again, the same window shows it.
    EXPECT_TRUE(viewer.ShowTopic(InstalledHelp(), "ucel_hry"));
    EXPECT_TRUE(viewer.Message().isEmpty());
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
        EXPECT_EQ(viewer.Message().toStdString(), expected) << kind.name;
        EXPECT_EQ(Contents().count(), 0) << kind.name;
        EXPECT_FALSE(viewer.ShowTopic(name, "ucel_hry")) << kind.name;
        EXPECT_EQ(viewer.Message().toStdString(), expected) << kind.name;
        EXPECT_TRUE(viewer.isVisible()) << kind.name;
    }
    EXPECT_TRUE(viewer.ShowContents(InstalledHelp()));
    EXPECT_TRUE(viewer.Message().isEmpty());
}

TEST_F(HelpViewerTest, UnknownTopicShowsTheContentsWithAMessage) {
    TempFolder folder;
    const std::string path =
        folder.Write("small.hlp", std::string("<h1><a name=\"obsah\"></a>Obsah</h1><p>text</p>"
                                              "<h2><a name=\"jine\"></a>Jiné</h2><p>text</p>"));
    EXPECT_FALSE(viewer.ShowTopic(QString::fromStdString(path), "ucel_hry"));
    EXPECT_EQ(viewer.CurrentTopic(), "obsah");
    EXPECT_TRUE(viewer.Message().contains("ucel_hry"));
    EXPECT_EQ(Topics(), (QStringList{"obsah", "jine"}));
}

TEST_F(HelpViewerTest, OneWindowPerOwner) {
    EXPECT_EQ(&HelpViewer::For(owner), &viewer);
    EXPECT_EQ(viewer.parentWidget(), &owner);
    QWidget other;
    EXPECT_NE(&HelpViewer::For(other), &viewer);
}
