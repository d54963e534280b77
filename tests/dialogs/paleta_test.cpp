#include "dialogs/paleta.h"

#include "controls/RoundBtn.h"
#include "engine/game.h"
#include "platform/cursors.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/statictext.h"
#include "resources/pictures/pieces.h"
#include "tests/support/readerevents.h"
#include "tests/support/scriptedprompter.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Selection swatch of colour index n (StaticText13 holds index 1).
int SelectionSwatch(ColourIndex n) {
    return 12 + n;
}
// New-palette swatch of slot k (StaticText7 is slot 1).
int NewSlotSwatch(int k) {
    return 6 + k;
}

constexpr ColourIndex Red = 10;
constexpr ColourIndex Black = 1;
constexpr ColourIndex Aqua = 15;
constexpr ColourIndex Silver = 9;
constexpr ColourIndex Fuchsia = 14;

class PaletteDialogTest : public ::testing::Test {
public:
    Palette settings = DefaultPalette;
    Palette game{2, 4, 6, 8, 9, 11};
    ScriptedPrompter prompter;
    std::unique_ptr<TForm2> dialog;

    void Open() {
        dialog = std::make_unique<TForm2>(settings, game, prompter);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QCoreApplication::processEvents();
    }

    TStaticText &Swatch(int number) {
        auto *swatch = dialog->findChild<TStaticText *>(QStringLiteral("StaticText%1").arg(number));
        EXPECT_NE(swatch, nullptr) << number;
        return *swatch;
    }

    void ClickSwatch(int number) {
        QTest::mouseClick(&Swatch(number), Qt::LeftButton, {}, QPoint(15, 15));
    }
    void Pick(ColourIndex n) { ClickSwatch(SelectionSwatch(n)); }
    void PutIntoSlot(int k) { ClickSwatch(NewSlotSwatch(k)); }

    void ClickButton(const char *name) {
        auto *button = dialog->findChild<TRoundButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    void ClickOK() { ClickButton("RoundButton1"); }

    std::array<TColor, 6> SwatchColours(int first) {
        std::array<TColor, 6> colours{};
        for (int k = 0; k < 6; ++k) {
            colours[static_cast<std::size_t>(k)] = Swatch(first + k).Color();
        }
        return colours;
    }
    std::array<TColor, 6> NewSlotColours() { return SwatchColours(7); }
    std::array<TColor, 6> CurrentSlotColours() { return SwatchColours(1); }

    const QImage &ShownPiece() { return dialog->findChild<TImage *>("Image1")->Picture(); }

    bool Closed() const { return !dialog->isVisible(); }
};

std::array<TColor, 6> ColoursOf(const Palette &palette) {
    std::array<TColor, 6> colours{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        colours[k] = SlotColour(palette[k]);
    }
    return colours;
}

} // namespace

TEST_F(PaletteDialogTest, OpensWithBothPanelsShowingTheSettingsPaletteAndABlackPick) {
    settings = {16, 15, 14, 13, 12, 11};
    Open();
    EXPECT_EQ(dialog->PaletteBackup(), settings);
    EXPECT_EQ(dialog->PickedColour(), clBlack);
    EXPECT_EQ(ShownPiece(), PieceImage(clBlack));
    EXPECT_EQ(CurrentSlotColours(), ColoursOf(settings));
    EXPECT_EQ(NewSlotColours(), ColoursOf(settings));
    for (ColourIndex n = 1; n <= 16; ++n) {
        EXPECT_EQ(Swatch(SelectionSwatch(n)).Color(), IndexToColour(static_cast<std::uint16_t>(n)));
    }
}

TEST_F(PaletteDialogTest, PickShowsItsPieceAndASlotClickWritesTheSettingsAtOnce) {
    Open();
    Pick(Aqua);
    EXPECT_EQ(dialog->PickedColour(), clAqua);
    EXPECT_EQ(ShownPiece(), PieceImage(clAqua));
    PutIntoSlot(4);
    EXPECT_EQ(settings, (Palette{10, 1, 3, 15, 12, 16}));
    EXPECT_EQ(Swatch(NewSlotSwatch(4)).Color(), clAqua);
    // The current palette is what the dialog opened with, whatever is edited.
    EXPECT_EQ(CurrentSlotColours(), ColoursOf(DefaultPalette));
    Pick(Silver);
    EXPECT_EQ(ShownPiece(), PieceImage(clSilver));
}

TEST_F(PaletteDialogTest, SlotClickBeforeAnyPickPutsBlack) {
    settings = {10, 2, 3, 13, 12, 16};
    Open();
    PutIntoSlot(2);
    EXPECT_EQ(settings[1], Black);
    EXPECT_EQ(Swatch(NewSlotSwatch(2)).Color(), clBlack);
}

TEST_F(PaletteDialogTest, OneColourInSeveralSlotsIsRefusedAtOK) {
    settings = {2, 4, 6, 8, 9, 11};
    Open();
    Pick(Aqua);
    PutIntoSlot(3);
    PutIntoSlot(5);
    ClickOK();
    EXPECT_FALSE(Closed());
    EXPECT_EQ(prompter.Beeps(), (std::vector<unsigned>{MB_ICONWARNING}));
    ASSERT_EQ(prompter.Boxes().size(), 1u);
    EXPECT_EQ(prompter.Boxes()[0].Text,
              QStringLiteral("Zadaná paleta není jedinečná - zadej znovu"));
    EXPECT_EQ(prompter.Boxes()[0].Type, MsgDlgType::mtError);
    EXPECT_EQ(prompter.Boxes()[0].Buttons, (MsgDlgButtons{MsgDlgBtn::mbOK}));
    EXPECT_EQ(prompter.Events(),
              (std::vector<ScriptedPrompter::EventKind>{ScriptedPrompter::EventKind::Beep,
                                                        ScriptedPrompter::EventKind::Box}));
    // The edits stay, so the player can mend a slot and try again.
    EXPECT_EQ(settings, (Palette{2, 4, 15, 8, 15, 11}));
    Pick(Red);
    PutIntoSlot(5);
    ClickOK();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings, (Palette{2, 4, 15, 8, 10, 11}));
    EXPECT_EQ(prompter.Boxes().size(), 1u);
}

TEST_F(PaletteDialogTest, OKOnTheOpeningPaletteClosesAndChangesNothing) {
    Open();
    ClickOK();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(settings, DefaultPalette);
    EXPECT_TRUE(prompter.Events().empty());
}

TEST_F(PaletteDialogTest, ZrusAndTheCloseCommandRestoreTheOpeningPalette) {
    const std::vector<std::pair<const char *, std::function<void(PaletteDialogTest &)>>> ways{
        {"Zruš", [](PaletteDialogTest &t) { t.ClickButton("RoundButton2"); }},
        {"Esc", [](PaletteDialogTest &t) { QTest::keyClick(t.dialog.get(), Qt::Key_Escape); }},
        {"close command", [](PaletteDialogTest &t) { t.dialog->close(); }},
    };
    for (const auto &[name, closeIt] : ways) {
        SCOPED_TRACE(name);
        settings = DefaultPalette;
        Open();
        Pick(Red);
        PutIntoSlot(2); // red twice: OK would refuse this palette
        ClickButton("RoundButton4");
        Pick(Aqua);
        PutIntoSlot(6);
        ASSERT_NE(settings, DefaultPalette);
        closeIt(*this);
        EXPECT_TRUE(Closed());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(settings, DefaultPalette);
    }
    EXPECT_TRUE(prompter.Events().empty());
}

TEST_F(PaletteDialogTest, LoadDefaultsThenOKGivesTheFactoryPalette) {
    settings = {2, 4, 6, 8, 9, 11};
    Open();
    Pick(Aqua);
    ClickButton("RoundButton3");
    EXPECT_EQ(settings, (Palette{10, 1, 3, 13, 12, 16}));
    EXPECT_EQ(NewSlotColours(),
              (std::array<TColor, 6>{clRed, clBlack, clGreen, clBlue, clYellow, clWhite}));
    // Loading leaves the pick alone.
    EXPECT_EQ(dialog->PickedColour(), clAqua);
    EXPECT_EQ(ShownPiece(), PieceImage(clAqua));
    ClickOK();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(settings, (Palette{10, 1, 3, 13, 12, 16}));
}

TEST_F(PaletteDialogTest, LoadFromGameCopiesTheGamePalette) {
    game = {7, 14, 2, 5, 9, 16}; // as a loaded game file may have left it
    Open();
    ClickButton("RoundButton4");
    EXPECT_EQ(settings, game);
    EXPECT_EQ(NewSlotColours(), ColoursOf(game));
    EXPECT_EQ(CurrentSlotColours(), ColoursOf(DefaultPalette));
    EXPECT_EQ(dialog->PickedColour(), clBlack);
    // No test before OK: a repeating game palette is loaded as it is, and refused only there.
    game = {3, 3, 3, 3, 3, 3};
    ClickButton("RoundButton4");
    EXPECT_EQ(settings, game);
    EXPECT_TRUE(prompter.Events().empty());
    ClickOK();
    EXPECT_FALSE(Closed());
}

TEST_F(PaletteDialogTest, SlotComesFromTheSwatchNameAndAStrangerCountsAsSlotOne) {
    Open();
    Pick(Aqua);
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        settings = DefaultPalette;
        dialog->PaletaClick(Swatch(NewSlotSwatch(k)));
        Palette expected = DefaultPalette;
        expected[static_cast<std::size_t>(k - 1)] = Aqua;
        EXPECT_EQ(settings, expected);
    }
    settings = DefaultPalette;
    TStaticText stranger;
    stranger.setObjectName("StaticText99");
    dialog->PaletaClick(stranger);
    EXPECT_EQ(settings, (Palette{15, 1, 3, 13, 12, 16}));
    EXPECT_EQ(stranger.Color(), clAqua);
}

TEST_F(PaletteDialogTest, UniqueMeansNoEqualPairAmongTheSixSlots) {
    Open();
    const std::vector<std::pair<Palette, bool>> cases{
        {DefaultPalette, true},
        {{1, 2, 3, 4, 5, 1}, false},
        {{1, 2, 3, 4, 6, 6}, false},
        {{16, 15, 14, 13, 12, 11}, true},
        {{0, 0, 3, 4, 5, 6}, false},
        // whole 32-bit values: the same colour, told apart by the high bits
        {{2, 2 + 0x10000, 3, 4, 5, 6}, true},
    };
    for (const auto &[palette, unique] : cases) {
        settings = palette;
        EXPECT_EQ(dialog->PaletteIsUnique(), unique) << palette[0] << "," << palette[1];
    }
}

TEST_F(PaletteDialogTest, TheGameKeepsItsPaletteUntilTheNextNewGame) {
    NullDisplay display;
    WindowFlags flags;
    Game morix(display, flags);
    morix.SetSettingsPalette(DefaultPalette);
    morix.NewGame();
    ASSERT_EQ(morix.State().GamePalette, DefaultPalette);
    const GameState before = morix.State();

    // As the main window hands it over: the dialog edits a copy, which becomes the setting.
    Palette chosen = morix.Settings().SettingsPalette;
    TForm2 form(chosen, morix.State().GamePalette, prompter);
    form.VyberClick(*form.findChild<TStaticText *>("StaticText27")); // aqua
    form.PaletaClick(*form.findChild<TStaticText *>("StaticText7"));
    form.RoundButton1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    morix.SetSettingsPalette(chosen);
    EXPECT_EQ(morix.Settings().SettingsPalette, (Palette{15, 1, 3, 13, 12, 16}));
    EXPECT_EQ(morix.State(), before);

    morix.NewGame();
    EXPECT_EQ(morix.State().GamePalette, (Palette{15, 1, 3, 13, 12, 16}));
}

TEST_F(PaletteDialogTest, WindowAndLayout) {
    Open();
    EXPECT_EQ(dialog->objectName(), "Form2");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nastavení palety barev pro novou hru"));
    EXPECT_EQ(dialog->size(), QSize(472, 329));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    const std::vector<std::pair<const char *, QRect>> places{
        {"GroupBox1", {47, 40, 313, 105}},     {"StaticText13", {29, 29, 30, 30}},
        {"StaticText20", {253, 29, 30, 30}},   {"StaticText21", {29, 61, 30, 30}},
        {"StaticText28", {253, 61, 30, 30}},   {"Image1", {374, 72, 50, 50}},
        {"Panel1", {56, 192, 81, 113}},        {"Panel2", {163, 192, 81, 113}},
        {"StaticText1", {9, 9, 30, 30}},       {"StaticText6", {42, 74, 30, 30}},
        {"StaticText9", {9, 42, 30, 30}},      {"RoundButton4", {280, 176, 169, 33}},
        {"RoundButton3", {280, 208, 169, 33}}, {"RoundButton1", {280, 248, 81, 50}},
        {"RoundButton2", {368, 248, 81, 50}},
    };
    for (const auto &[name, place] : places) {
        const auto *control = dialog->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->geometry(), place) << name;
    }
    // The centred labels keep their centre and their top; a text wider than the place
    // widens the label rather than losing letters.
    const std::vector<std::pair<const char *, QRect>> labels{{"Label3", {138, 8, 197, 16}},
                                                             {"Label1", {51, 168, 91, 16}},
                                                             {"Label2", {168, 168, 71, 16}}};
    for (const auto &[name, place] : labels) {
        const auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(std::abs(label->geometry().center().x() - place.center().x()), 1) << name;
        EXPECT_EQ(label->y(), place.y()) << name;
        EXPECT_GE(label->width(),
                  std::max(place.width(), label->fontMetrics().horizontalAdvance(label->text())))
            << name;
        EXPECT_TRUE(label->alignment().testFlag(Qt::AlignHCenter)) << name;
    }
    EXPECT_EQ(Swatch(13).parentWidget()->objectName(), "GroupBox1");
    EXPECT_EQ(Swatch(3).parentWidget()->objectName(), "Panel1");
    EXPECT_EQ(Swatch(10).parentWidget()->objectName(), "Panel2");

    const std::vector<std::pair<const char *, QString>> captions{
        {"RoundButton1", "OK"},
        {"RoundButton2", QStringLiteral("Zruš")},
        {"RoundButton3", QStringLiteral("Načti implicitní")},
        {"RoundButton4", QStringLiteral("Načti dle hry")},
    };
    for (const auto &[name, caption] : captions) {
        EXPECT_EQ(dialog->findChild<TRoundButton *>(name)->Caption(), caption);
    }
    EXPECT_EQ(dialog->findChild<TRoundButton *>("RoundButton1")->ButtonColor(), clTeal);
    EXPECT_EQ(dialog->findChild<TRoundButton *>("RoundButton2")->ButtonColor(), clRed);
    EXPECT_EQ(dialog->findChild<QLabel *>("Label3")->text(),
              QStringLiteral("Nastavení se projeví až v nové hře."));
    EXPECT_EQ(dialog->findChild<QGroupBox *>("GroupBox1")->title(), QStringLiteral("Výběr barev:"));

    // The painting cursor over the swatches that take a click, the arrow elsewhere.
    const Qt::CursorShape painting = ScreenCursor(TCursor::crCross).shape();
    EXPECT_EQ(Swatch(SelectionSwatch(5)).cursor().shape(), painting);
    EXPECT_EQ(Swatch(NewSlotSwatch(5)).cursor().shape(), painting);
    EXPECT_EQ(Swatch(5).cursor().shape(), Qt::ArrowCursor);
}

// ---- What a screen reader reads ----

namespace {

// The toolkit asks for a control's interface as soon as it is shown.
void InstallReaders() {
    for (const QAccessible::InterfaceFactory factory :
         {&StaticTextAccessible, &RoundButtonAccessible, &ImageAccessible, &PanelAccessible}) {
        QAccessible::installFactory(factory);
    }
}

QAccessibleInterface *Reader(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

TEST_F(PaletteDialogTest, ColoursAndSlotsReadByTheirNamesWithThePickChecked) {
    InstallReaders();
    Open();
    // The sixteen colours as the reader says them, in the dialog's order.
    const std::array<const char *, 16> names{
        "černá",       "tmavě červená", "zelená",   "olivová", "tmavě modrá",   "fialová",
        "modrozelená", "šedá",          "stříbrná", "červená", "světle zelená", "žlutá",
        "modrá",       "purpurová",     "azurová",  "bílá"};
    for (ColourIndex n = 1; n <= 16; ++n) {
        QAccessibleInterface *colour = Reader(&Swatch(SelectionSwatch(n)));
        EXPECT_EQ(colour->role(), QAccessible::RadioButton);
        EXPECT_EQ(colour->text(QAccessible::Name),
                  QString::fromUtf8(names[static_cast<std::size_t>(n - 1)]))
            << n;
        EXPECT_EQ(colour->state().checked, n == Black) << "black is picked at the opening";
    }
    const std::array<QString, 6> slotNames{QStringLiteral("červená"), QStringLiteral("černá"),
                                           QStringLiteral("zelená"),  QStringLiteral("modrá"),
                                           QStringLiteral("žlutá"),   QStringLiteral("bílá")};
    for (int k = 1; k <= 6; ++k) {
        const QString slot =
            QStringLiteral("pole %1: ").arg(k) + slotNames[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(Reader(&Swatch(k))->role(), QAccessible::StaticText) << "the current palette";
        EXPECT_EQ(Reader(&Swatch(k))->text(QAccessible::Name), QStringLiteral("stávající ") + slot);
        EXPECT_EQ(Reader(&Swatch(NewSlotSwatch(k)))->role(), QAccessible::Button);
        EXPECT_EQ(Reader(&Swatch(NewSlotSwatch(k)))->text(QAccessible::Name), slot);
    }

    Pick(Aqua);
    EXPECT_TRUE(Reader(&Swatch(SelectionSwatch(Aqua)))->state().checked);
    EXPECT_FALSE(Reader(&Swatch(SelectionSwatch(Black)))->state().checked);
    EXPECT_EQ(Reader(dialog->findChild<TImage *>("Image1"))->text(QAccessible::Name),
              QStringLiteral("figurka: azurová"));
    // A slot pressed by the reader takes the pick, as a click does.
    Reader(&Swatch(NewSlotSwatch(2)))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(settings[1], Aqua);
    EXPECT_EQ(Reader(&Swatch(NewSlotSwatch(2)))->text(QAccessible::Name),
              QStringLiteral("pole 2: azurová"));
    EXPECT_EQ(Reader(dialog->findChild<QWidget *>("Panel2"))->text(QAccessible::Name),
              QStringLiteral("Nová paleta"));
    EXPECT_EQ(Reader(dialog->findChild<QWidget *>("Panel1"))->text(QAccessible::Name),
              QStringLiteral("Stávající paleta"));
    EXPECT_EQ(Reader(dialog->findChild<TRoundButton *>("RoundButton2"))->text(QAccessible::Name),
              QStringLiteral("Zruš"));
}

TEST(SwatchReader, ASwatchOfNoneOfTheSixteenColoursIsAnEmptySlot) {
    InstallReaders();
    TStaticText swatch;
    EXPECT_EQ(Reader(&swatch)->text(QAccessible::Name), QStringLiteral("prázdný"));
    EXPECT_TRUE(Reader(&swatch)->actionInterface()->actionNames().isEmpty())
        << "a label is not pressed";
}

// ---- By keys ----

namespace {

class PaletteKeysTest : public PaletteDialogTest {
public:
    void OpenActive() {
        Open();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    QString Focused() const {
        const QWidget *focus = QApplication::focusWidget();
        return focus == nullptr ? QStringLiteral("none") : focus->objectName();
    }
    // Each key goes where the player's keys go: to the focused control.
    void Keys(std::initializer_list<Qt::Key> keys, Qt::KeyboardModifiers modifiers = {}) {
        for (const Qt::Key key : keys) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, key, modifiers);
        }
    }
};

QString Colour(ColourIndex n) {
    return QStringLiteral("StaticText%1").arg(SelectionSwatch(n));
}
QString Slot(int k) {
    return QStringLiteral("StaticText%1").arg(NewSlotSwatch(k));
}

} // namespace

TEST_F(PaletteKeysTest, TabGoesRoundThePickTheSlotsAndTheButtons) {
    settings = {16, 15, 14, 13, 12, 11};
    OpenActive();
    EXPECT_EQ(Focused(), Colour(Black)) << "the dialog opens on the pick";
    const QStringList round{Slot(1),        "RoundButton4", "RoundButton3",
                            "RoundButton1", "RoundButton2", Colour(Black)};
    for (const QString &next : round) {
        Keys({Qt::Key_Tab});
        EXPECT_EQ(Focused(), next);
    }
    Keys({Qt::Key_Backtab});
    EXPECT_EQ(Focused(), "RoundButton2");
    // Tab comes back into each group where the arrows left it.
    Keys({Qt::Key_Tab, Qt::Key_Right, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Tab,
          Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    EXPECT_EQ(Focused(), Colour(10));
    Keys({Qt::Key_Tab});
    EXPECT_EQ(Focused(), Slot(3));
    EXPECT_TRUE(prompter.Events().empty());
    EXPECT_EQ(settings, (Palette{16, 15, 14, 13, 12, 11})) << "moving changes nothing";
}

TEST_F(PaletteKeysTest, ArrowsWalkTheColoursInTwoRowsAndTheSlotsInThreeRowsOfTwo) {
    OpenActive();
    struct Step {
        Qt::Key key;
        QString focused;
    };
    // From black, index 1 at the top left.
    const std::vector<Step> colours{
        {Qt::Key_Left, Colour(1)},   {Qt::Key_Up, Colour(1)},    {Qt::Key_Right, Colour(2)},
        {Qt::Key_Down, Colour(10)},  {Qt::Key_Down, Colour(10)}, {Qt::Key_End, Colour(16)},
        {Qt::Key_Right, Colour(16)}, {Qt::Key_Up, Colour(8)},    {Qt::Key_Right, Colour(9)},
        {Qt::Key_Home, Colour(1)},
    };
    for (const Step &step : colours) {
        Keys({step.key});
        EXPECT_EQ(Focused(), step.focused) << QKeySequence(step.key).toString().toStdString();
    }
    Keys({Qt::Key_Tab});
    const std::vector<Step> slotSteps{
        {Qt::Key_Up, Slot(1)},   {Qt::Key_Right, Slot(2)}, {Qt::Key_Down, Slot(4)},
        {Qt::Key_Down, Slot(6)}, {Qt::Key_Down, Slot(6)},  {Qt::Key_Left, Slot(5)},
        {Qt::Key_Up, Slot(3)},   {Qt::Key_Home, Slot(1)},  {Qt::Key_End, Slot(6)},
    };
    for (const Step &step : slotSteps) {
        Keys({step.key});
        EXPECT_EQ(Focused(), step.focused) << QKeySequence(step.key).toString().toStdString();
    }
    // The keypad's arrows too, with Num Lock off.
    Keys({Qt::Key_Up}, Qt::KeypadModifier);
    EXPECT_EQ(Focused(), Slot(4));
    EXPECT_EQ(dialog->PickedColour(), clBlack);
    EXPECT_EQ(settings, DefaultPalette);
}

// At every edge of either group the arrow toward it stays where it is; Left and Right run
// on from the end of one row to the start of the next, Up and Down never leave the group.
TEST_F(PaletteKeysTest, TheArrowsStopAtEveryEdgeOfTheColoursAndOfTheSlots) {
    struct Edge {
        bool newSlot; // in the new palette's slots, else in the sixteen colours
        int from;     // the colour index or slot number the key is pressed on
        Qt::Key key;
        int to;
    };
    std::vector<Edge> edges{
        {false, 1, Qt::Key_Left, 1},  {false, 16, Qt::Key_Right, 16}, {false, 9, Qt::Key_Left, 8},
        {false, 8, Qt::Key_Right, 9}, {false, 12, Qt::Key_Home, 1},   {false, 5, Qt::Key_End, 16},
        {false, 1, Qt::Key_Home, 1},  {false, 16, Qt::Key_End, 16},   {true, 1, Qt::Key_Up, 1},
        {true, 2, Qt::Key_Up, 2},     {true, 5, Qt::Key_Down, 5},     {true, 6, Qt::Key_Down, 6},
        {true, 1, Qt::Key_Left, 1},   {true, 6, Qt::Key_Right, 6},    {true, 3, Qt::Key_Left, 2},
        {true, 2, Qt::Key_Right, 3},  {true, 4, Qt::Key_Home, 1},     {true, 3, Qt::Key_End, 6},
        {true, 1, Qt::Key_Home, 1},   {true, 6, Qt::Key_End, 6},
    };
    // Up on each colour of the top row, Down on each of the bottom row.
    for (int n = 1; n <= 8; ++n) {
        edges.push_back({false, n, Qt::Key_Up, n});
        edges.push_back({false, n + 8, Qt::Key_Down, n + 8});
    }
    const auto name = [](bool newSlot, int n) { return newSlot ? Slot(n) : Colour(n); };
    for (const Edge &edge : edges) {
        SCOPED_TRACE(testing::Message() << (edge.newSlot ? "slot " : "colour ") << edge.from << " "
                                        << QKeySequence(edge.key).toString().toStdString());
        OpenActive();
        if (edge.newSlot) {
            Keys({Qt::Key_Tab});
        }
        Keys({Qt::Key_Home});
        for (int n = 1; n < edge.from; ++n) {
            Keys({Qt::Key_Right});
        }
        ASSERT_EQ(Focused(), name(edge.newSlot, edge.from));
        Keys({edge.key});
        EXPECT_EQ(Focused(), name(edge.newSlot, edge.to));
    }
}

TEST_F(PaletteKeysTest, SpaceOrEnterPicksAColourAndPutsThePickIntoASlot) {
    OpenActive();
    Keys({Qt::Key_End, Qt::Key_Left, Qt::Key_Space}); // aqua
    EXPECT_EQ(dialog->PickedColour(), clAqua);
    EXPECT_EQ(ShownPiece(), PieceImage(clAqua));
    Keys({Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(settings, (Palette{10, Aqua, 3, 13, 12, 16}));
    EXPECT_EQ(Swatch(NewSlotSwatch(2)).Color(), clAqua);
    // Back on aqua, where the colours were left; fuchsia by the keypad's Enter.
    Keys({Qt::Key_Backtab, Qt::Key_Left});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dialog->PickedColour(), clFuchsia);
    Keys({Qt::Key_Tab, Qt::Key_End, Qt::Key_Space});
    EXPECT_EQ(settings, (Palette{10, Aqua, 3, 13, 12, Fuchsia}));
    // OK by the keys: a repeated colour is refused with the beep and the message, and the
    // keys go on in the dialog.
    Keys({Qt::Key_Home, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space});
    EXPECT_EQ(settings, (Palette{Fuchsia, Aqua, 3, 13, 12, Fuchsia}));
    EXPECT_FALSE(Closed());
    ASSERT_EQ(prompter.Boxes().size(), 1u);
    EXPECT_EQ(prompter.Boxes()[0].Text,
              QStringLiteral("Zadaná paleta není jedinečná - zadej znovu"));
    EXPECT_EQ(prompter.Beeps(), (std::vector<unsigned>{MB_ICONWARNING}));
    EXPECT_EQ(Focused(), "RoundButton1");
    // Esc, wherever the focus is, is Zruš.
    Keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape});
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(settings, DefaultPalette);
}

TEST_F(PaletteKeysTest, EnterOnTheButtonsPressesThemAndEscOnASlotIsZrus) {
    settings = {2, 4, 6, 8, 9, 11};
    OpenActive();
    Keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}); // Načti implicitní
    EXPECT_EQ(settings, DefaultPalette);
    Keys({Qt::Key_Backtab, Qt::Key_Space}); // Načti dle hry
    EXPECT_EQ(settings, game);
    Keys({Qt::Key_Backtab, Qt::Key_Down, Qt::Key_Escape});
    EXPECT_TRUE(Closed());
    EXPECT_EQ(settings, (Palette{2, 4, 6, 8, 9, 11}));
}

// The frame that shows where the keys act never shows for the mouse alone.
TEST_F(PaletteKeysTest, TheFocusFrameShowsOnlyAfterAKeyUntilTheMousePresses) {
    OpenActive();
    TStaticText &black = Swatch(SelectionSwatch(Black));
    ASSERT_TRUE(black.hasFocus());
    EXPECT_FALSE(black.KeyboardFocusShown());
    const QImage plain = black.grab().toImage();
    // Slot 2 of the default palette is black too, and never had the focus.
    EXPECT_EQ(plain, Swatch(NewSlotSwatch(2)).grab().toImage())
        << "opened, the pick looks as it always did";
    Pick(Red);
    PutIntoSlot(1);
    EXPECT_EQ(black.grab().toImage(), plain) << "the mouse moves no focus and shows no frame";
    EXPECT_EQ(QApplication::focusWidget(), &black);

    Keys({Qt::Key_Right, Qt::Key_Left});
    ASSERT_TRUE(black.KeyboardFocusShown());
    EXPECT_NE(black.grab().toImage(), plain);
    Keys({Qt::Key_Right});
    EXPECT_EQ(black.grab().toImage(), plain) << "the frame goes with the focus";
    EXPECT_TRUE(Swatch(SelectionSwatch(2)).KeyboardFocusShown());
    ClickSwatch(SelectionSwatch(2));
    EXPECT_FALSE(Swatch(SelectionSwatch(2)).KeyboardFocusShown());
}

// Each stop of Tab's round shows a frame while the key's focus is on it, and none once it
// has moved on: the slot, the four buttons and the pick; a click on a button shows none.
TEST_F(PaletteKeysTest, TabShowsAFrameOnEveryStopAndTheMouseNone) {
    OpenActive();
    std::vector<QWidget *> round;
    for (const char *name : {"StaticText7", "RoundButton4", "RoundButton3", "RoundButton1",
                             "RoundButton2", "StaticText13"}) {
        round.push_back(dialog->findChild<QWidget *>(QString::fromLatin1(name)));
        ASSERT_NE(round.back(), nullptr) << name;
    }
    std::vector<QImage> plain;
    for (QWidget *stop : round) {
        plain.push_back(stop->grab().toImage());
    }
    for (std::size_t k = 0; k < round.size(); ++k) {
        Keys({Qt::Key_Tab});
        ASSERT_EQ(QApplication::focusWidget(), round[k]) << k;
        EXPECT_NE(round[k]->grab().toImage(), plain[k]) << Focused().toStdString();
        const std::size_t before = (k + round.size() - 1) % round.size();
        EXPECT_EQ(round[before]->grab().toImage(), plain[before])
            << round[before]->objectName().toStdString();
    }
    // A click on the focused button takes its frame away.
    Keys({Qt::Key_Tab, Qt::Key_Tab});
    ASSERT_EQ(QApplication::focusWidget(), round[1]);
    ClickButton("RoundButton4");
    EXPECT_EQ(settings, game);
    EXPECT_EQ(round[1]->grab().toImage(), plain[1]);
    // Worked with the mouse alone, the dialog shows no frame on a button it clicks, nor on the
    // pick, which keeps the focus.
    dialog.reset();
    OpenActive();
    auto *defaults = dialog->findChild<QWidget *>(QStringLiteral("RoundButton3"));
    const QImage untouched = defaults->grab().toImage();
    ClickButton("RoundButton3");
    EXPECT_EQ(settings, DefaultPalette);
    EXPECT_EQ(defaults->grab().toImage(), untouched);
    EXPECT_FALSE(Swatch(SelectionSwatch(Black)).KeyboardFocusShown());
}

TEST_F(PaletteKeysTest, TheReaderHearsThePickAndEachSlotItChanges) {
    InstallReaders();
    ReaderEvents reader;
    OpenActive();
    Keys({Qt::Key_Right});
    ASSERT_FALSE(reader.Carrying(QAccessible::Focus, QStringLiteral("tmavě červená")).empty());
    reader.heard.clear();
    Keys({Qt::Key_Space});
    bool checked = false;
    for (const HeardEvent &event : reader.heard) {
        checked |= event.type == QAccessible::StateChanged &&
                   event.name == QStringLiteral("tmavě červená");
    }
    EXPECT_TRUE(checked) << "the pick is told as the colour's checked state";
    EXPECT_TRUE(Reader(&Swatch(SelectionSwatch(2)))->state().checked);
    EXPECT_FALSE(Reader(&Swatch(SelectionSwatch(Black)))->state().checked);

    Keys({Qt::Key_Tab, Qt::Key_Down});
    reader.heard.clear();
    Keys({Qt::Key_Space});
    // The slot keeps the focus, and is told again with what it holds now.
    const auto told = reader.Carrying(QAccessible::Focus, QStringLiteral("pole 3: tmavě červená"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].role, QAccessible::Button);
    // The same pick into the same slot changes nothing, and the reader hears the slot again.
    reader.heard.clear();
    Keys({Qt::Key_Return});
    EXPECT_EQ(reader.Carrying(QAccessible::Focus, QStringLiteral("pole 3: tmavě červená")).size(),
              1u);
    EXPECT_TRUE(reader.Carrying(QAccessible::NameChanged, QStringLiteral("pole")).empty())
        << "no name change, which a reader on the slot cannot speak";
    // A slot changed by a load button, without the focus, tells only its new name.
    Keys({Qt::Key_Tab});
    reader.heard.clear();
    Keys({Qt::Key_Tab, Qt::Key_Space}); // Načti implicitní
    EXPECT_TRUE(reader.Carrying(QAccessible::Focus, QStringLiteral("pole")).empty());
    EXPECT_EQ(reader.Carrying(QAccessible::NameChanged, QStringLiteral("pole 3: zelená")).size(),
              1u);
}
