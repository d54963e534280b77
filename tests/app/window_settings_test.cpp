// The settings menu, the palette dialog, the about box, the help, the logo's colours and the
// key chord on the secret, driven through the main window.
#include "window_fixture.h"

#include "app/keyboardplay.h"
#include "controls/GradText.h"
#include "dialogs/about.h"
#include "dialogs/paleta.h"
#include "platform/helpviewer.h"
#include "resources/pictures/checkmarks.h"
#include "storage/savegame.h"
#include "tests/support/helpmessage.h"
#include "tests/support/notadocument.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

using Row = std::array<TColor, 4>;
constexpr Row Secret{clRed, clGreen, clBlue, clYellow};

// The build puts the help document beside the test programs, as beside the game.
std::string InstalledHelp() {
    return QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/morix.hlp"))
        .toStdString();
}

class SettingsTest : public WindowTest {
protected:
    std::string savedHelpFile = ApplicationHelpFile();

    void SetUp() override {
        WindowTest::SetUp();
        Open();
        SetSecret(Secret);
    }
    void TearDown() override {
        SetApplicationHelpFile(savedHelpFile);
        WindowTest::TearDown();
    }

    // Opens the Nastavení menu as the menu bar does and returns what it shows.
    QImage OpenSettingsMenu() {
        MNastav()->popup(form->mapToGlobal(QPoint(40, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(MNastav()));
        const QImage shown = MNastav()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        MNastav()->close();
        return shown;
    }

    std::array<TColor, 6> MainSwatches() const {
        std::array<TColor, 6> colours{};
        for (std::size_t k = 0; k < colours.size(); ++k) {
            colours[k] = StaticText()[k]->Color();
        }
        return colours;
    }
    static std::array<TColor, 6> ColoursOf(const Palette &palette) {
        std::array<TColor, 6> colours{};
        for (std::size_t k = 0; k < colours.size(); ++k) {
            colours[k] = SlotColour(palette[k]);
        }
        return colours;
    }

    // Chooses a menu command that opens a modal dialog of the given class, lets play act in
    // it while it is open, and makes sure it has closed before the command returns. The
    // result tells whether the dialog was there and whether play closed it itself.
    struct ModalRun {
        bool found = false;
        bool closedByPlayer = false;
    };
    template <class Dialog>
    ModalRun WhileOpen(QAction *command, const std::function<void(Dialog &)> &play) {
        ModalRun run;
        QTimer::singleShot(0, form.get(), [&run, &play] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<Dialog *>(modal);
            run.found = dialog != nullptr;
            if (dialog != nullptr && QTest::qWaitForWindowExposed(dialog)) {
                QPointer<Dialog> guard(dialog);
                play(*dialog);
                run.closedByPlayer = guard.isNull() || !guard->isVisible();
                modal = guard.isNull() || !guard->isVisible() ? nullptr : guard.data();
            }
            // Never leave a test waiting on a dialog it did not close.
            if (modal != nullptr) {
                modal->close();
            }
        });
        Choose(command);
        return run;
    }

    static TStaticText &Swatch(QWidget &dialog, int number) {
        auto *swatch = dialog.findChild<TStaticText *>(QStringLiteral("StaticText%1").arg(number));
        EXPECT_NE(swatch, nullptr) << number;
        return *swatch;
    }
    static void Click(QWidget &widget) {
        QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, widget.rect().center());
    }
    static void ClickNamed(QWidget &dialog, const char *name) {
        auto *control = dialog.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        Click(*control);
    }

    // Where a shown window's outer corner lies when its frame is centred over the main
    // window's frame.
    QPoint CentredCorner(const QWidget &window) const {
        const QRect main = form->frameGeometry();
        const QRect outer = window.frameGeometry();
        return {main.width() / 2 + main.left() - outer.width() / 2,
                main.height() / 2 + main.top() - outer.height() / 2};
    }
};

// Where the picture appears in the image, pixel for pixel.
std::optional<QPoint> FindPicture(const QImage &image, const QImage &picture) {
    const QImage wanted = picture.convertToFormat(QImage::Format_RGB32);
    for (int top = 0; top + wanted.height() <= image.height(); ++top) {
        for (int left = 0; left + wanted.width() <= image.width(); ++left) {
            if (image.copy(left, top, wanted.width(), wanted.height()) == wanted) {
                return QPoint(left, top);
            }
        }
    }
    return std::nullopt;
}
bool ShowsPicture(const QImage &image, const QImage &picture) {
    return FindPicture(image, picture).has_value();
}

QImage IconPicture(const QAction &item, QIcon::State state) {
    return item.icon()
        .pixmap(QSize(CheckMarkSize, CheckMarkSize), 1.0, QIcon::Normal, state)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// ---- The Nastavení menu ----

// Nastavení and Nápověda share their access letter: with no menu of the bar open Alt+N opens
// the first, after Esc again at every press, and Nápověda is one arrow key on.
TEST_F(SettingsTest, AltNOpensNastaveniAfterEachEscAndTheArrowReachesNapoveda) {
    auto *bar = form->findChild<QMenuBar *>("MainMenu1");
    auto *settings = form->findChild<QMenu *>("MNastav");
    auto *help = form->findChild<QMenu *>("MHelp");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(help, nullptr);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (int press = 1; press <= 3; ++press) {
        QTest::keyClick(form.get(), Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(settings->isVisible()) << "press " << press;
        EXPECT_FALSE(help->isVisible()) << "press " << press;
        EXPECT_EQ(bar->activeAction(), settings->menuAction()) << "press " << press;
        QWidget *open = QApplication::activePopupWidget();
        ASSERT_NE(open, nullptr);
        if (press == 3) {
            QTest::keyClick(open, Qt::Key_Right);
            EXPECT_TRUE(help->isVisible());
            EXPECT_FALSE(settings->isVisible());
            open = QApplication::activePopupWidget();
            ASSERT_NE(open, nullptr);
        }
        // Escape twice: out of the menu, then out of the menu bar.
        QTest::keyClick(open, Qt::Key_Escape);
        if (bar->activeAction() != nullptr) {
            QTest::keyClick(bar, Qt::Key_Escape);
        }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// Alt+N pressed again while the menu it opened is open goes on to the next title with that
// letter, Nápověda, and from there round to Nastavení, as the classic desktop goes on; with
// no menu open it begins again from Nastavení. On the bar that F10 highlighted the letter
// alone opens Nastavení. Each menu opens as its letter opens it, on its first item.
TEST_F(SettingsTest, AltNPressedAgainGoesOnToNapovedaAndRound) {
    auto *bar = form->findChild<QMenuBar *>("MainMenu1");
    ASSERT_NE(bar, nullptr);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto press = [](QWidget *to, Qt::KeyboardModifiers modifiers = Qt::AltModifier) {
        QTest::keyClick(to, Qt::Key_N, modifiers);
    };
    press(form.get());
    ASSERT_TRUE(MNastav()->isVisible());
    for (QMenu *next : {MHelp(), MNastav(), MHelp()}) {
        QWidget *open = QApplication::activePopupWidget();
        ASSERT_NE(open, nullptr);
        press(open);
        EXPECT_TRUE(next->isVisible()) << next->objectName().toStdString();
        EXPECT_FALSE((next == MHelp() ? MNastav() : MHelp())->isVisible());
        EXPECT_EQ(bar->activeAction(), next->menuAction());
        EXPECT_EQ(next->activeAction(), next->actions().front()) << "on its first item";
    }
    // Esc closes the menu and leaves its title highlighted; with no menu open the next Alt+N
    // begins again from Nastavení.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    press(bar->activeAction() != nullptr ? static_cast<QWidget *>(bar) : form.get());
    EXPECT_TRUE(MNastav()->isVisible());
    EXPECT_FALSE(MHelp()->isVisible());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    // From the bar that F10 highlighted: N opens Nastavení, Alt+N there goes on.
    QTest::keyClick(form.get(), Qt::Key_F10);
    ASSERT_EQ(bar->activeAction(), MHra()->menuAction());
    press(bar, Qt::NoModifier);
    EXPECT_TRUE(MNastav()->isVisible());
    press(QApplication::activePopupWidget());
    EXPECT_TRUE(MHelp()->isVisible());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Each opening of the menu shows the same icon: a new one every time would add its pictures
// to the toolkit's picture cache anew at each opening, where they stay.
TEST_F(SettingsTest, EachOpeningOfTheMenuShowsTheSameIcon) {
    OpenSettingsMenu();
    const qint64 first = MShodaColor()->icon().cacheKey();
    ASSERT_FALSE(MShodaColor()->icon().isNull());
    for (int again = 0; again < 3; ++again) {
        OpenSettingsMenu();
        EXPECT_EQ(MShodaColor()->icon().cacheKey(), first) << "opening " << again + 2;
    }
}

struct CheckCase {
    const char *name;
    bool allowRepeats;
    bool checked;
    CheckMark shown;
    CheckMark notShown;
};
void PrintTo(const CheckCase &c, std::ostream *os) {
    *os << c.name;
}

class CheckMarks : public SettingsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckMarks, TheItemShowsTheUniqueColoursSettingWithItsOwnPicture) {
    const CheckCase c = GetParam();
    TheGame().SetAllowRepeats(c.allowRepeats);
    const QImage menu = OpenSettingsMenu();

    EXPECT_TRUE(MShodaColor()->isCheckable());
    EXPECT_EQ(MShodaColor()->isChecked(), c.checked);
    // The item carries the tick for its checked state and the cross for the other.
    EXPECT_EQ(IconPicture(*MShodaColor(), QIcon::On),
              CheckMarkPicture(CheckMark::OK).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(IconPicture(*MShodaColor(), QIcon::Off),
              CheckMarkPicture(CheckMark::NO).convertToFormat(QImage::Format_RGB32));
    // The menu draws the picture of the state at its own 25 x 25 pixels, unscaled.
    EXPECT_TRUE(ShowsPicture(menu, CheckMarkPicture(c.shown)));
    EXPECT_FALSE(ShowsPicture(menu, CheckMarkPicture(c.notShown)));
    // Around the picture the menu shows its plain face: no frame or tile of the style's.
    const std::optional<QPoint> at = FindPicture(menu, CheckMarkPicture(c.shown));
    ASSERT_TRUE(at.has_value());
    const QRect picture(*at, QSize(CheckMarkSize, CheckMarkSize));
    const QRgb face = Face(*form->findChild<QMenu *>("MNastav")).rgb();
    int framed = 0;
    for (int y = picture.top() - 2; y <= picture.bottom() + 2; ++y) {
        for (int x = picture.left() - 2; x <= picture.right() + 2; ++x) {
            if (!picture.contains(x, y) && menu.pixel(x, y) != face) {
                ++framed;
            }
        }
    }
    EXPECT_EQ(framed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CheckMarks,
    ::testing::Values(CheckCase{"UniqueColours", false, true, CheckMark::OK, CheckMark::NO},
                      CheckCase{"RepeatsAllowed", true, false, CheckMark::NO, CheckMark::OK}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ChoosingTheItemTogglesTheSettingAndNothingElse) {
    ASSERT_FALSE(TheGame().Settings().AllowRepeats);
    const GameState before = State();
    const QString caption = Label1()->text();

    Choose(MShodaColor());
    EXPECT_TRUE(TheGame().Settings().AllowRepeats);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Label1()->text(), caption) << "the current game keeps its mode";
    OpenSettingsMenu();
    EXPECT_FALSE(MShodaColor()->isChecked()) << "the next opening shows the cross";

    Choose(MShodaColor());
    EXPECT_FALSE(TheGame().Settings().AllowRepeats);
    OpenSettingsMenu();
    EXPECT_TRUE(MShodaColor()->isChecked());

    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("morix.ini")))) << "nothing is written yet";
    EXPECT_TRUE(prompter.Events().empty());
}

TEST_F(SettingsTest, TheNextNewGameTakesTheToggledSetting) {
    Choose(MShodaColor());
    Choose(MNew());
    EXPECT_EQ(Label1()->text(), QStringLiteral("Hledat: nejedinečné barvy"));
}

// ---- Paleta barev ----

TEST_F(SettingsTest, ThePaletteDialogOpensCentredAndItsPaletteWaitsForTheNextGame) {
    form->move(120, 70);
    const std::array<TColor, 6> shownBefore = MainSwatches();
    const Palette gameBefore = State().GamePalette;
    QPoint dialogCorner;
    QPoint expectedCorner;
    std::array<TColor, 6> dialogStart{};

    const ModalRun run = WhileOpen<TForm2>(MPaleta(), [&](TForm2 &dialog) {
        dialogCorner = dialog.frameGeometry().topLeft();
        expectedCorner = CentredCorner(dialog);
        for (int k = 0; k < 6; ++k) {
            dialogStart[static_cast<std::size_t>(k)] = Swatch(dialog, 7 + k).Color();
        }
        Click(Swatch(dialog, 13 + 13)); // index 14, fuchsia
        Click(Swatch(dialog, 7 + 1));   // into slot 2
        ClickNamed(dialog, "RoundButton1");
    });
    ASSERT_TRUE(run.found);
    EXPECT_TRUE(run.closedByPlayer) << "OK closes a unique palette";
    EXPECT_EQ(dialogCorner, expectedCorner);
    EXPECT_EQ(dialogStart, ColoursOf(DefaultPalette));

    EXPECT_EQ(TheGame().Settings().SettingsPalette, (Palette{10, 14, 3, 13, 12, 16}));
    EXPECT_EQ(State().GamePalette, gameBefore);
    EXPECT_EQ(MainSwatches(), shownBefore) << "the swatches wait for the next game";

    Choose(MNew());
    EXPECT_EQ(MainSwatches(),
              (std::array<TColor, 6>{clRed, clFuchsia, clGreen, clBlue, clYellow, clWhite}));
}

TEST_F(SettingsTest, EveryColourAndSlotOfThePaletteDialogNamesItsColour) {
    const char *names[] = {"černá",       "tmavě červená", "zelená",        "olivová",
                           "tmavě modrá", "fialová",       "modrozelená",   "šedá",
                           "stříbrná",    "červená",       "světle zelená", "žlutá",
                           "modrá",       "purpurová",     "azurová",       "bílá"};
    const auto name = [&names](ColourIndex n) { return QString::fromUtf8(names[n - 1]); };
    const ModalRun run = WhileOpen<TForm2>(MPaleta(), [&](TForm2 &dialog) {
        for (ColourIndex n = 1; n <= 16; ++n) {
            EXPECT_EQ(ToolTipAt(Swatch(dialog, 12 + n), {15, 15}), name(n)) << n;
        }
        for (int slot = 1; slot <= 6; ++slot) {
            const QString shown = name(DefaultPalette[static_cast<std::size_t>(slot - 1)]);
            EXPECT_EQ(ToolTipAt(Swatch(dialog, slot), {15, 15}), shown) << slot;
            EXPECT_EQ(ToolTipAt(Swatch(dialog, 6 + slot), {15, 15}), shown) << slot;
        }
        Click(Swatch(dialog, 12 + 15)); // aqua
        Click(Swatch(dialog, 7 + 1));   // into slot 2 of the new palette
        EXPECT_EQ(ToolTipAt(Swatch(dialog, 8), {15, 15}), name(15));
        EXPECT_EQ(ToolTipAt(Swatch(dialog, 2), {15, 15}), name(1)) << "the current one stays";
    });
    ASSERT_TRUE(run.found);
}

TEST_F(SettingsTest, EveryOpeningIsANewDialogFromTheSettingsOfThatMoment) {
    QPointer<TForm2> first;
    std::array<TColor, 6> secondStart{};
    QPointer<TForm2> second;
    WhileOpen<TForm2>(MPaleta(), [&](TForm2 &dialog) {
        first = &dialog;
        ClickNamed(dialog, "RoundButton1");
    });
    EXPECT_TRUE(first.isNull()) << "released once it has closed";

    TheGame().SetSettingsPalette({2, 4, 6, 8, 10, 12});
    const ModalRun run = WhileOpen<TForm2>(MPaleta(), [&](TForm2 &dialog) {
        second = &dialog;
        for (int k = 0; k < 6; ++k) {
            secondStart[static_cast<std::size_t>(k)] = Swatch(dialog, 1 + k).Color();
        }
        ClickNamed(dialog, "RoundButton2");
    });
    ASSERT_TRUE(run.found);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(secondStart, ColoursOf(Palette{2, 4, 6, 8, 10, 12}));
}

TEST_F(SettingsTest, ARefusedPaletteKeepsTheDialogOpenAndZrusRestoresTheOpeningOne) {
    const ModalRun run = WhileOpen<TForm2>(MPaleta(), [&](TForm2 &dialog) {
        Click(Swatch(dialog, 13 + 9)); // red
        Click(Swatch(dialog, 7 + 1));  // slot 2: red twice
        ClickNamed(dialog, "RoundButton1");
        EXPECT_TRUE(dialog.isVisible()) << "OK refuses a repeated colour";
        ClickNamed(dialog, "RoundButton2");
    });
    ASSERT_TRUE(run.found);
    EXPECT_TRUE(run.closedByPlayer);
    ASSERT_EQ(prompter.Boxes().size(), 1U);
    EXPECT_EQ(prompter.Boxes()[0].Text,
              QStringLiteral("Zadaná paleta není jedinečná - zadej znovu"));
    EXPECT_EQ(TheGame().Settings().SettingsPalette, DefaultPalette);
}

TEST_F(SettingsTest, LoadFromTheGameCopiesTheLoadedGamesPalette) {
    GameState saved = State();
    saved.GamePalette = {16, 15, 14, 13, 12, 11};
    WriteFile(QStringLiteral("loaded.mx"), GameFile(saved, false));
    prompter.QueueFile(Path(QStringLiteral("loaded.mx")));
    Choose(MOtevri());
    ASSERT_EQ(State().GamePalette, saved.GamePalette);
    ASSERT_EQ(TheGame().Settings().SettingsPalette, DefaultPalette);

    WhileOpen<TForm2>(MPaleta(), [&](TForm2 &dialog) {
        ClickNamed(dialog, "RoundButton4");
        ClickNamed(dialog, "RoundButton1");
    });
    EXPECT_EQ(TheGame().Settings().SettingsPalette, saved.GamePalette);
}

// ---- About.. ----

TEST_F(SettingsTest, TheAboutBoxShowsOurVersionInformationCentredAndGoesWithEsc) {
    form->move(90, 40);
    QPointer<TFAbout> box;
    QStringList labels;
    QPoint boxCorner;
    QPoint expectedCorner;
    const ModalRun run = WhileOpen<TFAbout>(MAbout(), [&](TFAbout &about) {
        box = &about;
        for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
            labels << about.findChild<QLabel *>(QString::fromLatin1(name))->text();
        }
        boxCorner = about.frameGeometry().topLeft();
        expectedCorner = CentredCorner(about);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Morix"));
        QTest::keyClick(&about, Qt::Key_Escape);
    });
    ASSERT_TRUE(run.found);
    EXPECT_TRUE(run.closedByPlayer) << "Esc closes the box";
    EXPECT_EQ(labels, (QStringList{"MORIX", "hra MORIX", "1.3.0.0", QStringLiteral("Kamelindor®"),
                                   QStringLiteral("© Kamelindor")}));
    EXPECT_EQ(boxCorner, expectedCorner);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "the box releases itself";

    QPointer<TFAbout> again;
    WhileOpen<TFAbout>(MAbout(), [&](TFAbout &about) {
        again = &about;
        ClickNamed(about, "Button1");
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(again.isNull());
}

// ---- Nápověda ----

struct HelpCase {
    const char *name;
    const char *item;
    const char *topic;
};
void PrintTo(const HelpCase &c, std::ostream *os) {
    *os << c.name;
}

class HelpCommands : public SettingsTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpCommands, OpenTheViewerOnTheirTopic) {
    const HelpCase c = GetParam();
    SetApplicationHelpFile(InstalledHelp());
    Choose(Find<QAction>(QString::fromLatin1(c.item)));
    auto *viewer = form->findChild<HelpViewer *>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->CurrentTopic(), QString::fromLatin1(c.topic));
    EXPECT_TRUE(HelpMessage(*viewer).isEmpty()) << HelpMessage(*viewer).toStdString();
    EXPECT_TRUE(prompter.Events().empty());
}

INSTANTIATE_TEST_SUITE_P(Help, HelpCommands,
                         ::testing::Values(HelpCase{"Obsah", "MHelpObsah", "obsah"},
                                           HelpCase{"UcelHry", "MHelpPopis", "ucel_hry"}),
                         [](const auto &info) { return std::string(info.param.name); });

// One help window: it opens centred over the main window, a second request brings the same
// window forward where the player left it, and Escape closes it.
TEST_F(SettingsTest, TheHelpWindowOpensCentredComesForwardAgainAndGoesWithEscape) {
    SetApplicationHelpFile(InstalledHelp());
    form->move(150, 120);
    auto *contents = form->findChild<QAction *>("MHelpObsah");
    auto *purpose = form->findChild<QAction *>("MHelpPopis");
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(purpose, nullptr);

    Choose(contents);
    auto *viewer = form->findChild<HelpViewer *>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_EQ(viewer->frameGeometry().topLeft(), CentredCorner(*viewer));

    viewer->move(20, 30);
    Choose(purpose);
    EXPECT_EQ(form->findChildren<HelpViewer *>().size(), 1);
    EXPECT_EQ(form->findChild<HelpViewer *>(), viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->pos(), QPoint(20, 30)) << "an open window stays where the player put it";
    EXPECT_EQ(viewer->CurrentTopic(), QStringLiteral("ucel_hry"));

    // Escape closes it wherever its focus is.
    for (QWidget *focus : {static_cast<QWidget *>(viewer->findChild<QWidget *>("HelpText")),
                           static_cast<QWidget *>(viewer->findChild<QWidget *>("HelpContents"))}) {
        ASSERT_NE(focus, nullptr);
        Choose(contents);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        viewer->activateWindow();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(viewer->isVisible()) << focus->objectName().toStdString();
    }
    // Closed, it opens centred again.
    Choose(contents);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    EXPECT_EQ(viewer->frameGeometry().topLeft(), CentredCorner(*viewer));
    EXPECT_TRUE(prompter.Events().empty());
}

// The help is a window of its own beside the game, as on every window system, never kept
// above the game's window, and the game's window closing ends the program while it is open.
TEST_F(SettingsTest, TheHelpIsAWindowOfItsOwnThatTheGamesCloseStillEnds) {
    SetApplicationHelpFile(InstalledHelp());
    Choose(MHelpObsah());
    auto *viewer = form->findChild<HelpViewer *>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    ASSERT_NE(viewer->windowHandle(), nullptr);
    EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);
    // Shown again once closed, it is still its own.
    viewer->close();
    Choose(MHelpPopis());
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowHandle()->transientParent(), nullptr);

    // The message loop ends as the program's does, or, kept running by the help, after a while.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "the open help kept the program running";
    EXPECT_EQ(lastClosed.count(), 1);
}

TEST_F(SettingsTest, AMissingHelpFileIsTheViewersMessageAndTheGameGoesOn) {
    const QString missing = Path(QStringLiteral("morix.hlp"));
    SetApplicationHelpFile(missing.toStdString());
    for (QAction *item : {MHelpObsah(), MHelpPopis()}) {
        Choose(item);
        auto *viewer = form->findChild<HelpViewer *>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(HelpMessage(*viewer).contains(missing)) << HelpMessage(*viewer).toStdString();
    }
    EXPECT_TRUE(prompter.Events().empty()) << "no box of the program's own";
    FillRow({clRed, clBlack, clGreen, clBlue});
    Score();
    EXPECT_EQ(State().CurrentRow, 2);
}

// A program folder whose name is not UTF-8: the help document in it is found by its bytes,
// and a message about a missing one names it as well as text can.
TEST_F(SettingsTest, TheHelpInAFolderNamedInBytesThatAreNotUtf8IsShown) {
    const std::string folder = dir.path().toStdString() + "/bad\xff\xfeutf8";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteBytes(folder + "/morix.hlp", ReadBytes(InstalledHelp()));
    SetApplicationHelpFile(folder + "/morix.hlp");
    for (const auto &[item, topic] :
         {std::pair{MHelpObsah(), "obsah"}, {MHelpPopis(), "ucel_hry"}}) {
        Choose(item);
        auto *viewer = form->findChild<HelpViewer *>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(HelpMessage(*viewer).isEmpty()) << HelpMessage(*viewer).toStdString();
        EXPECT_EQ(viewer->CurrentTopic(), QString::fromLatin1(topic));
    }
    SetApplicationHelpFile(folder + "/chybi.hlp");
    Choose(MHelpObsah());
    EXPECT_EQ(HelpMessage(*form->findChild<HelpViewer *>()),
              QStringLiteral("Soubor nápovědy %1 neexistuje.")
                  .arg(QFile::decodeName(QByteArray::fromStdString(folder + "/chybi.hlp"))));
    EXPECT_TRUE(prompter.Events().empty());
}

// A FIFO, a device, a huge file or a folder at morix.hlp is never waited for or read: the
// viewer says so, the game goes on, and the window still closes when asked.
TEST_F(SettingsTest, AHelpFileThatIsNoDocumentIsTheViewersMessageAndTheWindowStillCloses) {
    const QString help = Path(QStringLiteral("morix.hlp"));
    SetApplicationHelpFile(help.toStdString());
    const std::string expected =
        QStringLiteral("Soubor nápovědy %1 nelze otevřít.").arg(help).toStdString();
    for (const NotADocument &kind : NotDocuments()) {
        ASSERT_TRUE(kind.make(help.toStdString())) << kind.name;
        for (QAction *item : {MHelpObsah(), MHelpPopis()}) {
            Choose(item);
            auto *viewer = form->findChild<HelpViewer *>();
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(HelpMessage(*viewer).toStdString(), expected) << kind.name;
        }
        std::filesystem::remove_all(help.toStdString());
    }
    EXPECT_TRUE(prompter.Events().empty()) << "no box of the program's own";
    FillRow({clRed, clBlack, clGreen, clBlue});
    Score();
    EXPECT_EQ(State().CurrentRow, 2);
    form->close();
    EXPECT_FALSE(form->isVisible());
}

// ---- The logo ----

TEST_F(SettingsTest, TheTimerTicksEveryFiveSeconds) {
    EXPECT_EQ(Timer1()->interval(), 5000);
    EXPECT_TRUE(Timer1()->isActive());
}

TEST_F(SettingsTest, EveryTickGivesTwoDifferentColoursOfTheTable) {
    std::uint64_t now = 0;
    TheGame().Random() = RandomSource([&now] { return now; });
    std::set<std::pair<TColor, TColor>> pairs;
    std::set<TColor> table;
    for (std::uint16_t k = 1; k <= 16; ++k) {
        table.insert(IndexToColour(k));
    }
    for (now = 0; now < 2000; now += 7) {
        form->Timer1Timer();
        const TColor begin = GradText1()->BeginColor();
        const TColor end = GradText1()->EndColor();
        ASSERT_NE(begin, end) << "clock " << now;
        ASSERT_TRUE(table.contains(begin) && table.contains(end)) << "clock " << now;
        pairs.insert({begin, end});
    }
    EXPECT_GT(pairs.size(), 100U) << "the pairs come from the clock, not from a list";
}

TEST_F(SettingsTest, EveryTickReseedsTheGamesGeneratorFromTheClock) {
    std::uint64_t now = 123456;
    TheGame().Random() = RandomSource([&now] { return now; });
    form->Timer1Timer();
    const std::pair first{GradText1()->BeginColor(), GradText1()->EndColor()};
    form->Timer1Timer();
    EXPECT_EQ(std::pair(GradText1()->BeginColor(), GradText1()->EndColor()), first)
        << "the same moment gives the same pair";

    // The secret is drawn from the same generator, reseeded by the same clock.
    RandomSource reference([&now] { return now; });
    const int a = reference.Candidate();
    EXPECT_EQ(first.first, IndexToColour(static_cast<std::uint16_t>(a)));
}

TEST_F(SettingsTest, TheTimersTickReachesTheLogo) {
    TheGame().Random() = RandomSource([] { return std::uint64_t{42}; });
    form->Timer1Timer();
    const TColor expected = GradText1()->BeginColor();
    GradText1()->SetBeginColor(expected == clYellow ? clRed : clYellow);
    Timer1()->setInterval(1);
    EXPECT_TRUE(
        QTest::qWaitFor([this, expected] { return GradText1()->BeginColor() == expected; }));
}

// ---- The key chord on the secret ----

class ChordTest : public SettingsTest {
protected:
    Qt::KeyboardModifiers modifiers;

    void SetUp() override {
        SettingsTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void FocusByClick(QWidget *widget) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    // A key as the keyboard gives it: to the window, which hands it to its focus widget.
    void Key(QEvent::Type type, Qt::Key key, const QString &text = {}, bool repeat = false) {
        if (key == Qt::Key_Control) {
            modifiers.setFlag(Qt::ControlModifier, type == QEvent::KeyPress);
        }
        QKeyEvent event(type, key, modifiers, text, repeat);
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QApplication::sendEvent(target, &event);
    }
    void Press(Qt::Key key, const QString &text = {}) { Key(QEvent::KeyPress, key, text); }
    void Release(Qt::Key key) { Key(QEvent::KeyRelease, key); }
    // Ctrl, the space bar, R and H, each with the character that Ctrl makes of it.
    void HoldChord() {
        Press(Qt::Key_Control);
        Press(Qt::Key_Space); // no text with Ctrl held
        Press(Qt::Key_R, QStringLiteral("\x12"));
        Press(Qt::Key_H, QStringLiteral("\x08"));
    }
    void ReleaseChord() {
        for (Qt::Key key : {Qt::Key_H, Qt::Key_R, Qt::Key_Space, Qt::Key_Control}) {
            Release(key);
        }
    }
    bool Shown() const { return TheGame().State().SecretShown; }
};

TEST_F(ChordTest, AllFourKeysOnTheFocusedSecretUncoverItAndTheGameGoesOn) {
    FocusByClick(DrawGrid3());
    const QColor red = Colour(clRed);
    ASSERT_EQ(SecretPixel(1, {16, 16}), red);

    HoldChord();
    EXPECT_TRUE(Shown());
    ReleaseChord();
    EXPECT_EQ(SecretPixel(1, {16, 16}), Colour(Secret[0]));
    EXPECT_EQ(SecretPixel(4, {16, 16}), Colour(Secret[3]));
    EXPECT_FALSE(Flags().GivenUp);
    EXPECT_TRUE(Button1()->isEnabled());
    FillRow({clRed, clGreen, clBlue, clYellow});
    Score();
    EXPECT_TRUE(State().Solved) << "the board can still be played and scored";
}

TEST_F(ChordTest, RepeatingTheChordCoversTheSecretAgain) {
    FocusByClick(DrawGrid3());
    HoldChord();
    ReleaseChord();
    HoldChord();
    ReleaseChord();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SecretPixel(1, {16, 16}), Colour(clRed));
}

TEST_F(ChordTest, EachCharacterWhileHeldTogglesAgain) {
    FocusByClick(DrawGrid3());
    HoldChord();
    Key(QEvent::KeyPress, Qt::Key_H, QStringLiteral("\x08"), true); // the key repeats
    EXPECT_FALSE(Shown());
    Press(Qt::Key_X, QStringLiteral("\x18")); // any character counts
    EXPECT_TRUE(Shown());
    Press(Qt::Key_Shift); // a key without a character does not
    EXPECT_TRUE(Shown());
}

TEST_F(ChordTest, TheSpaceBarPressedLastCountsThoughCtrlLeavesItNoCharacter) {
    FocusByClick(DrawGrid3());
    Press(Qt::Key_Control);
    Press(Qt::Key_R, QStringLiteral("\x12"));
    Press(Qt::Key_H, QStringLiteral("\x08"));
    ASSERT_FALSE(Shown());
    Press(Qt::Key_Space);
    EXPECT_TRUE(Shown());
}

TEST_F(ChordTest, AfterGivingUpTheChordCoversTheUncoveredSecret) {
    PressButton(Button2());
    ASSERT_TRUE(Shown());
    FocusByClick(DrawGrid3());
    HoldChord();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Flags().GivenUp);
}

struct MissingKeyCase {
    const char *name;
    Qt::Key missing;
};
void PrintTo(const MissingKeyCase &c, std::ostream *os) {
    *os << c.name;
}

class ChordWithoutOneKey : public ChordTest,
                           public ::testing::WithParamInterface<MissingKeyCase> {};

TEST_P(ChordWithoutOneKey, DoesNothing) {
    FocusByClick(DrawGrid3());
    const std::array<std::pair<Qt::Key, QString>, 4> chord{{{Qt::Key_Control, QString()},
                                                            {Qt::Key_Space, QString()},
                                                            {Qt::Key_R, QStringLiteral("\x12")},
                                                            {Qt::Key_H, QStringLiteral("\x08")}}};
    for (const auto &[key, text] : chord) {
        if (key != GetParam().missing) {
            Press(key, text);
        }
    }
    Press(Qt::Key_X, QStringLiteral("x"));
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Keys, ChordWithoutOneKey,
                         ::testing::Values(MissingKeyCase{"Ctrl", Qt::Key_Control},
                                           MissingKeyCase{"Space", Qt::Key_Space},
                                           MissingKeyCase{"R", Qt::Key_R},
                                           MissingKeyCase{"H", Qt::Key_H}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChordTest, WithTheFocusElsewhereTheChordDoesNothing) {
    FocusByClick(DrawGrid1());
    HoldChord();
    EXPECT_FALSE(Shown());
    ReleaseChord();
    FocusByClick(DrawGrid3());
    HoldChord();
    EXPECT_TRUE(Shown()) << "and works again once the secret has the focus";
}

TEST_F(ChordTest, KeysHeldWhenTheWindowLostActivationAreForgotten) {
    FocusByClick(DrawGrid3());
    Press(Qt::Key_Control);
    Press(Qt::Key_Space);
    Press(Qt::Key_R, QStringLiteral("\x12"));
    ASSERT_TRUE(form->Keys().AllDown({Qt::Key_Control, Qt::Key_Space, Qt::Key_R}));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(form.get(), &deactivate);
    EXPECT_FALSE(form->Keys().IsDown(Qt::Key_R));
    Press(Qt::Key_H, QStringLiteral("h"));
    EXPECT_FALSE(Shown());
}

} // namespace
