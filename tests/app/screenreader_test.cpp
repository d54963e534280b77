// The main window as a screen reader reads it: names, roles, states, the board's table, the
// buttons' press, the keyboard's order of controls and the events a reader hears.
#include "reader_fixture.h"

#include "app/screenreader.h"
#include "platform/colourname.h"
#include "tests/support/readerevents.h"

#include <QAccessible>
#include <QKeyEvent>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

QString Name(QAccessibleInterface *object) {
    return object != nullptr ? object->text(QAccessible::Name) : QStringLiteral("<none>");
}

class ReaderTest : public ReaderWindowTest {
protected:
    QAccessibleInterface *BoardCell(int row, int col) const {
        return Reader(DrawGrid1())->tableInterface()->cellAt(row - 1, col - 1);
    }
    QAccessibleInterface *PegRow(int row) const { return Reader(DrawGrid2())->child(row - 1); }
    void Key(int key, QWidget *to = nullptr) {
        QWidget *target = to != nullptr ? to : QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form.get(), static_cast<Qt::Key>(key));
    }
    // The colours typed with the digits of the slots that hold them.
    void Type(std::initializer_list<TColor> colours) {
        for (TColor colour : colours) {
            for (int slot = 1; slot <= 6; ++slot) {
                if (StaticText()[static_cast<std::size_t>(slot - 1)]->Color() == colour) {
                    Key(Qt::Key_0 + slot);
                    break;
                }
            }
        }
    }
    void TypeRow(Row row) { Type({row[0], row[1], row[2], row[3]}); }
};

TEST_F(ReaderTest, EveryControlHasItsRoleAndCzechName) {
    struct Case {
        QObject *object;
        QAccessible::Role role;
        QString name;
    };
    for (const Case &c : {
             Case{DrawGrid1(), QAccessible::Table, QStringLiteral("deska")},
             Case{DrawGrid2(), QAccessible::List, QStringLiteral("hodnocení")},
             Case{DrawGrid3(), QAccessible::Table, QStringLiteral("tajenka")},
             Case{Button1(), QAccessible::Button, QStringLiteral("Ukaž úspěch")},
             Case{Button2(), QAccessible::Button, QStringLiteral("Ukončení")},
             Case{Image1(), QAccessible::Graphic, QStringLiteral("figurka: červená")},
             Case{GradText1(), QAccessible::StaticText, QStringLiteral("Kamelindor\nMORIX")},
             Case{Panel1(), QAccessible::Grouping, QStringLiteral("barvy")},
             Case{Label1(), QAccessible::StaticText, QStringLiteral("Hledat: jedinečné barvy")},
         }) {
        QAccessibleInterface *object = Reader(c.object);
        ASSERT_NE(object, nullptr) << c.object->objectName().toStdString();
        EXPECT_EQ(object->role(), c.role) << c.object->objectName().toStdString();
        EXPECT_EQ(Name(object), c.name);
    }
    const std::array<QString, 6> names{QStringLiteral("červená"), QStringLiteral("černá"),
                                       QStringLiteral("zelená"),  QStringLiteral("modrá"),
                                       QStringLiteral("žlutá"),   QStringLiteral("bílá")};
    for (std::size_t k = 0; k < names.size(); ++k) {
        QAccessibleInterface *swatch = Reader(StaticText()[k]);
        EXPECT_EQ(swatch->role(), QAccessible::RadioButton);
        EXPECT_EQ(Name(swatch), names[k]);
        EXPECT_EQ(swatch->state().checked, k == 0) << "the first colour is chosen at the start";
    }
}

TEST_F(ReaderTest, TheChosenSwatchIsCheckedAndThePieceNamesItsColour) {
    ClickSwatch(3);
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(Reader(StaticText()[k])->state().checked, k == 2) << k;
    }
    EXPECT_EQ(Name(Reader(Image1())), QStringLiteral("figurka: zelená"));
    // A palette with one colour twice: the swatch clicked is the chosen one.
    StaticText()[4]->SetColor(clGreen);
    ClickSwatch(5);
    EXPECT_FALSE(Reader(StaticText()[2])->state().checked);
    EXPECT_TRUE(Reader(StaticText()[4])->state().checked);
}

// A reader that lands on a row reads its cells by itself: only the cell the reader's focus is
// on tells more than its colour, so that the row is heard once.
TEST_F(ReaderTest, TheBoardIsATableOfColoursWhereOnlyTheFocusedCellTellsWhereItIs) {
    QAccessibleTableInterface *table = Reader(DrawGrid1())->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(table->columnCount(), 4);
    EXPECT_EQ(Reader(DrawGrid1())->childCount(), 40);
    QAccessibleInterface *cell = BoardCell(3, 2);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(cell->parent(), Reader(DrawGrid1()));
    EXPECT_EQ(Reader(DrawGrid1())->indexOfChild(cell), 9);
    EXPECT_EQ(Reader(DrawGrid1())->childAt(cell->rect().center().x(), cell->rect().center().y()),
              cell);
    EXPECT_EQ(Name(cell), QStringLiteral("prázdné"));

    FillRow(OneBlackTwoWhite);
    EXPECT_EQ(Name(BoardCell(1, 1)), QStringLiteral("červená"));
    EXPECT_EQ(Name(BoardCell(1, 4)), QStringLiteral("černá"));
    const auto descriptions = [this](int row) {
        std::vector<QString> told;
        for (int col = 1; col <= 4; ++col) {
            told.push_back(BoardCell(row, col)->text(QAccessible::Description));
        }
        return told;
    };
    const std::vector<QString> none(4);
    EXPECT_EQ(descriptions(1), none) << "no reader's focus, nothing told";
    Score();
    const QString result = ToolTipAt(*DrawGrid2(), QPoint(10, 10));
    ASSERT_TRUE(result.startsWith(QStringLiteral("černé 1, bílé 2 – možných tajenek zbývá ")))
        << result.toStdString();
    ReaderEvents events;
    Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    EXPECT_EQ(descriptions(1),
              (std::vector<QString>{{}, QStringLiteral("řádka 1, sloupec 2: ") + result, {}, {}}));
    Key(Qt::Key_Down);
    EXPECT_EQ(descriptions(1), none) << "the row left tells nothing any more";
    EXPECT_EQ(descriptions(2), (std::vector<QString>{{},
                                                     QStringLiteral("aktuální řádka 2, "
                                                                    "sloupec 2"),
                                                     {},
                                                     {}}));
    EXPECT_EQ(Reader(DrawGrid1())->text(QAccessible::Description), QString())
        << "the board itself tells nothing while the game runs";
}

TEST_F(ReaderTest, PegsReadAsOneTextARowAndTheSecretStaysHiddenUntilUncovered) {
    EXPECT_EQ(Reader(DrawGrid2())->childCount(), 10);
    EXPECT_EQ(Name(PegRow(1)), QStringLiteral("nehodnoceno"));
    FillRow(NoPeg);
    Score();
    FillRow(OneBlackTwoWhite);
    Score();
    // Each row's text is its pegs' tooltip.
    for (int row = 1; row <= 2; ++row) {
        EXPECT_EQ(PegRow(row)->role(), QAccessible::StaticText);
        EXPECT_EQ(Name(PegRow(row)), ToolTipAt(*DrawGrid2(), QPoint(10, 10 + 34 * (row - 1))));
    }
    EXPECT_TRUE(Name(PegRow(1)).startsWith(QStringLiteral("černé 0, bílé 0 – ")));
    EXPECT_TRUE(Name(PegRow(2)).startsWith(QStringLiteral("černé 1, bílé 2 – ")));
    EXPECT_EQ(Name(PegRow(3)), QStringLiteral("nehodnoceno"));

    QAccessibleInterface *secret = Reader(DrawGrid3());
    ASSERT_EQ(secret->tableInterface()->columnCount(), 4);
    ASSERT_EQ(secret->tableInterface()->rowCount(), 1);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(Name(secret->tableInterface()->cellAt(0, col)), QStringLiteral("skrytá"));
    }
    PressButton(Button2());
    const std::array<QString, 4> names{QStringLiteral("červená"), QStringLiteral("zelená"),
                                       QStringLiteral("modrá"), QStringLiteral("žlutá")};
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(Name(secret->tableInterface()->cellAt(0, col)),
                  names[static_cast<std::size_t>(col)]);
    }
    EXPECT_EQ(Name(PegRow(2)), QStringLiteral("černé 1, bílé 2"))
        << "a game given up counts no secrets";
    EXPECT_EQ(Reader(DrawGrid1())->text(QAccessible::Description),
              QStringLiteral("hra ukončena; řádka 2: černé 1, bílé 2; tajenka: červená, zelená, "
                             "modrá, žlutá"));
}

TEST_F(ReaderTest, ButtonsArePressedByTheirActionWhileEnabled) {
    QAccessibleInterface *score = Reader(Button1());
    ASSERT_NE(score->actionInterface(), nullptr);
    EXPECT_TRUE(score->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    FillRow(OneBlackTwoWhite);
    score->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(State().CurrentRow, 1) << "the press comes once the reader's call is answered";
    QApplication::processEvents();
    EXPECT_EQ(State().CurrentRow, 2);

    Reader(Button2())->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    EXPECT_TRUE(Flags().GivenUp);
    EXPECT_TRUE(score->state().disabled);
    EXPECT_FALSE(score->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

// ---- The menus ----

// Each item of the menus reads as what it is, as its menu's child: the unique-colours setting
// as a check box, ticked or not; the swap item as one that opens a submenu, collapsed until it
// is open; each item with its shortcut after its access key; the row menu's first line in
// words.
TEST_F(ReaderTest, TheMenuItemsReadAsWhatTheyAre) {
    for (QMenu *menu : {MHra(), MNastav(), MHelp(), PopupMenu1(), Mprohod()}) {
        QAccessibleInterface *shown = Reader(menu);
        ASSERT_EQ(shown->childCount(), menu->actions().size()) << menu->objectName().toStdString();
        for (int k = 0; k < shown->childCount(); ++k) {
            EXPECT_EQ(shown->indexOfChild(shown->child(k)), k) << menu->objectName().toStdString();
            EXPECT_EQ(shown->child(k)->parent(), shown);
        }
    }
    QAccessibleInterface *unique = Reader(MShodaColor());
    ASSERT_NE(unique, nullptr);
    EXPECT_EQ(unique->role(), QAccessible::CheckBox);
    EXPECT_EQ(Name(unique), QStringLiteral("Jedinečné hledané barvy"));
    for (const bool allowRepeats : {false, true}) {
        FormTestAccess::GameOf(*form).SetAllowRepeats(allowRepeats);
        MNastav()->popup(form->mapToGlobal(QPoint(10, 10)));
        EXPECT_TRUE(unique->state().checkable);
        EXPECT_EQ(unique->state().checked, !allowRepeats);
        MNastav()->close();
    }

    QAccessibleInterface *swap = Reader(Mprohod()->menuAction());
    EXPECT_EQ(swap->role(), QAccessible::MenuItem);
    EXPECT_TRUE(swap->state().hasPopup);
    EXPECT_TRUE(swap->state().expandable);
    EXPECT_TRUE(swap->state().collapsed);
    ASSERT_EQ(swap->childCount(), 1);
    EXPECT_EQ(swap->child(0), Reader(Mprohod()));
    EXPECT_EQ(Reader(Mprohod())->parent(), swap);

    struct Keys {
        QAction *item;
        QString binding;
    };
    for (const Keys &keys : {Keys{MNew(), QStringLiteral("Alt+N;;Ctrl+N")},
                             Keys{MUloz(), QStringLiteral("Alt+U;;Ctrl+S")},
                             Keys{MUlozJako(), QStringLiteral("Alt+j")},
                             Keys{MShodaColor(), QStringLiteral("Alt+J")}}) {
        QAccessibleActionInterface *press = Reader(keys.item)->actionInterface();
        ASSERT_NE(press, nullptr);
        ASSERT_FALSE(press->actionNames().isEmpty());
        EXPECT_EQ(press->keyBindingsForAction(press->actionNames().front()),
                  QStringList{keys.binding})
            << keys.item->objectName().toStdString();
    }

    Key(Qt::Key_Right);
    Key(Qt::Key_Menu);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    EXPECT_EQ(Moznaceni()->text(), QStringLiteral("< řad.:1, sl.:2")) << "drawn as ever";
    EXPECT_EQ(Name(Reader(Moznaceni())), QStringLiteral("řádka 1, sloupec 2"));
    PopupMenu1()->close();
}

// ---- The keyboard ----

// Tab's round: the board, the six swatches, the two buttons and back; the pegs and the
// secret, which only a click focuses (for the chord), are never in it.
TEST_F(ReaderTest, TabGoesRoundTheBoardTheSwatchesAndTheButtons) {
    ASSERT_EQ(QApplication::focusWidget(), DrawGrid1()) << "the board has the keyboard at first";
    EXPECT_TRUE(FormTestAccess::GameOf(*form).Running());
    std::vector<QWidget *> order{DrawGrid1()};
    for (TStaticText *swatch : StaticText()) {
        order.push_back(swatch);
    }
    order.push_back(Button1());
    order.push_back(Button2());
    for (std::size_t k = 1; k <= order.size(); ++k) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[k % order.size()]) << k;
    }
    for (std::size_t k = order.size(); k-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[k]) << k;
    }
}

TEST_F(ReaderTest, SpaceAndEnterPressTheFocusedButtonAndSpacePicksTheFocusedSwatch) {
    StaticText()[3]->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    EXPECT_EQ(State().SelectedColour, clBlue);

    FillRow(OneBlackTwoWhite);
    Button1()->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_EQ(QApplication::focusWidget(), DrawGrid1()) << "the board takes the keyboard back";

    // Enter on the focused Ukončení gives up; it does not score.
    FillRow(OneBlackTwoWhite);
    Button2()->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Flags().GivenUp);
    EXPECT_EQ(State().CurrentRow, 2);
}

// The swatches are a group of radio buttons: the arrows go round the six and pick each, and
// stay with them; the other play keys still play.
TEST_F(ReaderTest, TheArrowsGoRoundTheSwatchesAndPickEach) {
    const std::optional<QPoint> mark = DrawGrid1()->AccessibleFocus();
    StaticText()[0]->setFocus(Qt::TabFocusReason);
    struct Step {
        Qt::Key key;
        int to;
    };
    for (const Step &step :
         {Step{Qt::Key_Right, 2}, Step{Qt::Key_Down, 3}, Step{Qt::Key_Left, 2}, Step{Qt::Key_Up, 1},
          Step{Qt::Key_Left, 6}, Step{Qt::Key_Right, 1}, Step{Qt::Key_Up, 6}}) {
        Key(step.key);
        TStaticText *swatch = StaticText()[static_cast<std::size_t>(step.to - 1)];
        EXPECT_EQ(QApplication::focusWidget(), swatch) << step.to;
        EXPECT_EQ(State().SelectedColour, swatch->Color()) << step.to;
        EXPECT_TRUE(Reader(swatch)->state().checked) << step.to;
    }
    EXPECT_EQ(DrawGrid1()->AccessibleFocus(), mark) << "the mark stays where it was";
    EXPECT_EQ(State().Board[1][1], EmptyCell);
    Key(Qt::Key_2);
    EXPECT_EQ(State().Board[1][1], StaticText()[1]->Color());
    EXPECT_EQ(QApplication::focusWidget(), DrawGrid1());
}

TEST_F(ReaderTest, TheBoardReachedWithTabShowsTheMark) {
    EXPECT_EQ(BoardPixel(1, 1, {0, 0}), Face(*DrawGrid1())) << "no mark before a key";
    Button2()->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), DrawGrid1());
    EXPECT_EQ(BoardPixel(1, 1, {0, 0}), QColor(Qt::black)) << "the mark's first dot";
}

// ---- What the reader hears ----

TEST_F(ReaderTest, TheMarkIsTheReadersFocusAndAScoredRowIsHeardAtOnce) {
    ReaderEvents events;
    ASSERT_EQ(QApplication::focusWidget(), DrawGrid1());
    Key(Qt::Key_Right);
    const std::vector<HeardEvent> focus = events.Carrying(QAccessible::Focus, QString());
    ASSERT_EQ(focus.size(), 1u);
    const HeardEvent moved = focus[0];
    EXPECT_EQ(moved.role, QAccessible::Cell);
    EXPECT_EQ((std::pair{moved.row, moved.col}), (std::pair{0, 1}));
    EXPECT_TRUE(BoardCell(1, 2)->state().focused);
    EXPECT_FALSE(BoardCell(1, 1)->state().focused);
    EXPECT_EQ(Reader(DrawGrid1())->focusChild(), BoardCell(1, 2));

    Key(Qt::Key_Home);
    events.heard.clear();
    Key(Qt::Key_1);
    QApplication::processEvents();
    // The mark moved on: its focus tells its column and the colour placed where it was. The
    // cell it left is told changed once the focus has left it, which a reader does not
    // speak; on the last cell, where the mark stays, the cell's focus comes once more, as a
    // cell the reader has not met (a reader speaks neither a second focus of one cell nor a
    // change of its texts).
    const std::vector<HeardEvent> placed = events.Carrying(QAccessible::Focus, QString());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].col, 1);
    EXPECT_EQ(placed[0].name, QStringLiteral("prázdné"));
    EXPECT_EQ(placed[0].description, QStringLiteral("sloupec 2; sloupec 1: červená"));
    const std::vector<HeardEvent> changed =
        events.Carrying(QAccessible::NameChanged, QStringLiteral("červená"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ((std::pair{changed[0].row, changed[0].col}), (std::pair{0, 0}));
    EXPECT_EQ(events.heard.back().type, QAccessible::NameChanged) << "after the focus";
    EXPECT_TRUE(events.Carrying(QAccessible::DescriptionChanged, QString()).empty());
    Type({clBlue, clGreen, clBlack});
    QApplication::processEvents();
    events.heard.clear();
    const QAccessible::Id lastCell = QAccessible::uniqueId(BoardCell(1, 4));
    Type({clWhite});
    QApplication::processEvents();
    EXPECT_TRUE(events.Carrying(QAccessible::DescriptionChanged, QString()).empty());
    const std::vector<HeardEvent> told = events.Carrying(QAccessible::Focus, QString());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ((std::pair{told[0].row, told[0].col}), (std::pair{0, 3}));
    EXPECT_EQ(told[0].name, QStringLiteral("bílá"));
    EXPECT_EQ(told[0].description, QStringLiteral("sloupec 4"));
    EXPECT_NE(QAccessible::uniqueId(BoardCell(1, 4)), lastCell)
        << "told as a cell the reader has not met";
    Type({clBlack});
    events.heard.clear();
    Key(Qt::Key_Return);
    const std::vector<HeardEvent> heard =
        events.Carrying(QAccessible::Focus, QStringLiteral("řádka 1: černé 1, bílé 2"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ((std::pair{heard[0].row, heard[0].col}), (std::pair{1, 0}))
        << "the mark on the new current row";
    EXPECT_EQ(heard[0].description, QStringLiteral("aktuální řádka 2, sloupec 1; řádka 1: ") +
                                        ToolTipAt(*DrawGrid2(), QPoint(10, 10)))
        << "the reader reads the new row's cells itself";
}

TEST_F(ReaderTest, TheFocusFollowsTheBoardBackFromAButtonPressedByItsKey) {
    ReaderEvents events;
    FillRow(OneBlackTwoWhite);
    Button1()->setFocus(Qt::TabFocusReason);
    events.heard.clear();
    Key(Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_FALSE(events.Carrying(QAccessible::Focus, QStringLiteral("černé 1, bílé 2")).empty());
}

TEST_F(ReaderTest, TheTenthRowWithoutAWinEndsTheGameInTheBoardsDescription) {
    ReaderEvents events;
    for (int row = 1; row <= 9; ++row) {
        TypeRow(NoPeg);
        Key(Qt::Key_Return);
    }
    TypeRow(OneBlackTwoWhite);
    events.heard.clear();
    Key(Qt::Key_Return);
    EXPECT_TRUE(prompter.Boxes().empty()) << "no message box";
    const QString over = QStringLiteral("konec hry: tajenka neuhodnuta; řádka 10: černé 1, bílé 2");
    EXPECT_TRUE(Reader(DrawGrid1())->text(QAccessible::Description).startsWith(over));
    const std::vector<HeardEvent> heard = events.Carrying(QAccessible::Focus, over);
    ASSERT_EQ(heard.size(), 1u) << "the reader's focus goes to the board itself";
    EXPECT_EQ(heard[0].role, QAccessible::Table);
    EXPECT_TRUE(events.Carrying(QAccessible::DescriptionChanged, over).empty())
        << "the focus tells it, once";
    EXPECT_FALSE(over.contains(QStringLiteral("tajenka:"))) << "the secret stays covered";
}

TEST_F(ReaderTest, AWinIsHeardBeforeItsMessageBox) {
    ReaderEvents events;
    TypeRow(Secret);
    Key(Qt::Key_Return);
    ASSERT_EQ(prompter.Boxes().size(), 1u);
    // The board's focus tells the result and the uncovered secret, once.
    const QString won = QStringLiteral("konec hry: tajenka uhodnuta; řádka 1: černé 4, bílé 0; "
                                       "tajenka: červená, zelená, modrá, žlutá");
    const std::vector<HeardEvent> heard = events.Carrying(QAccessible::Focus, won);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(events.Carrying(QAccessible::DescriptionChanged, won).empty())
        << "never as a change of the board's description, which a reader on the board speaks";
}

// Once the game is over the reader is on the board itself, whose description is all that
// changes when the player gives up or presses a key that changes nothing: each is told as a
// new focus of the board, once, and never as a change of its description, which a reader
// does not speak.
TEST_F(ReaderTest, GivingUpAndAKeyAfterTheEndAreHeardOnce) {
    ReaderEvents events;
    const auto boardFocus = [&events] {
        std::vector<HeardEvent> heard;
        for (const HeardEvent &event : events.heard) {
            if (event.type == QAccessible::Focus && event.role == QAccessible::Table) {
                heard.push_back(event);
            }
        }
        return heard;
    };
    // What the reader hears of one command: the board once, as a board it has not met.
    const auto toldOnce = [&](const std::function<void()> &command, const QString &description) {
        events.heard.clear();
        const QAccessible::Id before = QAccessible::uniqueId(Reader(DrawGrid1()));
        command();
        QApplication::processEvents();
        const std::vector<HeardEvent> heard = boardFocus();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].description, description);
        EXPECT_NE(QAccessible::uniqueId(Reader(DrawGrid1())), before);
        EXPECT_TRUE(events.Carrying(QAccessible::DescriptionChanged, QString()).empty());
    };
    TypeRow(Secret);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), DrawGrid1());
    const QString won = QStringLiteral("konec hry: tajenka uhodnuta; řádka 1: černé 4, bílé 0; "
                                       "tajenka: červená, zelená, modrá, žlutá");
    // A key that changes nothing tells where the board stands; so does Ukončení after a win,
    // which leaves the board's texts as they were.
    for (const int key : {Qt::Key_Right, Qt::Key_Return, Qt::Key_1}) {
        toldOnce([&] { Key(key); }, won);
    }
    toldOnce([&] { PressButton(Button2()); }, won);
    EXPECT_TRUE(Flags().GivenUp);

    // Ukončení after the tenth row, by the mouse with the board keeping the keyboard, and by
    // its own key: that brings the keyboard back to the board, whose own focus the reader
    // reads once the press is over, and nothing more is told.
    const QString givenUp = QStringLiteral("hra ukončena; řádka 10: černé 0, bílé 0; "
                                           "tajenka: červená, zelená, modrá, žlutá");
    for (const bool byKey : {false, true}) {
        Choose(MNew());
        SetSecret(Secret);
        for (int row = 1; row <= 10; ++row) {
            TypeRow(NoPeg);
            Key(Qt::Key_Return);
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), DrawGrid1());
        if (!byKey) {
            toldOnce([&] { PressButton(Button2()); }, givenUp);
            continue;
        }
        Button2()->setFocus(Qt::TabFocusReason);
        events.heard.clear();
        Key(Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(boardFocus().size(), 1u);
        EXPECT_TRUE(events.Carrying(QAccessible::DescriptionChanged, QString()).empty());
        EXPECT_EQ(Reader(DrawGrid1())->text(QAccessible::Description), givenUp);
    }
}

// A reader may keep what it read of the board itself for a while, whatever the board tells it
// meanwhile. Whenever the board itself is told after its description changed since the reader
// read it, it is told as a board the reader has not met; unchanged, it stays the board it is.
TEST_F(ReaderTest, TheBoardToldWithAChangedDescriptionIsABoardTheReaderHasNotMet) {
    ReaderEvents events;
    const auto boardFocus = [&events] {
        std::vector<HeardEvent> heard;
        for (const HeardEvent &event : events.heard) {
            if (event.type == QAccessible::Focus && event.name == QStringLiteral("deska")) {
                heard.push_back(event);
            }
        }
        return heard;
    };
    const auto readBoard = [this] {
        QAccessibleInterface *board = Reader(DrawGrid1());
        return std::pair{QAccessible::uniqueId(board), board->text(QAccessible::Description)};
    };
    const auto backToBoard = [&] {
        events.heard.clear();
        DrawGrid1()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    ASSERT_EQ(readBoard().second, QString()) << "the board tells nothing while the game runs";
    const QAccessible::Id playing = readBoard().first;
    TypeRow(Secret);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    const QString won = QStringLiteral("konec hry: tajenka uhodnuta; řádka 1: černé 4, bílé 0; "
                                       "tajenka: červená, zelená, modrá, žlutá");
    std::vector<HeardEvent> heard = boardFocus();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].description, won);
    EXPECT_NE(heard[0].id, playing) << "the win is told by a board the reader has not read";

    // Away and back with nothing changed: the same board.
    const QAccessible::Id ended = readBoard().first;
    Button2()->setFocus(Qt::TabFocusReason);
    backToBoard();
    heard = boardFocus();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, ended);

    // The secret covered by its chord while the board lacks the keyboard: the board comes
    // back new, with what it says now.
    DrawGrid3()->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(readBoard().second, won);
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Space, Qt::Key_R, Qt::Key_H}) {
        QTest::keyPress(DrawGrid3(), key,
                        key == Qt::Key_Control ? Qt::NoModifier : Qt::ControlModifier);
    }
    for (const Qt::Key key : {Qt::Key_H, Qt::Key_R, Qt::Key_Space, Qt::Key_Control}) {
        QTest::keyRelease(DrawGrid3(), key, Qt::ControlModifier);
    }
    ASSERT_FALSE(State().SecretShown);
    backToBoard();
    heard = boardFocus();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].id, ended);
    EXPECT_EQ(heard[0].description,
              QStringLiteral("konec hry: tajenka uhodnuta; řádka 1: černé 4, bílé 0"));
}

// Where a save went is heard wherever the reader is: on the board itself once the game is over,
// in place of its description, once; and from a swatch the keyboard comes to the board to tell
// it.
TEST_F(ReaderTest, ASaveIsHeardOnTheBoardItselfAndFromTheSwatches) {
    TypeRow(Secret);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    Reader(DrawGrid1())->text(QAccessible::Description);
    ReaderEvents events;
    const auto toldBoard = [&events](const QString &description) {
        std::vector<HeardEvent> heard;
        for (const HeardEvent &event : events.heard) {
            if (event.type == QAccessible::Focus && event.role == QAccessible::Table &&
                event.description == description) {
                heard.push_back(event);
            }
        }
        return heard;
    };
    const QString saved = QStringLiteral("uloženo: hra.mx");
    prompter.QueueFile(Path(QStringLiteral("hra.mx")));
    Choose(MUloz());
    QApplication::processEvents();
    EXPECT_EQ(toldBoard(saved).size(), 1u);
    EXPECT_EQ(Reader(DrawGrid1())->text(QAccessible::Description), saved);
    events.heard.clear();
    Key(Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_TRUE(toldBoard(saved).empty()) << "told once";
    EXPECT_TRUE(Reader(DrawGrid1())
                    ->text(QAccessible::Description)
                    .startsWith(QStringLiteral("konec hry: tajenka uhodnuta")));

    // Ctrl+S into the same file with a swatch holding the keyboard.
    StaticText()[2]->setFocus(Qt::TabFocusReason);
    events.heard.clear();
    QTest::keyClick(StaticText()[2], Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), DrawGrid1());
    EXPECT_EQ(toldBoard(saved).size(), 1u);
}

// A reader that keeps what it read: each object's description for a while, whatever it is
// told meanwhile (Orca 48 keeps it for up to two seconds), and each name until a change of
// it is told. At each focus on the board it reads the focused object, and landing on a row
// the row's other cells too, each from what it kept where it kept anything; whatever it would
// say that is not so is noted.
class KeepingReader {
public:
    explicit KeepingReader(ReaderEvents &events) {
        events.listener = [this](const HeardEvent &event, QAccessibleInterface *object) {
            Heard(event, object);
        };
    }
    std::vector<std::string> stale;
    int read = 0;

private:
    struct Kept {
        QString name;
        QString description;
    };
    void Heard(const HeardEvent &event, QAccessibleInterface *object) {
        if (object == nullptr) {
            return;
        }
        const QAccessible::Id id = QAccessible::uniqueId(object);
        if (event.type == QAccessible::NameChanged && kept_.count(id) != 0) {
            kept_[id].name = object->text(QAccessible::Name);
        }
        if (event.type != QAccessible::Focus) {
            return;
        }
        std::vector<QAccessibleInterface *> presented{object};
        if (QAccessibleTableCellInterface *cell = object->tableCellInterface()) {
            if (cell->rowIndex() != row_) {
                QAccessibleTableInterface *table = cell->table()->tableInterface();
                for (int col = 0; col < table->columnCount(); ++col) {
                    QAccessibleInterface *other = table->cellAt(cell->rowIndex(), col);
                    // A place with no cell is passed over, as Orca passes it.
                    if (col != cell->columnIndex() && other != nullptr) {
                        presented.push_back(other);
                    }
                }
            }
            row_ = cell->rowIndex();
        } else {
            row_ = -1;
        }
        for (QAccessibleInterface *shown : presented) {
            const Kept now{shown->text(QAccessible::Name), shown->text(QAccessible::Description)};
            ++read;
            auto [at, fresh] = kept_.try_emplace(QAccessible::uniqueId(shown), now);
            if (!fresh &&
                (at->second.name != now.name || at->second.description != now.description)) {
                stale.push_back((at->second.name + QStringLiteral(" / ") + at->second.description +
                                 QStringLiteral(" instead of ") + now.name + QStringLiteral(" / ") +
                                 now.description)
                                    .toStdString());
            }
        }
    }
    std::map<QAccessible::Id, Kept> kept_;
    int row_ = -1;
};

// Every change of a text a reader knows is told to it as a change, and a reader that keeps
// what it read never reads an old text on the board: a copied row, the known secret typed
// over it at once, the win and the board after a box.
TEST_F(ReaderTest, AReaderThatKeepsWhatItReadHearsTheBoardAsItNowIs) {
    ReaderEvents events;
    KeepingReader reader(events);
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(State().CurrentRow, 2);
    // Row 2 as the reader landed on it: four empty cells, read.
    events.heard.clear();
    Key(Qt::Key_Up);
    Key(Qt::Key_Menu);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    PopupMenu1()->close();
    Choose(MOpis());
    QApplication::processEvents();
    EXPECT_EQ(State().Board[2], State().Board[1]);
    // Each cell of row 2 the reader knew is told changed, with its new name.
    std::vector<int> told;
    for (const HeardEvent &event : events.heard) {
        if (event.type == QAccessible::NameChanged && event.row == 1) {
            told.push_back(event.col);
            EXPECT_EQ(event.name,
                      ColourNameText(OneBlackTwoWhite[static_cast<std::size_t>(event.col)]));
        }
    }
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3})) << "the cell the mark lands on is read anew";
    TypeRow(Secret);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(State().Solved);
    // The box's OK, and the board again.
    Button2()->setFocus(Qt::TabFocusReason);
    DrawGrid1()->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_GE(reader.read, 12) << "the reader read the rows it landed on";
    EXPECT_EQ(reader.stale, std::vector<std::string>());
}

// Back on the board from a menu or another window, the reader hears where the mark is, not the
// board's table and the mark's row again: until the reader's next focus on the board the table
// has no name and gives by their places no other cell of that row, which stay its children. A
// row that changed meanwhile is given whole. The board is sent the focus events the toolkit
// sends the focused widget as a menu or a dialog takes the keyboard and gives it back (the
// offscreen window system moves the window's activation about with a menu of its own).
TEST_F(ReaderTest, BackFromAMenuTheBoardTellsWhereTheMarkIsAndTheRowOnlyWhenItChanged) {
    ReaderEvents events;
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_EQ(State().CurrentRow, 2);
    QAccessibleInterface *board = Reader(DrawGrid1());
    QAccessibleTableInterface *table = board->tableInterface();
    const QString name = QStringLiteral("deska");
    const auto rowOffered = [table](int row) {
        int offered = 0;
        for (int col = 0; col < 4; ++col) {
            offered += table->cellAt(row - 1, col) != nullptr ? 1 : 0;
        }
        return offered;
    };
    // The command of a menu item runs as the menu has given the keyboard back.
    const auto awayAndBack = [this](Qt::FocusReason reason, const std::function<void()> &command) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(DrawGrid1(), &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(DrawGrid1(), &in);
        command();
        QApplication::processEvents();
    };
    int col = 2;
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        events.heard.clear();
        awayAndBack(reason, [] {});
        EXPECT_EQ(events
                      .Carrying(QAccessible::Focus,
                                QStringLiteral("aktuální řádka 2, sloupec %1").arg(col))
                      .size(),
                  1u);
        EXPECT_EQ(board->text(QAccessible::Name), QString());
        EXPECT_EQ(rowOffered(2), 1) << "the mark's cell alone";
        ASSERT_NE(table->cellAt(1, col - 1), nullptr);
        EXPECT_EQ(table->cellAt(1, col - 1)->text(QAccessible::Name), QStringLiteral("prázdné"));
        EXPECT_EQ(rowOffered(1), 4);
        EXPECT_EQ(board->childCount(), 40);

        // The next move ends it, and the name the reader read meanwhile is told changed.
        events.heard.clear();
        Key(Qt::Key_Right);
        QApplication::processEvents();
        ++col;
        EXPECT_EQ(board->text(QAccessible::Name), name);
        EXPECT_EQ(rowOffered(2), 4);
        EXPECT_EQ(events.Carrying(QAccessible::NameChanged, name).size(), 1u);
    }

    // Row 1 copied into row 2 by row 1's menu: the new row is given whole, the table still
    // without its name.
    Key(Qt::Key_Up);
    Key(Qt::Key_Menu);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    PopupMenu1()->close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Key(Qt::Key_Down);
    QApplication::processEvents();
    events.heard.clear();
    awayAndBack(Qt::PopupFocusReason, [this] { Choose(MOpis()); });
    ASSERT_EQ(State().Board[2], State().Board[1]);
    EXPECT_EQ(events.Carrying(QAccessible::Focus, QStringLiteral("aktuální řádka 2")).size(), 1u);
    EXPECT_EQ(rowOffered(2), 4);
    EXPECT_EQ(board->text(QAccessible::Name), QString());

    // Into the board by Tab, from a control of the window, it is the board the reader meets.
    Button2()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    DrawGrid1()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(board->text(QAccessible::Name), name);
}

// Without a reader the grids tell nothing: their texts, the count of the possible secrets
// among them, are made only when a reader asks.
TEST_F(ReaderTest, WithoutAReaderNoTextIsMade) {
    int asked = 0;
    for (TDrawGrid *grid : {DrawGrid1(), DrawGrid2(), DrawGrid3()}) {
        TDrawGrid::AccessibleCells counting = grid->Accessible();
        counting.text = [&asked, text = counting.text](int col, int row, QAccessible::Text kind) {
            ++asked;
            return text(col, row, kind);
        };
        grid->SetAccessibleCells(counting);
    }
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    Key(Qt::Key_Right);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    PressButton(Button2());
    QApplication::processEvents();
    EXPECT_EQ(asked, 0);
    // A new game with a reader listening: it hears the board's first cell.
    ReaderEvents events;
    Choose(MNew());
    EXPECT_GT(asked, 0);
}

} // namespace
