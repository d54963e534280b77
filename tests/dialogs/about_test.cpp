#include "dialogs/about.h"

#include "platform/gdi.h"
#include "platform/image.h"
#include "platform/versionblob.h"

#include "tests/support/elfbuilder.h"
#include "tests/support/tempfolder.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// This test program links the program's version data, so it reads like the game itself.
QString OwnExecutable() {
    return QCoreApplication::applicationFilePath();
}

struct Labels {
    QString name, description, version, company, copyright;
    friend bool operator==(const Labels &, const Labels &) = default;
};

Labels Shown(const TFMAbout &box) {
    const auto text = [&box](const char *name) {
        return box.findChild<QLabel *>(QString::fromLatin1(name))->text();
    };
    return {text("Label1"), text("Label2"), text("Label3"), text("Label4"), text("Label5")};
}

const Labels ProgramsOwn{"MORIX", "hra MORIX", "1.3.0.0", QStringLiteral("Kamelindor®"),
                         QStringLiteral("© Kamelindor")};

QImage Picture(const TFMAbout &box) {
    return box.findChild<TImage *>("Image1")->Picture();
}

// Restores the application's icon whatever a test sets.
class AboutBoxTest : public ::testing::Test {
protected:
    QIcon savedIcon = QApplication::windowIcon();
    ~AboutBoxTest() override { QApplication::setWindowIcon(savedIcon); }
};

void ProcessDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(AboutBoxTest, ShowsTheVersionInformationOfTheRunningExecutable) {
    auto *box = new TFAbout;
    EXPECT_EQ(Shown(*box), ProgramsOwn);
    delete box;

    auto *general = new TFMAbout(nullptr, OwnExecutable());
    EXPECT_EQ(Shown(*general), ProgramsOwn);
    delete general;
}

TEST_F(AboutBoxTest, FileWithoutVersionInformationGivesFiveEmptyLabels) {
    auto *box = new TFAbout(nullptr, QStringLiteral("/bin/true"));
    EXPECT_EQ(Shown(*box), Labels{});
    delete box;
}

TEST_F(AboutBoxTest, VersionLabelShowsTheFixedNumbersAndLongTextsStayInTheirPlaces) {
    TempFolder folder;
    static constexpr VersionTranslation czech{0x0405, 0x04E2};
    static constexpr std::array<VersionString, 4> strings{{
        {"FileVersion", "7.7"},
        {"FileDescription", "popis, který je tak dlouhý, že se nevejde na jeden řádek"},
        {"CompanyName", "Velmi dlouhé jméno výrobce této hry"},
        {"ProductName", "Jiná hra"},
    }};
    static constexpr std::array<VersionTranslation, 1> translations{czech};
    static constexpr std::array<VersionStringTable, 1> tables{{{czech, strings}}};
    const auto blob =
        EncodeVersionBlob(VersionInfoSource{{2, 0, 5, 1}, {2, 0, 0, 0}, translations, tables});
    const std::string path = folder.Write("other", BuildElf({{".morix_version", blob}}).bytes);

    auto *box = new TFAbout(nullptr, QString::fromStdString(path));
    EXPECT_EQ(Shown(*box).version, "2.0.5.1");
    EXPECT_EQ(Shown(*box).name, QStringLiteral("Jiná hra"));
    const auto *description = box->findChild<QLabel *>("Label2");
    EXPECT_TRUE(description->wordWrap());
    EXPECT_EQ(description->geometry(), QRect(104, 63, 209, 42));
    EXPECT_EQ(box->findChild<QLabel *>("Label4")->geometry(), QRect(32, 125, 100, 16));
    EXPECT_EQ(box->findChild<QLabel *>("Label5")->geometry(), QRect(176, 125, 100, 16));
    delete box;
}

TEST_F(AboutBoxTest, IconIsDrawnOnWhiteAtTwiceItsSizeWithoutSmoothing) {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if ((x + y) % 2 == 0 && x < 20) {
                icon.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));

    auto *box = new TFAbout;
    const QImage doubled = Picture(*box);
    ASSERT_EQ(doubled.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool red = ((x / 2 + y / 2) % 2 == 0) && x / 2 < 20;
            ASSERT_EQ(doubled.pixel(x, y) & 0xFFFFFFu, red ? 0xFF0000u : 0xFFFFFFu)
                << x << "," << y;
        }
    }
    delete box;
}

TEST_F(AboutBoxTest, WithoutAnIconThePictureIsWhite) {
    QApplication::setWindowIcon(QIcon());
    auto *box = new TFAbout;
    const QImage picture = Picture(*box);
    ASSERT_EQ(picture.size(), QSize(64, 64));
    QImage white(64, 64, picture.format());
    white.fill(Qt::white);
    EXPECT_EQ(picture, white);
    delete box;
}

TEST_F(AboutBoxTest, OKAndEscCloseTheBoxWhichThenReleasesItself) {
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "O.K.");
        QPointer<TFAbout> box = new TFAbout;
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.data()));
        if (byEsc) {
            QTest::keyClick(box.data(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(box->findChild<QPushButton *>("Button1"), Qt::LeftButton);
        }
        ProcessDeferredDeletes();
        EXPECT_TRUE(box.isNull());
    }
}

// The box's one button has the keyboard from the moment the box opens, and the classic style
// shows it there with its dotted frame, for the mouse as for the keys; Tab leaves the focus
// and the frame where they are.
TEST_F(AboutBoxTest, TheButtonShowsTheFocusItHasWithTheClassicDottedFrame) {
    const std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(classic, nullptr);
    QPointer<TFAbout> box = new TFAbout;
    auto *button = box->findChild<QPushButton *>("Button1");
    button->setStyle(classic.get());
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.data()));
    ASSERT_TRUE(button->hasFocus());
    const QImage opened = button->grab().toImage();
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(button->grab().toImage(), opened);
    // Without the focus the frame's dots are gone: the rows inside the bevel differ.
    button->clearFocus();
    const QImage without = button->grab().toImage();
    int dots = 0;
    for (int x = 0; x < opened.width(); ++x) {
        dots += opened.pixel(x, 4) != without.pixel(x, 4) ? 1 : 0;
    }
    EXPECT_GT(dots, opened.width() / 4) << "a dotted line along the top";
    delete box;
}

TEST_F(AboutBoxTest, EveryOpeningIsANewBoxCentredOverTheMainWindow) {
    QWidget mainWindow;
    mainWindow.setGeometry(300, 200, 472, 430);
    QPointer<TFAbout> first = new TFAbout(&mainWindow);
    QPointer<TFAbout> second = new TFAbout(&mainWindow);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(Shown(*first), ProgramsOwn);
    EXPECT_EQ(Shown(*second), ProgramsOwn);
    const QPoint centre = mainWindow.frameGeometry().center();
    EXPECT_LE((first->frameGeometry().center() - centre).manhattanLength(), 2);
    delete first;
    delete second;
}

TEST_F(AboutBoxTest, WindowAndLayout) {
    auto *box = new TFAbout;
    EXPECT_EQ(box->windowTitle(), "About Morix");
    auto *general = new TFMAbout;
    EXPECT_EQ(general->windowTitle(), "About");
    delete general;

    EXPECT_EQ(box->size(), QSize(352, 209));
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    const Qt::WindowFlags flags = box->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    // The headings size themselves to their text from their corners, as the class library's
    // labels do: the font here is not the one their design sizes were measured in.
    struct Heading {
        const char *name;
        QString text;
        QPoint corner;
    };
    const Heading headings[] = {
        {"Label6", QStringLiteral("Název:"), {88, 15}},
        {"Label7", QStringLiteral("Popis"), {88, 50}},
        {"Label8", QStringLiteral("Verze:"), {24, 77}},
        {"Label9", QStringLiteral("Výrobce:"), {27, 110}},
        {"Label10", QStringLiteral("Autorské právo:"), {171, 110}},
    };
    for (const auto &[name, text, corner] : headings) {
        const auto *label = box->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
        EXPECT_TRUE(label->font().underline()) << name;
        EXPECT_EQ(label->font().pixelSize(), 11) << name;
        EXPECT_EQ(label->pos(), corner) << name;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text)) << name;
        EXPECT_GE(label->height(), label->fontMetrics().height()) << name;
    }
    EXPECT_TRUE(box->findChild<QLabel *>("Label1")->font().bold());
    EXPECT_EQ(box->findChild<QLabel *>("Label1")->pos(), QPoint(104, 28));
    EXPECT_EQ(box->findChild<QLabel *>("Label3")->pos(), QPoint(32, 90));
    EXPECT_EQ(box->findChild<QWidget *>("Panel1")->geometry(), QRect(8, 8, 337, 161));
    EXPECT_EQ(box->findChild<QWidget *>("Image1")->geometry(), QRect(10, 10, 64, 64));
    const auto *button = box->findChild<QPushButton *>("Button1");
    EXPECT_EQ(button->text(), "O.K.");
    EXPECT_EQ(button->geometry(), QRect(8, 176, 337, 25));
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    delete box;
}

// Panel1's frame: the sunken single border two pixels wide, then a raised bevel four pixels
// wide, then the face; the highlight's lines leave their last pixel to the shadow.
TEST_F(AboutBoxTest, TheInformationSitsInAFourPixelBevelInsideASingleBorder) {
    TFAbout box;
    auto *panel = box.findChild<QWidget *>("Panel1");
    ASSERT_NE(panel, nullptr);
    const QImage shot = panel->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(337, 161));
    const int r = shot.width() - 1;
    const int b = shot.height() - 1;
    struct Pixel {
        QPoint at;
        TColor colour;
    };
    const std::array<Pixel, 14> Frame{{
        {{0, 0}, clBtnShadow},
        {{0, 80}, clBtnShadow},
        {{r, b}, clBtnHighlight},
        {{1, 1}, cl3DDkShadow},
        {{r - 1, 80}, cl3DLight},
        {{2, 2}, clBtnHighlight},
        {{5, 80}, clBtnHighlight},
        {{160, 5}, clBtnHighlight},
        {{r - 2, 2}, clBtnShadow},
        {{r - 5, 80}, clBtnShadow},
        {{160, b - 5}, clBtnShadow},
        {{2, b - 2}, clBtnShadow},
        {{6, 80}, clBtnFace},
        {{r - 6, b - 6}, clBtnFace},
    }};
    for (const Pixel &p : Frame) {
        EXPECT_EQ(QColor(shot.pixel(p.at)), QColor(gdi::ResolveColour(p.colour, *panel).rgb()))
            << p.at.x() << ", " << p.at.y();
    }
    // The controls stand in the area inside the border.
    EXPECT_EQ(box.findChild<QWidget *>("Image1")->mapTo(panel, QPoint(0, 0)), QPoint(12, 12));
}

// A screen reader reads every text of the box: its labels and its button.
TEST_F(AboutBoxTest, EveryTextCanBeRead) {
    auto *box = new TFAbout;
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QStringList read;
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 10);
    for (QLabel *label : labels) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(reader->role(), QAccessible::StaticText);
        EXPECT_EQ(reader->text(QAccessible::Name), label->text());
        read << reader->text(QAccessible::Name);
    }
    EXPECT_TRUE(read.contains(QStringLiteral("Popis")));
    EXPECT_TRUE(read.contains(QStringLiteral("Autorské právo:")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box->findChild<QPushButton *>("Button1"))
                  ->text(QAccessible::Name),
              QStringLiteral("O.K."));
    delete box;
}

// Opening, a screen reader reads the box's name and description: the description tells the
// texts in reading order, each after its heading.
TEST_F(AboutBoxTest, TheDescriptionTellsTheTextsInReadingOrder) {
    auto *box = new TFAbout;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
              QStringLiteral("Název: MORIX; Popis: hra MORIX; Verze: 1.3.0.0; Výrobce: "
                             "Kamelindor®; Autorské právo: © Kamelindor"));
    delete box;
    auto *empty = new TFMAbout(nullptr, QStringLiteral("/dev/null"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(empty)->text(QAccessible::Description),
              QStringLiteral("Název: ; Popis: ; Verze: ; Výrobce: ; Autorské právo: "));
    delete empty;
}
