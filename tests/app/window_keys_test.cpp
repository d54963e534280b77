// Keyboard play in the main window, and a saved game opened from the command line.
#include "window_fixture.h"

#include "app/commandline.h"
#include "app/keyboardplay.h"
#include "resources/pictures/pieces.h"
#include "storage/savegame.h"
#include "tests/support/casename.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>

#include <cstdio>

namespace {

using Row = std::array<TColor, 4>;
constexpr Row Secret{clRed, clGreen, clBlue, clYellow};
// The default palette, slot by slot.
constexpr std::array<TColor, 6> SlotColours{clRed, clBlack, clGreen, clBlue, clYellow, clWhite};

TColor Slot(int k) {
    return SlotColours[static_cast<std::size_t>(k - 1)];
}

// ---- The key table ----

struct KeyCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<PlayKey> expected;
    const char16_t *text = u""; // what the key types
    quint32 place = 0;          // where it sits, as the X server numbers keys; 0 unknown
};
void PrintTo(const KeyCase &c, std::ostream *os) {
    *os << c.name;
}

class PlayKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PlayKeys, MapEachKeyAndLeaveCtrlAltAndTheChordAlone) {
    const KeyCase c = GetParam();
    EXPECT_EQ(PlayKeyFor({c.key, c.modifiers, QString::fromUtf16(c.text), c.place}), c.expected);
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
const PlayKey Colour1{PlayAction::Colour, 1};
const PlayKey Colour2{PlayAction::Colour, 2};
const PlayKey Colour4{PlayAction::Colour, 4};
const PlayKey Colour5{PlayAction::Colour, 5};
const PlayKey Colour6{PlayAction::Colour, 6};
// Qt's codes of keys that type letters beyond Latin-1: the capital's code point.
constexpr int KeyEcaron = 0x11A, KeyScaron = 0x160, KeyCcaron = 0x10C, KeyRcaron = 0x158,
              KeyZcaron = 0x17D, KeyLcaron = 0x13D;

INSTANTIATE_TEST_SUITE_P(
    Table, PlayKeys,
    ::testing::Values(
        KeyCase{"Digit1", Qt::Key_1, None, Colour1}, KeyCase{"Digit6", Qt::Key_6, None, Colour6},
        KeyCase{"Digit3", Qt::Key_3, None, PlayKey{PlayAction::Colour, 3}},
        KeyCase{"KeypadDigit", Qt::Key_1, Qt::KeypadModifier, Colour1},
        KeyCase{"ShiftedDigitOfTheCzechKeyboard", Qt::Key_6, Qt::ShiftModifier, Colour6},
        KeyCase{"Digit0IsNoSlot", Qt::Key_0, None, std::nullopt},
        KeyCase{"Digit7IsNoSlot", Qt::Key_7, None, std::nullopt},
        KeyCase{"CtrlDigit", Qt::Key_1, Qt::ControlModifier, std::nullopt},
        KeyCase{"AltDigit", Qt::Key_1, Qt::AltModifier, std::nullopt},
        KeyCase{"MetaDigit", Qt::Key_1, Qt::MetaModifier, std::nullopt},
        KeyCase{"Left", Qt::Key_Left, None, PlayKey{PlayAction::MarkLeft}},
        KeyCase{"KeypadLeft", Qt::Key_Left, Qt::KeypadModifier, PlayKey{PlayAction::MarkLeft}},
        KeyCase{"Right", Qt::Key_Right, None, PlayKey{PlayAction::MarkRight}},
        KeyCase{"Up", Qt::Key_Up, None, PlayKey{PlayAction::MarkUp}},
        KeyCase{"Down", Qt::Key_Down, None, PlayKey{PlayAction::MarkDown}},
        KeyCase{"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, std::nullopt},
        KeyCase{"Home", Qt::Key_Home, None, PlayKey{PlayAction::MarkFirst}},
        KeyCase{"End", Qt::Key_End, None, PlayKey{PlayAction::MarkLast}},
        KeyCase{"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, std::nullopt},
        KeyCase{"CtrlEnd", Qt::Key_End, Qt::ControlModifier, std::nullopt},
        KeyCase{"Return", Qt::Key_Return, None, PlayKey{PlayAction::Score}},
        KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, PlayKey{PlayAction::Score}},
        KeyCase{"AltReturn", Qt::Key_Return, Qt::AltModifier, std::nullopt},
        KeyCase{"MenuKey", Qt::Key_Menu, None, PlayKey{PlayAction::RowMenu}},
        KeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, PlayKey{PlayAction::RowMenu}},
        KeyCase{"F10AloneIsTheMenuBars", Qt::Key_F10, None, std::nullopt},
        KeyCase{"CtrlShiftF10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        // The secret row's chord: Ctrl, the space bar and the letters.
        KeyCase{"Ctrl", Qt::Key_Control, Qt::ControlModifier, std::nullopt},
        KeyCase{"Space", Qt::Key_Space, None, std::nullopt},
        KeyCase{"CtrlSpace", Qt::Key_Space, Qt::ControlModifier, std::nullopt},
        KeyCase{"R", Qt::Key_R, None, std::nullopt},
        KeyCase{"CtrlH", Qt::Key_H, Qt::ControlModifier, std::nullopt},
        KeyCase{"Escape", Qt::Key_Escape, None, std::nullopt},
        // The top row by its place, whatever it types.
        KeyCase{"CzechPlusByPlace", Qt::Key_Plus, None, Colour1, u"+", 10},
        KeyCase{"CzechEcaronByPlace", KeyEcaron, None, Colour2, u"ě", 11},
        KeyCase{"ShiftedCzechDigitByPlace", Qt::Key_4, Qt::ShiftModifier, Colour4, u"4", 13},
        KeyCase{"CzechZcaronByPlace", KeyZcaron, None, Colour6, u"ž", 15},
        KeyCase{"FrenchAmpersandByPlace", Qt::Key_Ampersand, None, Colour1, u"&", 10},
        KeyCase{"SeventhKeyIsNoSlot", 0xDD, None, std::nullopt, u"ý", 16},
        KeyCase{"CtrlOnTheTopRow", KeyEcaron, Qt::ControlModifier, std::nullopt, u"", 11},
        KeyCase{"AltGrOnTheTopRow", Qt::Key_At, Qt::GroupSwitchModifier, std::nullopt, u"@", 11},
        // Elsewhere only the digits count: not a plus of Shift+= on a US keyboard, nor a
        // letter typed with a third level.
        KeyCase{"PlusElsewhere", Qt::Key_Plus, Qt::ShiftModifier, std::nullopt, u"+", 21},
        KeyCase{"EcaronElsewhere", KeyEcaron, None, std::nullopt, u"ě", 26},
        KeyCase{"DigitElsewhere", Qt::Key_3, None, PlayKey{PlayAction::Colour, 3}, u"3", 200},
        KeyCase{"KeypadDigitByItsPlace", Qt::Key_5, Qt::KeypadModifier, Colour5, u"5", 84},
        // Where the platform gives no places, the Czech and Slovak characters stand for them.
        KeyCase{"CzechPlus", Qt::Key_Plus, None, Colour1, u"+"},
        KeyCase{"CzechEcaron", KeyEcaron, None, Colour2, u"ě"},
        KeyCase{"CzechScaron", KeyScaron, None, PlayKey{PlayAction::Colour, 3}, u"š"},
        KeyCase{"CzechCcaron", KeyCcaron, None, Colour4, u"č"},
        KeyCase{"CzechRcaron", KeyRcaron, None, Colour5, u"ř"},
        KeyCase{"CzechZcaron", KeyZcaron, None, Colour6, u"ž"},
        KeyCase{"CzechCapitalWithCapsLock", KeyRcaron, None, Colour5, u"Ř"},
        KeyCase{"SlovakLcaron", KeyLcaron, None, Colour2, u"ľ"},
        KeyCase{"KeypadPlusIsNoSlot", Qt::Key_Plus, Qt::KeypadModifier, std::nullopt, u"+"},
        // The keypad without Num Lock keeps its arrows and End; its 3 and 5 do nothing.
        KeyCase{"KeypadEndWithoutNumLock", Qt::Key_End, Qt::KeypadModifier,
                PlayKey{PlayAction::MarkLast}, u"", 87},
        KeyCase{"KeypadDownWithoutNumLock", Qt::Key_Down, Qt::KeypadModifier,
                PlayKey{PlayAction::MarkDown}, u"", 88},
        KeyCase{"KeypadPageDownWithoutNumLock", Qt::Key_PageDown, Qt::KeypadModifier, std::nullopt,
                u"", 89},
        KeyCase{"KeypadClearWithoutNumLock", Qt::Key_Clear, Qt::KeypadModifier, std::nullopt, u"",
                84}),
    CaseName());

// ---- The keys in the window ----

class KeysTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        SetSecret(Secret);
    }

    // A key as the keyboard gives it, to the widget with the focus or else to the window.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget *to = nullptr) {
        QWidget *target = to != nullptr ? to : QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) {
            Key(key);
        }
    }

    // The focus frame shows as a black top-left pixel of a cell with a white one beside it;
    // without it the corners of a cell are button face, filled or not.
    bool MarkedAt(int row, int col) const {
        return BoardPixel(row, col, {0, 0}) == QColor(Qt::black) &&
               BoardPixel(row, col, {1, 0}) == QColor(Qt::white);
    }
    // Every marked cell of the board, as row * 10 + column.
    std::vector<int> Marks() const {
        std::vector<int> marks;
        for (int row = 1; row <= 10; ++row) {
            for (int col = 1; col <= 4; ++col) {
                if (MarkedAt(row, col)) {
                    marks.push_back(row * 10 + col);
                }
            }
        }
        return marks;
    }
    std::vector<int> MarkOn(int row, int col) const { return {row * 10 + col}; }
    Row BoardRow(int row) {
        return {State().Board[row][1], State().Board[row][2], State().Board[row][3],
                State().Board[row][4]};
    }
};

TEST_F(KeysTest, DigitsPickTheSlotAndFillTheRowFromTheLeftStayingOnTheLastCell) {
    EXPECT_TRUE(Marks().empty()) << "no mark before the first key";
    Keys({Qt::Key_2, Qt::Key_4});
    EXPECT_EQ(BoardRow(1), (Row{Slot(2), Slot(4), EmptyCell, EmptyCell}));
    EXPECT_EQ(State().SelectedColour, Slot(4));
    EXPECT_EQ(Find<TImage>("Image1")->Picture(), PieceImage(Slot(4)));
    EXPECT_FALSE(Flags().Untouched);
    EXPECT_EQ(BoardPixel(1, 2), Colour(Slot(4))) << "the board is repainted at once";
    EXPECT_EQ(Marks(), MarkOn(1, 3));
    Keys({Qt::Key_6, Qt::Key_5, Qt::Key_1});
    EXPECT_EQ(BoardRow(1), (Row{Slot(2), Slot(4), Slot(6), Slot(1)}))
        << "the last two keys both land on column 4";
    EXPECT_EQ(Marks(), MarkOn(1, 4));
    EXPECT_EQ(State().CurrentRow, 1) << "only Enter scores";
}

struct MoveCase {
    const char *name;
    std::vector<int> keys;
    int column;
};
void PrintTo(const MoveCase &c, std::ostream *os) {
    *os << c.name;
}

class MarkMoves : public KeysTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MarkMoves, AlongTheCurrentRowWithinItsFourCells) {
    const MoveCase c = GetParam();
    Keys({Qt::Key_1}); // row 1 column 1 filled, the mark on column 2
    const GameState before = State();
    for (int key : c.keys) {
        Key(key);
    }
    EXPECT_EQ(Marks(), MarkOn(1, c.column));
    EXPECT_EQ(State(), before) << "moving the mark changes nothing in the game";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkMoves,
    ::testing::Values(MoveCase{"Right", {Qt::Key_Right}, 3},
                      MoveCase{"RightPastTheEnd", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, 4},
                      MoveCase{"Left", {Qt::Key_Left}, 1},
                      MoveCase{"LeftPastTheStart", {Qt::Key_Left, Qt::Key_Left}, 1},
                      MoveCase{"End", {Qt::Key_End}, 4},
                      MoveCase{"EndThenLeft", {Qt::Key_End, Qt::Key_Left}, 3},
                      MoveCase{"Home", {Qt::Key_Right, Qt::Key_Home}, 1}),
    CaseName());

TEST_F(KeysTest, KeysActWhicheverControlHasTheFocus) {
    for (const char *name : {"DrawGrid3", "DrawGrid1"}) {
        QWidget *widget = Find<QWidget>(name);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        ASSERT_EQ(QApplication::focusWidget(), widget) << name;
    }
    // Each key sent where the toolkit would deliver it with that control focused.
    const std::vector<std::pair<const char *, int>> targets{
        {"DrawGrid3", 2}, {"DrawGrid1", 3}, {"Button2", 5}, {"Form1", 6}};
    for (std::size_t k = 0; k < targets.size(); ++k) {
        QWidget *target = form->objectName() == QLatin1String(targets[k].first)
                              ? form.get()
                              : Find<QWidget>(targets[k].first);
        Key(Qt::Key_1 + targets[k].second - 1, Qt::NoModifier, target);
        EXPECT_EQ(State().Board[1][static_cast<int>(k) + 1], Slot(targets[k].second))
            << targets[k].first;
    }
}

TEST_F(KeysTest, KeysWithCtrlOrAltDoNothingAndTheKeypadWorks) {
    Key(Qt::Key_1, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_FALSE(State().Board[1][1] != EmptyCell);
    EXPECT_TRUE(Marks().empty());
    Key(Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(State().Board[1][1], Slot(3));
}

// The Czech layout's top row without Shift, as the toolkit delivers it where the platform
// gives no key places.
TEST_F(KeysTest, TheCzechTopRowFillsARowWithoutShift) {
    const std::vector<std::pair<int, QString>> keys{{Qt::Key_Plus, QStringLiteral("+")},
                                                    {KeyEcaron, QStringLiteral("ě")},
                                                    {KeyScaron, QStringLiteral("š")},
                                                    {KeyCcaron, QStringLiteral("č")}};
    for (const auto &[key, text] : keys) {
        QWidget *focus = QApplication::focusWidget();
        QTest::sendKeyEvent(QTest::Click, focus != nullptr ? focus : form.get(),
                            static_cast<Qt::Key>(key), text, Qt::NoModifier);
    }
    EXPECT_EQ(BoardRow(1), (Row{Slot(1), Slot(2), Slot(3), Slot(4)}));
    EXPECT_EQ(Marks(), MarkOn(1, 4));
}

TEST_F(KeysTest, EnterScoresTheRowAndTheMarkStartsTheNextRowOnColumnOne) {
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int row = State().CurrentRow;
        Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6}); // black, white: no peg
        Key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(State().CurrentRow, row + 1);
        EXPECT_EQ(Marks(), MarkOn(row + 1, 1));
    }
    Keys({Qt::Key_1, Qt::Key_3, Qt::Key_4, Qt::Key_5}); // the secret
    Key(Qt::Key_Return);
    EXPECT_TRUE(State().Solved);
    for (int k = 9; k <= 12; ++k) {
        EXPECT_EQ(PegPixel(k), Colour(PegBlack)) << "peg " << k;
    }
    ASSERT_FALSE(prompter.Boxes().empty());
    EXPECT_EQ(prompter.Boxes().back().Text, QStringLiteral("OK - gratuluji"));
    EXPECT_TRUE(Marks().empty()) << "no mark once the game is over";
}

TEST_F(KeysTest, EnterOnAnIncompleteRowTellsThePlayerAsTheButtonDoes) {
    Keys({Qt::Key_1, Qt::Key_2});
    Key(Qt::Key_Return);
    ASSERT_EQ(prompter.Boxes().size(), 1u);
    EXPECT_EQ(prompter.Boxes()[0].Text, QStringLiteral("Je nutno zadat komplet celou řádku!"));
    EXPECT_EQ(prompter.Beeps(), std::vector<unsigned>{MB_ICONINFORMATION});
    EXPECT_EQ(State().CurrentRow, 1);
    EXPECT_EQ(Marks(), MarkOn(1, 3)) << "the row goes on where it was";
}

TEST_F(KeysTest, EnterDoesNothingWhileTheButtonIsDisabled) {
    Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6});
    PressButton(Find<QWidget>("Button2")); // give up with a complete row on the board
    ASSERT_FALSE(Find<QWidget>("Button1")->isEnabled());
    const GameState before = State();
    Key(Qt::Key_Return);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(prompter.Boxes().empty());
}

TEST_F(KeysTest, TheMarkIsNeverDrawnWhileTheGameIsNotRunning) {
    Keys({Qt::Key_Right});
    ASSERT_EQ(Marks(), MarkOn(1, 2));
    PressButton(Find<QWidget>("Button2"));
    EXPECT_TRUE(Marks().empty());
    Keys({Qt::Key_3, Qt::Key_Left, Qt::Key_Menu});
    EXPECT_EQ(State().SelectedColour, Slot(3)) << "a swatch works in every state";
    EXPECT_EQ(State().Board[1][1], EmptyCell);
    EXPECT_EQ(State().Board[1][2], EmptyCell);
    EXPECT_FALSE(PopupMenu1()->isVisible());
    EXPECT_TRUE(Marks().empty());
}

TEST_F(KeysTest, AMousePressOnTheBoardHidesTheMarkAndTheNextKeyShowsItAgain) {
    Keys({Qt::Key_1, Qt::Key_1}); // the mark on column 3
    ClickCell(5, 1);              // a later row: the press places nothing
    EXPECT_TRUE(Marks().empty());
    EXPECT_EQ(BoardRow(1), (Row{Slot(1), Slot(1), EmptyCell, EmptyCell}));
    Key(Qt::Key_Right);
    EXPECT_EQ(Marks(), MarkOn(1, 4)) << "hidden, not moved";
    ClickSwatch(4);
    EXPECT_EQ(Marks(), MarkOn(1, 4)) << "a swatch is not the board";
}

TEST_F(KeysTest, TheMouseStillPlacesWhereItClicksWithTheMarkShown) {
    Keys({Qt::Key_1});
    ClickSwatch(5);
    ClickCell(1, 4);
    EXPECT_EQ(BoardRow(1), (Row{Slot(1), EmptyCell, EmptyCell, Slot(5)}));
    Key(Qt::Key_6);
    EXPECT_EQ(BoardRow(1), (Row{Slot(1), Slot(6), EmptyCell, Slot(5)}))
        << "the keys go on from the mark";
}

// ---- Ctrl+Z and the mark ----

// A gesture before Ctrl+Z: a key; an item of the row menu that the menu key opens on the
// marked cell; or the row menu opened by a right click on row 1 (which hides the mark until
// the next key) and closed, for "opiš řádku" to be chosen from it later.
struct Gesture {
    int key = 0;
    const char *item = nullptr;
    bool rightClickOnRow1 = false;
};
Gesture K(int key) {
    return {key};
}
Gesture Item(const char *item) {
    return {0, item};
}
const Gesture RowMenuOnRow1{0, nullptr, true};
const Gesture CopyRow1{0, "MOpis"};

struct TakeBackCase {
    const char *name;
    std::vector<Gesture> before;
    Row row;    // the current row after Ctrl+Z
    int column; // the marked cell after Ctrl+Z
};
void PrintTo(const TakeBackCase &c, std::ostream *os) {
    *os << c.name;
}

class MarkAfterTakeBack : public KeysTest, public ::testing::WithParamInterface<TakeBackCase> {
protected:
    void Do(const Gesture &g) {
        if (g.rightClickOnRow1) {
            ClickCell(1, 1, Qt::RightButton);
            ASSERT_TRUE(PopupMenu1()->isVisible());
            PopupMenu1()->close();
        } else if (g.item == nullptr) {
            Key(g.key);
        } else {
            if (std::string_view(g.item) != "MOpis") {
                Key(Qt::Key_Menu);
                ASSERT_TRUE(PopupMenu1()->isVisible()) << g.item;
            }
            ASSERT_TRUE(Find<QAction>(g.item)->isVisible()) << g.item;
            Choose(Find<QAction>(g.item));
            PopupMenu1()->close();
        }
    }
};

TEST_P(MarkAfterTakeBack, GoesWhereTheNextKeyShouldFill) {
    const TakeBackCase c = GetParam();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const Gesture &g : c.before) {
        Do(g);
    }
    Key(Qt::Key_Z, Qt::ControlModifier);
    const int row = State().CurrentRow;
    EXPECT_EQ(BoardRow(row), c.row);
    EXPECT_EQ(Marks(), MarkOn(row, c.column));
    Key(Qt::Key_5);
    EXPECT_EQ(State().Board[row][c.column], Slot(5)) << "the next key fills the marked cell";
}

INSTANTIATE_TEST_SUITE_P(
    Table, MarkAfterTakeBack,
    ::testing::Values(
        // One placed cell: the mark goes to it, wherever it was.
        TakeBackCase{"APlacing",
                     {K(Qt::Key_1), K(Qt::Key_2), K(Qt::Key_3), K(Qt::Key_Home)},
                     {Slot(1), Slot(2), EmptyCell, EmptyCell},
                     3},
        TakeBackCase{"APlacingOverAColour",
                     {K(Qt::Key_1), K(Qt::Key_Home), K(Qt::Key_2), K(Qt::Key_End)},
                     {Slot(1), EmptyCell, EmptyCell, EmptyCell},
                     1},
        // The whole row: its first empty cell.
        TakeBackCase{"ACopy",
                     {K(Qt::Key_2), K(Qt::Key_6), K(Qt::Key_2), K(Qt::Key_6), K(Qt::Key_Return),
                      RowMenuOnRow1, K(Qt::Key_1), K(Qt::Key_End), CopyRow1},
                     {Slot(1), EmptyCell, EmptyCell, EmptyCell},
                     2},
        TakeBackCase{"AClear",
                     {K(Qt::Key_1), K(Qt::Key_2), K(Qt::Key_Home), Item("MNuluj")},
                     {Slot(1), Slot(2), EmptyCell, EmptyCell},
                     3},
        TakeBackCase{"ASwap",
                     {K(Qt::Key_1), K(Qt::Key_2), K(Qt::Key_Home), Item("MPorhod4")},
                     {Slot(1), Slot(2), EmptyCell, EmptyCell},
                     3},
        // A full row again: the mark stays.
        TakeBackCase{"ASwapInAFullRow",
                     {K(Qt::Key_1), K(Qt::Key_2), K(Qt::Key_3), K(Qt::Key_4), K(Qt::Key_Left),
                      K(Qt::Key_Left), Item("MPorhod4")},
                     {Slot(1), Slot(2), Slot(3), Slot(4)},
                     2},
        TakeBackCase{"AClearOfAFullRow",
                     {K(Qt::Key_1), K(Qt::Key_2), K(Qt::Key_3), K(Qt::Key_4), K(Qt::Key_Left),
                      K(Qt::Key_Left), Item("MNuluj")},
                     {Slot(1), Slot(2), Slot(3), Slot(4)},
                     2},
        // Nothing to take back: nothing moves.
        TakeBackCase{
            "Nothing", {K(Qt::Key_Right)}, {EmptyCell, EmptyCell, EmptyCell, EmptyCell}, 2}),
    CaseName());

// Every way a new current row begins puts the mark back on column 1.
TEST_F(KeysTest, TheMarkStartsOnColumnOneAfterANewGameAndALoad) {
    Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return, Qt::Key_1, Qt::Key_1});
    ASSERT_EQ(Marks(), MarkOn(2, 3));
    prompter.QueueFile(Path("hra.mx"));
    Choose(Find<QAction>("MUlozJako"));
    Keys({Qt::Key_Right});
    ASSERT_EQ(Marks(), MarkOn(2, 4));

    Choose(Find<QAction>("MNew")); // saved since: no question
    EXPECT_EQ(Marks(), MarkOn(1, 1));
    Keys({Qt::Key_End});
    prompter.QueueFile(Path("hra.mx"));
    Choose(Find<QAction>("MOtevri"));
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_EQ(Marks(), MarkOn(2, 1));
    Key(Qt::Key_4);
    EXPECT_EQ(State().Board[2][1], Slot(4));
}

TEST_F(KeysTest, ARepaintOfTheGridsLeavesTheMarkWhereItIs) {
    Keys({Qt::Key_2, Qt::Key_6, Qt::Key_Right});
    ASSERT_EQ(Marks(), MarkOn(1, 4));
    form->RepaintBoard();
    form->RepaintPegs();
    form->RepaintSecret();
    EXPECT_EQ(Marks(), MarkOn(1, 4));
}

TEST_F(KeysTest, AllRowsScoredLeavesNoMarkedCell) {
    for (int row = 1; row <= 10; ++row) {
        Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return});
    }
    ASSERT_EQ(State().CurrentRow, 11);
    const GameState before = State();
    Keys({Qt::Key_Menu, Qt::Key_End, Qt::Key_Return});
    EXPECT_FALSE(PopupMenu1()->isVisible());
    EXPECT_EQ(State(), before);
    Key(Qt::Key_3);
    EXPECT_EQ(State().SelectedColour, Slot(3));
    EXPECT_TRUE(Marks().empty());
}

// Once the game is over the mark shows only where the keys took it up to a scored row: the
// end leaves none, also where it was shown on an earlier row, and a mouse press hides it.
TEST_F(KeysTest, OnceTheGameIsOverTheMarkShowsOnlyOnAScoredRowTheKeysRead) {
    enum class Ending { Won, GivenUp, AllRows };
    for (const Ending ending : {Ending::Won, Ending::GivenUp, Ending::AllRows}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Choose(MNew());
        SetSecret(Secret);
        const int rows = ending == Ending::AllRows ? 10 : 2; // the last one scored
        for (int row = 1; row < rows; ++row) {
            Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return});
        }
        switch (ending) {
        case Ending::Won:
            Keys({Qt::Key_1, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_Return}); // the secret
            ASSERT_TRUE(State().Solved);
            break;
        case Ending::GivenUp:
            Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return, Qt::Key_Up});
            ASSERT_EQ(Marks(), MarkOn(2, 1));
            PressButton(Button2());
            break;
        case Ending::AllRows:
            Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return});
            ASSERT_EQ(State().CurrentRow, 11);
            break;
        }
        EXPECT_TRUE(Marks().empty()) << "none where the game ended";
        const GameState before = State();
        Key(Qt::Key_Up);
        EXPECT_EQ(Marks(), MarkOn(rows, 1));
        Keys({Qt::Key_Up, Qt::Key_End});
        EXPECT_EQ(Marks(), MarkOn(rows - 1, 4));
        ClickCell(rows, 2);
        EXPECT_TRUE(Marks().empty()) << "a press on the board hides it";
        Key(Qt::Key_Right);
        EXPECT_EQ(Marks(), MarkOn(rows - 1, 4)) << "hidden, not moved";
        Key(Qt::Key_Down);
        EXPECT_EQ(Marks(), MarkOn(rows, 4));
        Key(Qt::Key_Down);
        EXPECT_TRUE(Marks().empty()) << "back on the board itself";
        EXPECT_EQ(State(), before) << "reading changes nothing";
    }
}

TEST_F(KeysTest, TheMenuKeyAndShiftF10OpenTheRowMenuAsARightClickOnTheMarkedCell) {
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        const int key = modifiers == Qt::NoModifier ? Qt::Key_Menu : Qt::Key_F10;
        Keys({Qt::Key_Home, Qt::Key_1, Qt::Key_2, Qt::Key_Left}); // the mark on column 2
        Key(key, modifiers);
        QMenu *menu = PopupMenu1();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(Find<QAction>("Moznaceni")->text(), QStringLiteral("< řad.:1, sl.:2"));
        EXPECT_TRUE(Find<QAction>("MNuluj")->isVisible());
        EXPECT_FALSE(Find<QAction>("MOpis")->isVisible());
        EXPECT_FALSE(Find<QAction>("MPorhod2")->isEnabled());
        EXPECT_TRUE(Find<QAction>("MPorhod1")->isEnabled());
        const QRect cell = DrawGrid1()->CellRect(1, 0);
        EXPECT_EQ(menu->pos(), DrawGrid1()->mapToGlobal(DrawGrid1()->ClientOrigin() +
                                                        cell.topLeft() + QPoint(16, 16)));
        // A key while the menu is open belongs to the menu.
        Key(Qt::Key_5, Qt::NoModifier, form.get());
        EXPECT_EQ(State().Board[1][2], Slot(2));
        Choose(Find<QAction>("MPorhod1"));
        menu->close();
        EXPECT_EQ(BoardRow(1), (Row{Slot(2), Slot(1), EmptyCell, EmptyCell}));
        EXPECT_EQ(BoardPixel(1, 1), Colour(Slot(2)));
    }
}

TEST_F(KeysTest, NoKeyActsWhileADialogIsOpen) {
    QDialog dialog(form.get());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    Key(Qt::Key_1, Qt::NoModifier, form.get());
    Key(Qt::Key_1, Qt::NoModifier, DrawGrid1());
    EXPECT_EQ(State().Board[1][1], EmptyCell);
    EXPECT_TRUE(Marks().empty());
    dialog.close();
    Key(Qt::Key_1, Qt::NoModifier, form.get());
    EXPECT_EQ(State().Board[1][1], Slot(1));
}

// Ctrl, the space bar, R and H held over the focused secret grid, with the characters Ctrl
// makes of them, still uncover the secret; none of them is a key of keyboard play.
TEST_F(KeysTest, TheSecretRowsChordStillWorksBesideKeyboardPlay) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Keys({Qt::Key_1});
    QWidget *secret = Find<QWidget>("DrawGrid3");
    QTest::mouseClick(secret, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    ASSERT_EQ(QApplication::focusWidget(), secret);
    GameState expected = State();
    const std::vector<std::pair<Qt::Key, QString>> chord{{Qt::Key_Control, {}},
                                                         {Qt::Key_Space, {}},
                                                         {Qt::Key_R, QStringLiteral("\x12")},
                                                         {Qt::Key_H, QStringLiteral("\x08")}};
    for (const auto &[key, text] : chord) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, text);
        QApplication::sendEvent(secret, &press);
    }
    for (const auto &[key, text] : chord) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QApplication::sendEvent(secret, &release);
    }
    expected.SecretShown = true;
    EXPECT_EQ(State(), expected);
    EXPECT_EQ(SecretPixel(1), Colour(Secret[0]));
    EXPECT_EQ(Marks(), MarkOn(1, 2));
}

// ---- The keyboard's focus shown ----

// Tab goes from the board round the six swatches and the two buttons; each shows a frame
// while it has the focus the key brought, and none once the focus has moved on.
TEST_F(KeysTest, TabShowsTheFocusOnEachControlAndTheFrameGoesWithIt) {
    const std::array<TStaticText *, 6> swatches = StaticText();
    std::vector<QWidget *> order(swatches.begin(), swatches.end());
    order.push_back(Button1());
    order.push_back(Button2());
    std::vector<QImage> plain;
    for (QWidget *control : order) {
        plain.push_back(control->grab().toImage());
    }
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    DrawGrid1()->setFocus(Qt::OtherFocusReason);
    for (std::size_t k = 0; k < order.size(); ++k) {
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), order[k]) << k;
        EXPECT_NE(order[k]->grab().toImage(), plain[k]) << order[k]->objectName().toStdString();
        if (k > 0) {
            EXPECT_EQ(order[k - 1]->grab().toImage(), plain[k - 1])
                << order[k - 1]->objectName().toStdString();
        }
    }
    Key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), Button1());
    EXPECT_NE(Button1()->grab().toImage(), plain[6]) << "Shift+Tab shows it too";
    EXPECT_EQ(Button2()->grab().toImage(), plain[7]);
    // The mouse pressing on the control takes the frame away; the control keeps the focus.
    PressButton(Button1()); // an empty row: the box that says so
    EXPECT_EQ(Button1()->grab().toImage(), plain[6]);
}

// A game played with the mouse alone leaves the window exactly as a window showing that game
// looks without any input: no frame on any control, nothing on the board.
TEST_F(KeysTest, AGamePlayedWithTheMouseLooksAsTheSameGameUntouched) {
    Timer1()->stop();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    FillRow({clRed, clGreen, clBlack, clYellow});
    Score();
    FillRow({clRed, clGreen, clBlue, clWhite});
    ClickSwatch(4);
    ClickCell(3, 2);
    ClickCell(3, 3, Qt::RightButton);
    PopupMenu1()->close();
    for (int slot = 1; slot <= 6; ++slot) {
        ClickSwatch(slot);
    }
    PressButton(Button1()); // a row with empty cells: the box that says so
    ClickSwatch(5);
    const QImage played = form->grab().toImage();
    const GameState state = State();
    const WindowFlags flags = Flags();

    // The same game, brought into a window of its own without a key or a click.
    Open();
    Timer1()->stop();
    State() = state;
    Flags() = flags;
    form->RepaintBoard();
    form->RepaintPegs();
    form->RepaintSecret();
    form->ShowPiece(state.SelectedColour);
    form->EnableScoring(!state.Solved);
    EXPECT_TRUE(form->grab().toImage() == played);
}

// ---- A saved game named on the command line ----

TEST_F(KeysTest, AGameFileOpensAsTheOpenCommandOpensAChosenFile) {
    Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return, Qt::Key_3});
    prompter.QueueFile(Path("hra.mx"));
    Choose(Find<QAction>("MUlozJako"));
    const GameState saved = State();

    form.reset();
    Open();
    form->OpenGameFile(Path("hra.mx").toStdString());
    EXPECT_EQ(State().Board, saved.Board);
    EXPECT_EQ(State().Pegs, saved.Pegs);
    EXPECT_EQ(State().Secret, saved.Secret);
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_EQ(Flags().GameFileName, Path("hra.mx").toStdString());
    EXPECT_TRUE(Flags().Untouched);
    EXPECT_EQ(BoardPixel(1, 2), Colour(Slot(6)));
    EXPECT_EQ(BoardPixel(2, 1), Colour(Slot(3)));
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
}

// A name that is not UTF-8 reaches the file by its own bytes, from the command line to Ulož.
TEST_F(KeysTest, AGameFileNamedByBytesThatAreNotTextIsOpenedAndSavedBackByThem) {
    Keys({Qt::Key_2, Qt::Key_6, Qt::Key_2, Qt::Key_6, Qt::Key_Return});
    prompter.QueueFile(Path("hra.mx"));
    Choose(Find<QAction>("MUlozJako"));
    const std::string bytes = dir.path().toStdString() + "/bad\xff\xfe.mx";
    ASSERT_EQ(std::rename(Path("hra.mx").toStdString().c_str(), bytes.c_str()), 0);
    const char *argv[] = {"morix", bytes.c_str()};
    const CommandLine line = ParseCommandLine(2, argv);
    ASSERT_EQ(line.Mode, StartMode::Play);
    EXPECT_EQ(line.GameFileBytes, bytes);

    form.reset();
    Open();
    form->OpenGameFile(line.GameFileBytes);
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_EQ(Flags().GameFileName, bytes);
    Keys({Qt::Key_1, Qt::Key_1, Qt::Key_1, Qt::Key_1, Qt::Key_Return});
    Choose(Find<QAction>("MUloz"));
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
    EXPECT_EQ(ReadSavedGame(bytes).state.CurrentRow, 3);
}

TEST_F(KeysTest, ARefusedGameFileIsReportedAsTheOpenCommandReportsItAndLeavesTheFreshGame) {
    WriteFile("kratka.mx", QByteArray(371, '\0'));
    WriteFile("nuly.mx", QByteArray(372, '\0')); // no palette slot in range
    for (const char *name : {"kratka.mx", "nuly.mx", "chybi.mx"}) {
        prompter.Clear();
        prompter.QueueFile(Path(QString::fromLatin1(name)));
        Choose(Find<QAction>("MOtevri"));
        ASSERT_EQ(prompter.ErrorBoxes().size(), 1u) << name;
        const ScriptedPrompter::ErrorBox fromMenu = prompter.ErrorBoxes()[0];

        form.reset();
        prompter.Clear();
        Open();
        const GameState fresh = State();
        form->OpenGameFile(Path(QString::fromLatin1(name)).toStdString());
        ASSERT_EQ(prompter.ErrorBoxes().size(), 1u) << name;
        EXPECT_EQ(prompter.ErrorBoxes()[0].Caption, fromMenu.Caption) << name;
        EXPECT_EQ(prompter.ErrorBoxes()[0].Text, fromMenu.Text) << name;
        EXPECT_EQ(State(), fresh) << name;
        EXPECT_TRUE(Flags().GameFileName.empty()) << name;
        EXPECT_TRUE(Find<QWidget>("Button1")->isEnabled()) << name;
    }
}

} // namespace
