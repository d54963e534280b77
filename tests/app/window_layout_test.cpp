// The main window as it opens and closes: layout, menus, start-up and the settings.
#include "window_fixture.h"

#include "app/windowplacing.h"

#include "controls/GradText.h"
#include "platform/cursors.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "storage/settings.h"
#include "tests/support/casename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

struct Place {
    const char *name;
    QRect geometry; // left, top, width, height in the parent's client area
};
void PrintTo(const Place &p, std::ostream *os) {
    *os << p.name;
}

class WindowLayout : public WindowTest, public ::testing::WithParamInterface<Place> {};

TEST_P(WindowLayout, EveryControlStandsAtItsPlace) {
    Open();
    const Place place = GetParam();
    auto *control = form->findChild<QWidget *>(QString::fromLatin1(place.name));
    ASSERT_NE(control, nullptr) << place.name;
    if (QString::fromLatin1(place.name) == QStringLiteral("GradText1")) {
        // The logo sizes itself to its text whenever it paints.
        EXPECT_EQ(control->pos(), place.geometry.topLeft());
    } else {
        EXPECT_EQ(control->geometry(), place.geometry) << place.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, WindowLayout,
    ::testing::Values(Place{"DrawGrid1", {96, 72, 140, 344}}, Place{"Button1", {252, 368, 105, 41}},
                      Place{"DrawGrid2", {40, 72, 38, 344}}, Place{"Image1", {335, 208, 50, 50}},
                      Place{"DrawGrid3", {96, 24, 140, 38}}, Place{"Panel1", {320, 80, 81, 113}},
                      Place{"StaticText1", {9, 9, 30, 30}}, Place{"StaticText2", {42, 9, 30, 30}},
                      Place{"StaticText3", {9, 42, 30, 30}}, Place{"StaticText4", {42, 42, 30, 30}},
                      Place{"StaticText5", {9, 74, 30, 30}}, Place{"StaticText6", {42, 74, 30, 30}},
                      Place{"GradText1", {270, 264, 180, 90}}, Place{"Label1", {256, 40, 193, 25}},
                      Place{"Button2", {356, 368, 105, 41}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowTest, TheClientAreaIsFixedBelowTheMenuBarWithoutAMaximiseButton) {
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MORIX - Kamelindor"));
    EXPECT_EQ(ClientArea()->size(), QSize(472, 430));
    EXPECT_EQ(ClientArea()->y(), form->menuBar()->height());
    EXPECT_EQ(form->size(), QSize(472, 430 + form->menuBar()->height()));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
}

TEST_F(WindowTest, GridsAreSetUpAsTheBoardPegsAndSecret) {
    Open();
    struct GridCase {
        TDrawGrid *grid;
        int cols, rows, cell, line;
    };
    for (const GridCase &g :
         {GridCase{DrawGrid1(), 4, 10, 32, 2}, GridCase{DrawGrid2(), 2, 20, 16, 1},
          GridCase{DrawGrid3(), 4, 1, 32, 2}}) {
        EXPECT_EQ(g.grid->ColCount(), g.cols) << g.grid->objectName().toStdString();
        EXPECT_EQ(g.grid->RowCount(), g.rows);
        EXPECT_EQ(g.grid->DefaultColWidth(), g.cell);
        EXPECT_EQ(g.grid->GridLineWidth(), g.line);
        EXPECT_EQ(g.grid->Color(), clBtnFace);
        // The cells fill the client area inside the two-pixel edge exactly.
        EXPECT_EQ(g.grid->width(), g.cols * (g.cell + g.line) + 4);
        EXPECT_EQ(g.grid->height(), g.rows * (g.cell + g.line) + 4);
    }
}

TEST_F(WindowTest, FontsColoursAndTexts) {
    Open();
    // Arial, or its metric twin asked for by name; either way the face shown is the one asked.
    EXPECT_EQ(form->font().family(), ArialFamily());
    EXPECT_EQ(QFontInfo(form->font()).family(), ArialFamily());
    EXPECT_EQ(form->font().pixelSize(), 13);
    EXPECT_EQ(Label1()->font().pixelSize(), 15);
    EXPECT_TRUE(Label1()->font().bold());
    EXPECT_TRUE(Label1()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(Button1()->font().pixelSize(), 13);
    EXPECT_TRUE(Button1()->font().bold());
    EXPECT_EQ(Button1()->Caption(), QStringLiteral("Ukaž úspěch"));
    EXPECT_EQ(Button1()->ButtonColor(), clTeal);
    EXPECT_EQ(Button2()->Caption(), QStringLiteral("Ukončení"));
    EXPECT_EQ(Button2()->ButtonColor(), clRed);
    EXPECT_EQ(Button1()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Panel1()->Color(), clGray);
    EXPECT_EQ(GradText1()->GradientStyle(), TGradientStyle::gsRectangle);
    EXPECT_EQ(GradText1()->Lines(),
              (QStringList{QStringLiteral("Kamelindor"), QStringLiteral("MORIX")}));
    EXPECT_EQ(GradText1()->font().family(), TimesFamily());
    EXPECT_EQ(QFontInfo(GradText1()->font()).family(), TimesFamily());
    EXPECT_EQ(GradText1()->font().pixelSize(), 40);
    EXPECT_TRUE(GradText1()->font().bold());
    EXPECT_EQ(Timer1()->interval(), 5000);
    EXPECT_TRUE(Timer1()->isActive());
}

struct MenuItem {
    const char *name;
    const char *menu;
    const char *caption;
    const char *shortcut;
};
void PrintTo(const MenuItem &m, std::ostream *os) {
    *os << m.name;
}

class MainMenuItems : public WindowTest, public ::testing::WithParamInterface<MenuItem> {};

TEST_P(MainMenuItems, CarryTheirCaptionsAndShortcuts) {
    Open();
    const MenuItem item = GetParam();
    auto *menu = form->menuBar()->findChild<QMenu *>(QString::fromLatin1(item.menu));
    ASSERT_NE(menu, nullptr);
    QAction *action = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->objectName() == QString::fromLatin1(item.name)) {
            action = a;
        }
    }
    ASSERT_NE(action, nullptr) << item.name;
    if (item.caption == nullptr) {
        EXPECT_TRUE(action->isSeparator());
    } else {
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
    }
    EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(item.shortcut));
}

INSTANTIATE_TEST_SUITE_P(
    Items, MainMenuItems,
    ::testing::Values(MenuItem{"MNew", "MHra", "&Nová", "Ctrl+N"},
                      MenuItem{"MOtevri", "MHra", "&Otevři", "Ctrl+O"},
                      MenuItem{"MUloz", "MHra", "&Ulož", "Ctrl+S"},
                      MenuItem{"MUlozJako", "MHra", "Ulož &jako", ""},
                      MenuItem{"N1", "MHra", nullptr, ""}, MenuItem{"MKonec", "MHra", "&Konec", ""},
                      MenuItem{"MShodaColor", "MNastav", "&Jedinečné hledané barvy", ""},
                      MenuItem{"MPaleta", "MNastav", "Paleta &barev", ""},
                      MenuItem{"MHelpObsah", "MHelp", "&Obsah", ""},
                      MenuItem{"MHelpPopis", "MHelp", "Úč&el hry", ""},
                      MenuItem{"MMezera1", "MHelp", nullptr, ""},
                      MenuItem{"MAbout", "MHelp", "&About..", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WindowTest, TheMainMenuHasItsThreeSubmenusInOrder) {
    Open();
    QStringList captions;
    for (QAction *a : form->menuBar()->actions()) {
        captions << a->text();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Hra"), QStringLiteral("&Nastavení"),
                                     QStringLiteral("&Nápověda")}));
    EXPECT_EQ(MHra()->actions().size(), 6);
}

TEST_F(WindowTest, TheRowMenuHoldsItsItemsInOrder) {
    Open();
    const QList<QAction *> items = PopupMenu1()->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], Moznaceni());
    EXPECT_EQ(items[1]->text(), QStringLiteral("&opiš řádku"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("&nuluj řádku"));
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_EQ(items[3]->text(), QStringLiteral("prohoď za .."));
    QStringList swaps;
    for (QAction *a : Mprohod()->actions()) {
        swaps << a->text();
    }
    EXPECT_EQ(swaps, (QStringList{"1", "2", "3", "4"}));
}

TEST_F(WindowTest, TheFileDialogsAreSetUpForGameFiles) {
    Open();
    for (const FileDialogOptions *d : {&OpenDialog1(), &SaveDialog1()}) {
        EXPECT_EQ(d->FilterName, QStringLiteral("MORIX - hra"));
        EXPECT_EQ(d->FilterPattern, QStringLiteral("*.mx"));
        EXPECT_EQ(d->DefaultExt, QStringLiteral("mx"));
        EXPECT_EQ(d->FileName, QStringLiteral("hra"));
    }
    EXPECT_EQ(OpenDialog1().Title, QStringLiteral("Otevření - vyber soubor"));
    EXPECT_TRUE(OpenDialog1().FileMustExist);
    EXPECT_EQ(SaveDialog1().Title, QStringLiteral("Uložení - zadej jméno"));
    EXPECT_FALSE(SaveDialog1().OverwritePrompt);
}

TEST_F(WindowTest, FirstStartWithoutSettingsOpensTheDefaultGame) {
    Open();
    const std::array<TColor, 6> expected{clRed, clBlack, clGreen, clBlue, clYellow, clWhite};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(StaticText()[k]->Color(), expected[k]) << k;
    }
    EXPECT_EQ(State().SelectedColour, clRed);
    EXPECT_EQ(Image1()->Picture().pixelColor(25, 30), QColor(255, 0, 0));
    EXPECT_EQ(Label1()->text(), QStringLiteral("Hledat: jedinečné barvy"));
    EXPECT_EQ(State().CurrentRow, 1);
    EXPECT_TRUE(Button1()->isEnabled());
    EXPECT_TRUE(Flags().Untouched);
    EXPECT_FALSE(Flags().GivenUp);
    EXPECT_TRUE(prompter.Events().empty());
}

TEST_F(WindowTest, StartUpTakesPaletteRepeatsAndPlacementFromTheSettingsFile) {
    WriteFile("morix.ini", "[Paleta]\n1=15\n2=14\n3=2\n4=7\n5=11\n6=9\n"
                           "[ShodaBarev]\nAno/Ne=1\n[Okno]\nState=2\nLeft=123\nTop=77\n");
    Open();
    const std::array<TColor, 6> expected{clAqua, clFuchsia, clMaroon, clTeal, clLime, clSilver};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(StaticText()[k]->Color(), expected[k]) << k;
    }
    EXPECT_TRUE(TheGame().Settings().AllowRepeats);
    EXPECT_EQ(Label1()->text(), QStringLiteral("Hledat: nejedinečné barvy"));
    EXPECT_EQ(State().SelectedColour, clAqua);
    EXPECT_EQ(form->pos(), QPoint(123, 77));
}

TEST_F(WindowTest, TheCrossCursorIsThePaintingCursorOverTheSwatches) {
    Open();
    for (TStaticText *swatch : StaticText()) {
        EXPECT_EQ(swatch->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(swatch->cursor().hotSpot(), QPoint(8, 8));
    }
}

TEST_F(WindowTest, ASwatchClickSelectsItsColourInEveryPhase) {
    Open();
    ClickSwatch(3);
    EXPECT_EQ(State().SelectedColour, clGreen);
    EXPECT_EQ(Image1()->Picture().pixelColor(25, 30), QColor(0, 0x80, 0));
    PressButton(Button2()); // given up
    const GameState before = State();
    ClickSwatch(6);
    EXPECT_EQ(State().SelectedColour, clWhite);
    EXPECT_EQ(Image1()->Picture().pixelColor(25, 30), QColor(255, 255, 255));
    GameState expected = before;
    expected.SelectedColour = clWhite;
    EXPECT_EQ(State(), expected);
}

TEST_F(WindowTest, ClosingWritesPaletteRepeatsAndPlacementAndAsksNothing) {
    Open();
    form->move(210, 160);
    TheGame().SetSettingsPalette({2, 4, 6, 8, 10, 12});
    TheGame().SetAllowRepeats(true);
    FillRow({clRed, clRed, clRed, clBlack}); // a game in progress is dropped silently
    Choose(MKonec());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompter.Events().empty());
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Stored("Paleta", std::to_string(k)), std::to_string(2 * k));
    }
    EXPECT_EQ(Stored("ShodaBarev", "Ano/Ne"), "1");
    EXPECT_EQ(Stored("Okno", "State"), "2");
    EXPECT_EQ(Stored("Okno", "Left"), std::to_string(form->pos().x()));
    EXPECT_EQ(Stored("Okno", "Top"), std::to_string(form->pos().y()));
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.mx")}).isEmpty()); // not saved
}

TEST_F(WindowTest, ARefusedSettingsWriteIsShownAndTheWindowStillCloses) {
    Open();
    // A folder in place of the settings file: nothing can be written there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("morix.ini")));
    form->close();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(prompter.ErrorBoxes().size(), 1u);
    EXPECT_EQ(prompter.ErrorBoxes()[0].Caption, QStringLiteral("MORIX-Kamelindor"));
    EXPECT_EQ(prompter.ErrorBoxes()[0].Text,
              QStringLiteral("Unable to write to %1.").arg(Path(QStringLiteral("morix.ini"))));
}

TEST_F(WindowTest, AHugeSettingsFileStartsTheDefaultGameAndSurvivesTheClose) {
    // Sparse: 8 GiB on paper, nothing on the disk, a palette of its own at the start.
    WriteFile("morix.ini", "[Paleta]\n1=15\n2=14\n3=2\n4=7\n5=11\n6=9\n");
    ASSERT_TRUE(QFile::resize(Path(QStringLiteral("morix.ini")), qint64{8} << 30));
    Open();
    const std::array<TColor, 6> expected{clRed, clBlack, clGreen, clBlue, clYellow, clWhite};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(StaticText()[k]->Color(), expected[k]) << k;
    }
    EXPECT_EQ(State().CurrentRow, 1);
    form->close();
    EXPECT_FALSE(form->isVisible());
    // Treated like a file that cannot be read: never replaced, and the close says so.
    EXPECT_EQ(QFileInfo(Path(QStringLiteral("morix.ini"))).size(), qint64{8} << 30);
    ASSERT_EQ(prompter.ErrorBoxes().size(), 1u);
    EXPECT_EQ(prompter.ErrorBoxes()[0].Text,
              QStringLiteral("Unable to write to %1.").arg(Path(QStringLiteral("morix.ini"))));
}

} // namespace

namespace {

TEST_F(WindowTest, WithoutAStoredStateTheWindowOpensCentredAndIgnoresLeftAndTop) {
    WriteFile("morix.ini", "[Okno]\nLeft=300\nTop=200\n");
    Open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NE(form->pos(), QPoint(300, 200));
    EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form->geometry().center().y() - screen.center().y()), 1);
}

// A hand-edited file may hold any 32-bit corner: one out of every screen's range opens the
// window centred, and no edge of the window's frame is ever computed beyond the integers.
TEST_F(WindowTest, AStoredCornerAtTheEndsOfTheIntegerRangeOpensCentred) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::vector<std::pair<const char *, const char *>> corners{
        {"2147483647", "10"},          {"10", "2147483647"},
        {"10", "2147483198"}, // INT_MAX - 449
        {"2147483000", "10"},          {"-2147483648", "10"},
        {"10", "-2147483648"},         {"-2147483647", "-2147483647"},
        {"-1000000000", "1000000000"}, {"$7FFFFFFF", "0x7FFFFFFF"}};
    for (const auto &[left, top] : corners) {
        WriteFile("morix.ini", QStringLiteral("[Okno]\nState=2\nLeft=%1\nTop=%2\n")
                                   .arg(QLatin1String(left), QLatin1String(top))
                                   .toLatin1());
        Open();
        EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 1) << left << top;
        EXPECT_LE(std::abs(form->geometry().center().y() - screen.center().y()), 1) << left << top;
        form.reset();
    }
}

// What the close writes of the window's place, by what the window system says of it: where
// it never says where the window is (Wayland), the stored place stays as it was written, or
// absent. A stored maximised state opens the window, which has one size, normal on every
// window system, where the player can move it as ever; it stays stored, with the place.
struct ClosingPlace {
    const char *name;
    bool wayland;
    const char *stored; // the [Okno] section at the start
    bool opensMaximised;
    std::optional<std::string> state, left, top; // what the close leaves there
};
void PrintTo(const ClosingPlace &c, std::ostream *os) {
    *os << c.name;
}

class ClosingPlaces : public WindowTest, public ::testing::WithParamInterface<ClosingPlace> {};

TEST_P(ClosingPlaces, StoreWhatTheWindowSystemSays) {
    const ClosingPlace c = GetParam();
    WriteFile("morix.ini", QByteArray("[Okno]\n") + c.stored);
    Open({}, c.wayland ? WindowSystemOf(QStringLiteral("wayland")) : WindowSystem{});
    EXPECT_EQ(form->isMaximized(), c.opensMaximised);
    if (!c.opensMaximised) {
        form->move(210, 160);
    }
    form->close();
    EXPECT_EQ(Stored("Okno", "State"), c.state);
    EXPECT_EQ(Stored("Okno", "Left"), c.left);
    EXPECT_EQ(Stored("Okno", "Top"), c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Placement, ClosingPlaces,
    ::testing::Values(ClosingPlace{"MovedWindowStoresItsPlace", false,
                                   "State=2\nLeft=0x28\nTop=-7\n", false, "2", "210", "160"},
                      ClosingPlace{"OnWaylandTheStoredPlaceStaysAsWritten", true,
                                   "State=2\nLeft=0x28\nTop=-7\n", false, "2", "0x28", "-7"},
                      ClosingPlace{"OnWaylandNoPlaceStoredStoresNone", true, "", false, "2",
                                   std::nullopt, std::nullopt},
                      ClosingPlace{"MaximisedOpensNormalAndStaysStored", false,
                                   "State=1\nLeft=5\nTop=6\n", false, "1", "5", "6"},
                      ClosingPlace{"OnWaylandMaximisedOpensNormalAndStaysStored", true,
                                   "State=1\nLeft=5\nTop=6\n", false, "1", "5", "6"}),
    CaseName());

// A stored maximised state maximises a window that can change its size, on any window
// system; a window of one size opens normal, and its close still says maximised, so that
// the state stays stored.
TEST(WindowPlacing, AStoredMaximisedStateMaximisesOnlyAWindowThatCanChangeItsSize) {
    for (const char *platform : {"xcb", "wayland"}) {
        for (const bool oneSize : {false, true}) {
            SCOPED_TRACE(testing::Message() << platform << (oneSize ? ", one size" : ""));
            QWidget window;
            if (oneSize) {
                window.setFixedSize(300, 200);
            } else {
                window.resize(300, 200);
            }
            WindowPlacing placing(WindowSystemOf(QString::fromLatin1(platform)));
            placing.Place(window, WindowPlacement{5, 6, true});
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            EXPECT_EQ(window.isMaximized(), !oneSize);
            EXPECT_TRUE(placing.Closing(window).Maximised);
        }
    }
}

TEST_F(WindowTest, AMinimisedWindowWritesItsPositionButNoState) {
    Open();
    form->move(70, 80);
    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    form->close();
    EXPECT_EQ(Stored("Okno", "State"), std::nullopt);
    EXPECT_EQ(Stored("Okno", "Left"), "70");
    EXPECT_EQ(Stored("Okno", "Top"), "80");
}

} // namespace
