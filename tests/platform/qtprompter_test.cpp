// The player's boxes and file dialogs, answered from inside their own modal loops.
#include "platform/qtprompter.h"

#include "platform/application.h"

#include "tests/support/readerevents.h"
#include "tests/support/temporarydir.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs act on the modal widget of type W as soon as it is open.
template <class W> void WhenOpen(std::function<void(W &)> act) {
    QTimer::singleShot(0, [act] {
        auto *widget = qobject_cast<W *>(QApplication::activeModalWidget());
        ASSERT_NE(widget, nullptr);
        act(*widget);
    });
}

QStringList ButtonTexts(const QMessageBox &box) {
    QStringList texts;
    for (QAbstractButton *b : box.buttons()) {
        texts << b->text();
    }
    texts.sort();
    return texts;
}

// What the box asks of the window manager and whether its caption fits in the title bar.
struct TitleBar {
    Qt::WindowFlags flags;
    int width = 0;
    int needed = 0;
    explicit TitleBar(const QMessageBox &box)
        : flags(box.windowFlags()), width(box.frameGeometry().width()),
          needed(MessageBoxTitleWidth(box.windowTitle(), box.font())) {}
    TitleBar() = default;
};
void ExpectClassicTitleBar(const TitleBar &bar) {
    EXPECT_TRUE(bar.flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(bar.flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(bar.flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(bar.flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_GE(bar.width, bar.needed);
}

QAbstractButton *ButtonWithText(const QMessageBox &box, const QString &text) {
    for (QAbstractButton *b : box.buttons()) {
        if (b->text() == text) {
            return b;
        }
    }
    return nullptr;
}

struct BoxCase {
    MsgDlgType type;
    const char *caption;
    QMessageBox::Icon icon;
};
void PrintTo(const BoxCase &c, std::ostream *os) {
    *os << c.caption;
}

class QtPrompterBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(QtPrompterBoxes, CarryTheirKindsCaptionIconAndButtons) {
    const BoxCase c = GetParam();
    QtPrompter prompter;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    TitleBar bar;
    WhenOpen<QMessageBox>([&](QMessageBox &box) {
        caption = box.windowTitle();
        text = box.text();
        icon = box.icon();
        buttons = ButtonTexts(box);
        bar = TitleBar(box);
        ButtonWithText(box, QStringLiteral("&Yes"))->click();
    });
    EXPECT_EQ(prompter.MessageDlg(QStringLiteral("Opravdu?"), c.type,
                                  {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}),
              ModalResult::mrYes);
    EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(MsgDlgCaption(c.type), QString::fromLatin1(c.caption));
    EXPECT_EQ(text, QStringLiteral("Opravdu?"));
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
    ExpectClassicTitleBar(bar);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QtPrompterBoxes,
    ::testing::Values(BoxCase{MsgDlgType::mtInformation, "Information", QMessageBox::Information},
                      BoxCase{MsgDlgType::mtConfirmation, "Confirm", QMessageBox::Question},
                      BoxCase{MsgDlgType::mtError, "Error", QMessageBox::Critical},
                      BoxCase{MsgDlgType::mtWarning, "Warning", QMessageBox::Warning}),
    [](const auto &info) { return std::string(info.param.caption); });

TEST(QtPrompter, EscapeAnswersNoWhenThereIsNoCancelButton) {
    QtPrompter prompter;
    WhenOpen<QMessageBox>([](QMessageBox &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(prompter.MessageDlg(QStringLiteral("Rozehranou hru uložit?"),
                                  MsgDlgType::mtConfirmation, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}),
              ModalResult::mrNo);
}

TEST(QtPrompter, AnOkBoxHasTheOneButtonOk) {
    QtPrompter prompter;
    QStringList buttons;
    WhenOpen<QMessageBox>([&](QMessageBox &box) {
        buttons = ButtonTexts(box);
        box.buttons().front()->click();
    });
    EXPECT_EQ(prompter.MessageDlg(QStringLiteral("OK - gratuluji"), MsgDlgType::mtInformation,
                                  {MsgDlgBtn::mbOK}),
              ModalResult::mrOK);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

TEST(QtPrompter, TheErrorBoxIsCaptionedWithTheGivenTitle) {
    QtPrompter prompter;
    QString caption;
    QString text;
    TitleBar bar;
    WhenOpen<QMessageBox>([&](QMessageBox &box) {
        caption = box.windowTitle();
        text = box.text();
        bar = TitleBar(box);
        box.buttons().front()->click();
    });
    prompter.ShowErrorBox(QStringLiteral("MORIX-Kamelindor"), QStringLiteral("Disk full."));
    EXPECT_EQ(caption, QStringLiteral("MORIX-Kamelindor"));
    EXPECT_EQ(text, QStringLiteral("Disk full."));
    // A short text still gives a box as wide as the caption needs.
    ExpectClassicTitleBar(bar);
}

QStringList DialogButtonTexts(const QWidget &dialog) {
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->isVisible()) {
            texts << button->text();
        }
    }
    texts.sort();
    return texts;
}

struct DialogFixture : ::testing::Test {
    TemporaryDir dir;
    FileDialogOptions options;
    DialogFixture() {
        options.Name = QStringLiteral("SaveDialog1");
        options.Title = QStringLiteral("Uložení - zadej jméno");
        options.FilterName = QStringLiteral("MORIX - hra");
        options.FilterPattern = QStringLiteral("*.mx");
        options.FileType = QStringLiteral("Uložená hra MORIX");
        options.DefaultExt = QStringLiteral("mx");
        options.FileName = QStringLiteral("hra");
        options.InitialDir = dir.path();
    }
    // The save dialog's button texts; the dialog is cancelled, and the prompter says so.
    QStringList SaveDialogButtonTexts(QtPrompter &prompter) {
        QStringList texts;
        WhenOpen<QFileDialog>([&](QFileDialog &dialog) {
            texts = DialogButtonTexts(dialog);
            dialog.reject();
        });
        EXPECT_EQ(prompter.ExecuteSaveDialog(options), std::nullopt);
        return texts;
    }
};

TEST_F(DialogFixture, TheSaveDialogIsSetUpFromItsOptionsAndAddsTheExtension) {
    QtPrompter prompter;
    QString title;
    QStringList filters;
    QString suffix;
    QString folder;
    bool confirmOverwrite = true;
    WhenOpen<QFileDialog>([&](QFileDialog &dialog) {
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        suffix = dialog.defaultSuffix();
        folder = dialog.directory().absolutePath();
        confirmOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(QStringLiteral("ulozena"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    const std::optional<QString> chosen = prompter.ExecuteSaveDialog(options);
    EXPECT_EQ(title, options.Title);
    EXPECT_EQ(filters, QStringList{QStringLiteral("MORIX - hra (*.mx)")});
    EXPECT_EQ(suffix, QStringLiteral("mx"));
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_FALSE(confirmOverwrite);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(dir.path()).absoluteFilePath(QStringLiteral("ulozena.mx")));
}

TEST_F(DialogFixture, ACancelledOpenDialogGivesNothingAndAcceptsOnlyExistingFiles) {
    QtPrompter prompter;
    options.Name = QStringLiteral("OpenDialog1");
    options.FileMustExist = true;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QString name;
    WhenOpen<QFileDialog>([&](QFileDialog &dialog) {
        mode = dialog.fileMode();
        name = dialog.objectName();
        dialog.reject();
    });
    EXPECT_EQ(prompter.ExecuteOpenDialog(options), std::nullopt);
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(name, QStringLiteral("OpenDialog1"));
}

// Installs the toolkit's Czech for one test and takes it away again.
class CzechToolkit : public DialogFixture {
protected:
    QTranslator *czech =
        InstallToolkitTranslation(*QCoreApplication::instance(), ToolkitTranslationsFolder());
    ~CzechToolkit() override {
        if (czech != nullptr) {
            QCoreApplication::removeTranslator(czech);
            delete czech;
        }
    }
};

// The toolkit's own dialog speaks Czech; the class library's boxes keep their English
// captions and buttons.
TEST_F(CzechToolkit, TheSaveDialogSpeaksCzechWhileTheBoxesKeepTheirWords) {
    ASSERT_NE(czech, nullptr) << "qtbase_cs.qm in " << ToolkitTranslationsFolder().toStdString();
    QtPrompter prompter;
    EXPECT_EQ(SaveDialogButtonTexts(prompter),
              (QStringList{QStringLiteral("&Uložit"), QStringLiteral("Zrušit")}));

    QString caption;
    QStringList boxButtons;
    WhenOpen<QMessageBox>([&](QMessageBox &box) {
        caption = box.windowTitle();
        boxButtons = ButtonTexts(box);
        ButtonWithText(box, QStringLiteral("&No"))->click();
    });
    EXPECT_EQ(prompter.MessageDlg(QStringLiteral("Rozehranou hru uložit?"),
                                  MsgDlgType::mtConfirmation, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}),
              ModalResult::mrNo);
    EXPECT_EQ(caption, QStringLiteral("Confirm"));
    EXPECT_EQ(boxButtons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
}

// The file list reads its sizes and dates in the program's Czech, whatever the system's
// locale (C in a fresh root, which the toolkit's own file model follows).
TEST_F(CzechToolkit, TheFileListGivesSizesAndDatesInCzech) {
    ASSERT_NE(czech, nullptr) << "qtbase_cs.qm in " << ToolkitTranslationsFolder().toStdString();
    UseProgramLocale();
    QFile game(dir.filePath(QStringLiteral("hra.mx")));
    ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    game.write(QByteArray(372, '\0'));
    game.flush();
    ASSERT_TRUE(game.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8)),
                                 QFileDevice::FileModificationTime));
    game.close();

    QStringList row;
    WhenOpen<QFileDialog>([&](QFileDialog &dialog) {
        auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        const auto shown = [&] {
            const QAbstractItemModel *model = list->model();
            const QModelIndex folder = list->rootIndex();
            for (int r = 0; r < model->rowCount(folder); ++r) {
                if (model->index(r, 0, folder).data().toString() == QStringLiteral("hra.mx")) {
                    row.clear();
                    for (int c = 0; c < model->columnCount(folder); ++c) {
                        row << model->index(r, c, folder).data().toString();
                    }
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(shown, 10000));
        dialog.reject();
    });
    QtPrompter prompter;
    EXPECT_EQ(prompter.ExecuteOpenDialog(options), std::nullopt);
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(row.size(), 4) << row.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(row[1].toStdString(), "372 bajty");
    EXPECT_EQ(row[2], QStringLiteral("Uložená hra MORIX"))
        << "the program's name for its saved games, installed or not";
    EXPECT_EQ(row[3].toStdString(), "05.03.24 7:08");
}

// With a screen reader listening, the file list reached with the keyboard has its first entry
// as the current one, which the reader presents; the list as it was left keeps its own.
TEST_F(DialogFixture, TheFileListTakesItsFirstEntryAsItGetsTheKeyboard) {
    for (const char *name : {"jedna.mx", "dva.mx"}) {
        QFile game(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(game.open(QIODevice::WriteOnly));
    }
    ReaderEvents reader(ReaderEvents::Reader::Silent);
    QStringList current;
    WhenOpen<QFileDialog>([&](QFileDialog &dialog) {
        for (const char *name : {"listView", "treeView"}) {
            auto *view = dialog.findChild<QAbstractItemView *>(QLatin1String(name));
            ASSERT_NE(view, nullptr) << name;
            if (!view->isVisible()) {
                continue; // the dialog shows one of its two views
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return view->model()->rowCount(view->rootIndex()) == 2; }, 10000));
            EXPECT_FALSE(view->currentIndex().isValid()) << name;
            view->setFocus(Qt::TabFocusReason);
            current << view->currentIndex().data().toString();
        }
        dialog.reject();
    });
    QtPrompter prompter;
    EXPECT_EQ(prompter.ExecuteOpenDialog(options), std::nullopt);
    EXPECT_EQ(current, QStringList{QStringLiteral("dva.mx")});
}

// Without the file the toolkit stays English, and nothing else happens.
TEST_F(DialogFixture, AMissingTranslationLeavesTheDialogsEnglish) {
    TemporaryDir empty;
    EXPECT_EQ(InstallToolkitTranslation(*QCoreApplication::instance(), empty.path()), nullptr);
    QtPrompter prompter;
    EXPECT_EQ(SaveDialogButtonTexts(prompter),
              (QStringList{QStringLiteral("&Save"), QStringLiteral("Cancel")}));
}

} // namespace
