// Everything reached by keys and heard once: the scored rows read with Up and Down and copied
// through their row menu, the keys of the classic desktop, the keyboard coming back to the
// board after every dialog, box, file dialog and the help window, and what a screen reader
// hears of each change.
#include "reader_fixture.h"

#include "app/screenreader.h"
#include "platform/colourname.h"
#include "platform/helpviewer.h"
#include "platform/qtprompter.h"
#include "tests/support/helpmessage.h"
#include "tests/support/readerevents.h"

#include <QAccessible>
#include <QDialog>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

class ReachTest : public ReaderWindowTest {
protected:
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : form.get(), static_cast<Qt::Key>(key),
                        modifiers);
    }
    void Keys(std::initializer_list<int> keys) {
        for (int key : keys) {
            Key(key);
        }
    }
    int SlotOf(TColor colour) {
        for (int slot = 1; slot <= 6; ++slot) {
            if (StaticText()[static_cast<std::size_t>(slot - 1)]->Color() == colour) {
                return slot;
            }
        }
        return 0;
    }
    void TypeRow(Row row) {
        for (TColor colour : row) {
            Key(Qt::Key_0 + SlotOf(colour));
        }
    }
    // The reader's cell on the board as (row, column) from 1; (0, 0) for none.
    std::pair<int, int> ReaderCell() const {
        const std::optional<QPoint> cell = DrawGrid1()->AccessibleFocus();
        return cell ? std::pair{cell->y() + 1, cell->x() + 1} : std::pair{0, 0};
    }
    Row BoardRow(int row) const {
        return {State().Board[row][1], State().Board[row][2], State().Board[row][3],
                State().Board[row][4]};
    }
    // The focus events a reader heard on board cells, as (row, column) from 1 and the
    // description it read with each.
    struct Heard {
        int row;
        int col;
        QString name;
        QString description;
    };
    static std::vector<Heard> CellFocus(const ReaderEvents &events) {
        std::vector<Heard> heard;
        for (const HeardEvent &event : events.heard) {
            if (event.type == QAccessible::Focus && event.role == QAccessible::Cell) {
                heard.push_back({event.row + 1, event.col + 1, event.name, event.description});
            }
        }
        return heard;
    }
    // The events heard while one command runs, the queued ones included.
    std::vector<Heard> HeardFrom(const std::function<void()> &command) {
        ReaderEvents events;
        command();
        QApplication::processEvents();
        return CellFocus(events);
    }
};

// ---- The scored rows by keys ----

TEST_F(ReachTest, UpAndDownMoveTheMarkOverTheScoredRowsAndAColourKeyTakesItBack) {
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    TypeRow(NoPeg);
    Key(Qt::Key_Return);
    ASSERT_EQ(State().CurrentRow, 3);
    Keys({Qt::Key_Right, Qt::Key_Right}); // column 3 of the current row
    const GameState before = State();
    Key(Qt::Key_Up);
    EXPECT_EQ(ReaderCell(), (std::pair{2, 3}));
    Keys({Qt::Key_Up, Qt::Key_Up});
    EXPECT_EQ(ReaderCell(), (std::pair{1, 3})) << "row 1 is the top";
    Key(Qt::Key_End);
    EXPECT_EQ(ReaderCell(), (std::pair{1, 4})) << "Left, Right, Home and End walk that row";
    EXPECT_EQ(State(), before) << "reading changes nothing";
    Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(ReaderCell(), (std::pair{3, 4})) << "the current row is the bottom";
    Keys({Qt::Key_Up, Qt::Key_Home});
    EXPECT_EQ(ReaderCell(), (std::pair{2, 1}));
    // A colour acts on the current row, in the mark's column, and the mark goes with it.
    Key(Qt::Key_5);
    EXPECT_EQ(State().Board[3][1], StaticText()[4]->Color());
    EXPECT_EQ(BoardRow(2), NoPeg);
    EXPECT_EQ(ReaderCell(), (std::pair{3, 2}));
    // Take-back brings the mark to the current row too.
    Keys({Qt::Key_Up, Qt::Key_Up});
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(State().Board[3][1], EmptyCell);
    EXPECT_EQ(ReaderCell(), (std::pair{3, 1}));
}

TEST_F(ReachTest, TheRowMenuOnAnEarlierRowCopiesItIntoTheCurrentRow) {
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    Keys({Qt::Key_Up, Qt::Key_Right, Qt::Key_Menu});
    QMenu *menu = PopupMenu1();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(Moznaceni()->text(), QStringLiteral("< řad.:1, sl.:2"));
    QApplication::processEvents();
    EXPECT_EQ(menu->activeAction(), Moznaceni()) << "the line naming the cell is highlighted";
    EXPECT_TRUE(MOpis()->isVisible());
    EXPECT_FALSE(MNuluj()->isVisible());
    EXPECT_EQ(MenuRow(), 1);
    const QRect cell = DrawGrid1()->CellRect(1, 0);
    EXPECT_EQ(menu->pos(), DrawGrid1()->mapToGlobal(DrawGrid1()->ClientOrigin() + cell.topLeft() +
                                                    QPoint(16, 16)));
    // "opiš řádku" and Enter: the row is copied, heard whole from the current row.
    ReaderEvents events;
    menu->setActiveAction(MOpis());
    QTest::keyClick(menu, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(BoardRow(2), OneBlackTwoWhite);
    EXPECT_EQ(ReaderCell(), (std::pair{2, 2}));
    EXPECT_EQ(QApplication::focusWidget(), DrawGrid1());
    const std::vector<Heard> heard = CellFocus(events);
    ASSERT_EQ(heard.size(), 1u) << "heard once";
    EXPECT_EQ((std::pair{heard[0].row, heard[0].col}), (std::pair{2, 2}));
    EXPECT_EQ(heard[0].description, QStringLiteral("aktuální řádka 2, sloupec 2"))
        << "where the mark is; the row's result was heard when the row began";
    // With Shift+F10 as well; the current row's menu on the current row, as before.
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(MNuluj()->isVisible());
    menu->close();
}

TEST_F(ReachTest, AnEarlierRowReadsItsColoursAndItsResult) {
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    const QString result = ToolTipAt(*DrawGrid2(), QPoint(10, 10));
    ASSERT_TRUE(result.startsWith(QStringLiteral("černé 1, bílé 2"))) << result.toStdString();
    const std::vector<Heard> up = HeardFrom([&] { Keys({Qt::Key_Right, Qt::Key_Up}); });
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[1].name, QStringLiteral("modrá"));
    EXPECT_EQ(up[1].description, QStringLiteral("řádka 1, sloupec 2: ") + result)
        << "a reader landing on the row hears where it is";
    const std::vector<Heard> along = HeardFrom([&] { Key(Qt::Key_Right); });
    ASSERT_EQ(along.size(), 1u);
    EXPECT_EQ(along[0].name, QStringLiteral("zelená"));
    EXPECT_EQ(along[0].description, QStringLiteral("sloupec 3"))
        << "along the row, where the mark is";
}

// ---- The scored rows once the game is over ----

// The ways a game ends, each by keys: a win in row 3, giving up on row 3 with the mark
// reading row 1, and the tenth row scored without a win.
struct Ending {
    const char *what;
    int lastScored;
    QString told; // how the board tells the ending
};

class EndedTest : public ReachTest {
protected:
    static std::vector<Ending> Endings() {
        return {
            {"won", 3,
             QStringLiteral("konec hry: tajenka uhodnuta; řádka 3: černé 4, bílé 0; tajenka: "
                            "červená, zelená, modrá, žlutá")},
            {"given up", 2,
             QStringLiteral("hra ukončena; řádka 2: černé 0, bílé 0; tajenka: červená, zelená, "
                            "modrá, žlutá")},
            {"the tenth row", 10, QStringLiteral("konec hry: tajenka neuhodnuta; řádka 10: ")},
        };
    }
    void End(const Ending &ending) {
        Choose(MNew());
        SetSecret(Secret);
        const std::string what = ending.what;
        for (int row = 1; row < ending.lastScored; ++row) {
            TypeRow(row == 1 ? OneBlackTwoWhite : NoPeg);
            Key(Qt::Key_Return);
        }
        if (what == "won") {
            TypeRow(Secret);
            Key(Qt::Key_Return);
        } else if (what == "given up") {
            TypeRow(NoPeg);
            Key(Qt::Key_Return);
            Keys({Qt::Key_1, Qt::Key_Up, Qt::Key_Up, Qt::Key_Home});
            PressButton(Button2());
        } else {
            TypeRow(NoPeg);
            Key(Qt::Key_Return);
        }
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), DrawGrid1());
        ASSERT_EQ(TheGame().CurrentRowOpen(), false);
    }
    // What a reader that listens throughout hears of one command: the focus events on board
    // cells, and the descriptions told with the board's own focus.
    std::vector<Heard> CellsFrom(const std::function<void()> &command) {
        events_.heard.clear();
        command();
        QApplication::processEvents();
        return CellFocus(events_);
    }
    std::vector<QString> BoardFrom(const std::function<void()> &command) {
        events_.heard.clear();
        command();
        QApplication::processEvents();
        std::vector<QString> heard;
        for (const HeardEvent &event : events_.heard) {
            if (event.type == QAccessible::Focus && event.role == QAccessible::Table) {
                heard.push_back(event.description);
            }
        }
        return heard;
    }
    // What the peg grid tells of board row row.
    QString Result(int row) const {
        return ToolTipAt(*DrawGrid2(), QPoint(10, 34 * (row - 1) + 10));
    }

private:
    ReaderEvents events_;
};

TEST_F(EndedTest, UpAndDownReadTheScoredRowsAndTheBoardTellsTheEnding) {
    for (const Ending &ending : Endings()) {
        SCOPED_TRACE(ending.what);
        End(ending);
        const int last = ending.lastScored;
        EXPECT_EQ(ReaderCell(), (std::pair{0, 0})) << "the reader is on the board itself";
        EXPECT_TRUE(Reader(DrawGrid1())->text(QAccessible::Description).startsWith(ending.told))
            << Reader(DrawGrid1())->text(QAccessible::Description).toStdString();
        const GameState before = State();
        // Up lands on the last scored row, which tells where it is and its result.
        const std::vector<Heard> up = CellsFrom([&] { Key(Qt::Key_Up); });
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ((std::pair{up[0].row, up[0].col}), (std::pair{last, 1}));
        EXPECT_EQ(up[0].name, DrawGrid1()->Accessible().text(0, last - 1, QAccessible::Name));
        EXPECT_EQ(up[0].description,
                  QStringLiteral("řádka %1, sloupec 1: %2").arg(last).arg(Result(last)));
        // Row 1 is the top; End and Left walk the row, each cell heard once.
        for (int k = 0; k < 10; ++k) {
            Key(Qt::Key_Up);
        }
        Key(Qt::Key_End);
        EXPECT_EQ(ReaderCell(), (std::pair{1, 4}));
        const std::vector<Heard> along = CellsFrom([&] { Key(Qt::Key_Left); });
        ASSERT_EQ(along.size(), 1u);
        EXPECT_EQ((std::pair{along[0].row, along[0].col}), (std::pair{1, 3}));
        EXPECT_EQ(along[0].name, QStringLiteral("zelená"));
        EXPECT_EQ(along[0].description, QStringLiteral("sloupec 3"));
        // A colour key or Enter changes nothing and says where the mark is.
        for (const int key : {Qt::Key_2, Qt::Key_Return}) {
            const std::vector<Heard> again = CellsFrom([&] { Key(key); });
            ASSERT_EQ(again.size(), 1u) << key;
            EXPECT_EQ((std::pair{again[0].row, again[0].col}), (std::pair{1, 3})) << key;
        }
        EXPECT_EQ(State().Board, before.Board);
        EXPECT_EQ(State().Pegs, before.Pegs);
        EXPECT_EQ(State().CurrentRow, before.CurrentRow);
        // Down past the last scored row is the board again, which tells the ending once.
        for (int row = 1; row < last; ++row) {
            Key(Qt::Key_Down);
        }
        EXPECT_EQ(ReaderCell(), (std::pair{last, 3}));
        const std::vector<QString> back = BoardFrom([&] { Key(Qt::Key_Down); });
        EXPECT_EQ(ReaderCell(), (std::pair{0, 0}));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_TRUE(back[0].startsWith(ending.told)) << back[0].toStdString();
    }
}

// The row menu's key on a scored row of a finished game opens what a right click on that
// row opens: nothing after a win or giving up; after the tenth row "opiš řádku", which
// copies nothing, and the mark stays on the row it reads.
TEST_F(EndedTest, TheRowMenusKeyOpensWhatARightClickOnTheRowOpens) {
    for (const Ending &ending : Endings()) {
        SCOPED_TRACE(ending.what);
        End(ending);
        const int last = ending.lastScored;
        ClickCell(last, 2, Qt::RightButton);
        const bool byMouse = PopupMenu1()->isVisible();
        PopupMenu1()->close();
        EXPECT_EQ(byMouse, std::string(ending.what) == "the tenth row");
        Keys({Qt::Key_Up, Qt::Key_Right});
        ASSERT_EQ(ReaderCell(), (std::pair{last, 2}));
        const GameState before = State();
        Key(Qt::Key_Menu);
        QMenu *menu = PopupMenu1();
        EXPECT_EQ(menu->isVisible(), byMouse);
        if (!menu->isVisible()) {
            continue;
        }
        EXPECT_EQ(Moznaceni()->text(), QStringLiteral("< řad.:%1, sl.:2").arg(last));
        EXPECT_TRUE(MOpis()->isVisible());
        EXPECT_FALSE(MNuluj()->isVisible());
        const std::vector<Heard> heard = CellsFrom([&] {
            menu->setActiveAction(MOpis());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(State(), before);
        EXPECT_EQ(ReaderCell(), (std::pair{last, 2})) << "the mark stays on the row it reads";
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ((std::pair{heard[0].row, heard[0].col}), (std::pair{last, 2}));
    }
}

// ---- Heard once ----

TEST_F(ReachTest, EveryChangeTheKeysMakeAndEveryKeyThatChangesNothingIsHeardOnce) {
    Keys({Qt::Key_1, Qt::Key_2});
    QApplication::processEvents();
    // Each is heard as the cell the mark is on, by its colour and its column, however alike
    // the cells read.
    struct Case {
        const char *what;
        std::function<void()> keys;
        std::pair<int, int> cell;
        TColor colour;
        std::size_t heard; // focus events in all
    };
    const auto ctrlZ = [this] { QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier); };
    const std::vector<Case> cases{
        {"Home, then Home once more",
         [&] { Keys({Qt::Key_Home, Qt::Key_Home}); },
         {1, 1},
         clRed,
         2},
        {"Left at the start", [&] { Key(Qt::Key_Left); }, {1, 1}, clRed, 1},
        {"End, then a colour on the last cell",
         [&] { Keys({Qt::Key_End, Qt::Key_3}); },
         {1, 4},
         clGreen,
         2},
        {"End at the end", [&] { Key(Qt::Key_End); }, {1, 4}, clGreen, 1},
        {"a take-back under the mark", ctrlZ, {1, 4}, EmptyCell, 1},
        {"Up on the first row", [&] { Key(Qt::Key_Up); }, {1, 4}, EmptyCell, 1},
        {"Down on the current row", [&] { Key(Qt::Key_Down); }, {1, 4}, EmptyCell, 1},
        {"a clear", [&] { Choose(MNuluj()); }, {1, 4}, EmptyCell, 1},
        {"the clear taken back: the mark on the first empty cell", ctrlZ, {1, 3}, EmptyCell, 1},
        {"the colours taken back one by one, and once more with nothing left",
         [&] {
             ctrlZ();
             ctrlZ();
             ctrlZ();
         },
         {1, 1},
         EmptyCell,
         3},
    };
    for (const Case &c : cases) {
        const std::vector<Heard> heard = HeardFrom(c.keys);
        ASSERT_EQ(heard.size(), c.heard) << c.what;
        EXPECT_EQ((std::pair{heard.back().row, heard.back().col}), c.cell) << c.what;
        EXPECT_EQ(heard.back().name,
                  c.colour == EmptyCell ? QStringLiteral("prázdné") : ColourNameText(c.colour))
            << c.what;
        EXPECT_EQ(heard.back().description, QStringLiteral("sloupec %1").arg(c.cell.second))
            << c.what;
    }
    // A swap from the row menu on the current row.
    Keys({Qt::Key_1, Qt::Key_2, Qt::Key_Home});
    const std::vector<Heard> swapped = HeardFrom([&] {
        Key(Qt::Key_Menu);
        PopupMenu1()->close();
        Choose(MPorhodItems()[1]);
    });
    EXPECT_EQ(BoardRow(1), (Row{clBlack, clRed, EmptyCell, EmptyCell}));
    // Back from the menu the reader reads the row's cells itself.
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0].name, QStringLiteral("černá"));
    EXPECT_EQ(swapped[0].description, QStringLiteral("aktuální řádka 1, sloupec 1"));
}

TEST_F(ReachTest, TheBoardTakingTheFocusReadsItsRowOnce) {
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    Key(Qt::Key_4);
    Button2()->setFocus(Qt::TabFocusReason);
    const std::vector<Heard> heard = HeardFrom([&] { Key(Qt::Key_Tab); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ((std::pair{heard[0].row, heard[0].col}), (std::pair{2, 2}));
    // The reader reads the row's cells itself; the description adds where it is, and names
    // no colour a second time nor the row's result, which its landing told.
    EXPECT_EQ(heard[0].description, QStringLiteral("aktuální řádka 2, sloupec 2"));
}

// A reader may ask for a cell's texts long after its focus, when the keys have moved on: the
// cell still tells what its focus told.
TEST_F(ReachTest, AReaderThatAsksLateHearsWhatTheFocusTold) {
    ReaderEvents events;
    TypeRow(OneBlackTwoWhite);
    Key(Qt::Key_Return);
    Key(Qt::Key_3);
    QApplication::processEvents();
    QAccessibleInterface *landed = Reader(DrawGrid1())->tableInterface()->cellAt(1, 0);
    EXPECT_TRUE(landed->text(QAccessible::Description)
                    .startsWith(QStringLiteral("aktuální řádka 2, sloupec 1; řádka 1: černé 1, "
                                               "bílé 2")));
    prompter.QueueFile(Path(QStringLiteral("pozdě.mx")));
    Choose(MUloz());
    QAccessibleInterface *saved = Reader(DrawGrid1())->tableInterface()->cellAt(1, 1);
    Key(Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(saved->text(QAccessible::Description), QStringLiteral("uloženo: pozdě.mx"));
    Key(Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_EQ(Reader(DrawGrid1())->tableInterface()->cellAt(1, 1)->text(QAccessible::Description),
              QStringLiteral("sloupec 2"))
        << "told once";
}

TEST_F(ReachTest, ASaveSaysWhereItSavedWithoutDrawingAnything) {
    Key(Qt::Key_3);
    prompter.QueueFile(Path(QStringLiteral("hra.mx")));
    const QImage drawn = form->grab().toImage();
    const std::vector<Heard> first = HeardFrom([&] { Choose(MUloz()); });
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().description, QStringLiteral("uloženo: hra.mx"));
    EXPECT_EQ(first.back().name, QStringLiteral("prázdné")) << "on the marked cell";
    // Ctrl+S into the named file, and once more with nothing changed.
    Key(Qt::Key_4);
    for (int k = 0; k < 2; ++k) {
        const std::vector<Heard> again =
            HeardFrom([&] { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); });
        ASSERT_EQ(again.size(), 1u) << k;
        EXPECT_EQ(again[0].description, QStringLiteral("uloženo: hra.mx"));
    }
    EXPECT_EQ(ReadFile(QStringLiteral("hra.mx")).size(), 372);
    // The next key is told as ever.
    const std::vector<Heard> next = HeardFrom([&] { Key(Qt::Key_Home); });
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].name, QStringLiteral("zelená"));
    EXPECT_EQ(next[0].description, QStringLiteral("sloupec 1"));
    Key(Qt::Key_3); // as the first grab, for the same marked cell
    Key(Qt::Key_Left);
    EXPECT_EQ(form->grab().toImage().size(), drawn.size());
}

// ---- The keys of the classic desktop ----

TEST_F(ReachTest, F10HighlightsTheMenuBarsFirstTitleAndTheArrowsWalkTheBar) {
    QMenuBar *bar = form->menuBar();
    Key(Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), MHra()->menuAction()) << "the first title highlighted";
    EXPECT_TRUE(bar->hasFocus());
    EXPECT_FALSE(MHra()->isVisible());
    QTest::keyClick(bar, Qt::Key_Down);
    ASSERT_TRUE(MHra()->isVisible());
    EXPECT_EQ(MHra()->activeAction(), MNew()) << "Down opens it on its first item";
    // The arrows walk the bar's titles, each menu opening with no item highlighted, so that
    // a reader hears the title; Down goes into the menu. Every title is named without its
    // access letter's mark.
    QTest::keyClick(MHra(), Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), MNastav()->menuAction());
    EXPECT_TRUE(MNastav()->isVisible());
    EXPECT_FALSE(MHra()->isVisible());
    EXPECT_EQ(MNastav()->activeAction(), nullptr);
    QTest::keyClick(MNastav(), Qt::Key_Left);
    QTest::keyClick(MHra(), Qt::Key_Left);
    EXPECT_EQ(bar->activeAction(), MHelp()->menuAction()) << "round the bar";
    QTest::keyClick(MHelp(), Qt::Key_Down);
    EXPECT_EQ(MHelp()->activeAction(), MHelpObsah());
    EXPECT_EQ(State().Board[1][1], EmptyCell);
    EXPECT_EQ(Reader(MNastav())->text(QAccessible::Name), QStringLiteral("Nastavení"));
    EXPECT_EQ(Reader(MHra())->text(QAccessible::Name), QStringLiteral("Hra"));
    EXPECT_EQ(Reader(MHelp())->text(QAccessible::Name), QStringLiteral("Nápověda"));
    EXPECT_EQ(MNastav()->title(), QStringLiteral("&Nastavení")) << "the titles drawn stay";
    MHelp()->close();
}

// A second F10 leaves the bar as Esc does, from the highlighted title or from an open menu,
// and the keyboard is back on the board each time, however often F10 was pressed before.
TEST_F(ReachTest, F10AgainLeavesTheMenuBarAndTheBoardHasTheKeyboardBack) {
    QMenuBar *bar = form->menuBar();
    const auto leftTheBar = [&](const char *how) {
        EXPECT_EQ(bar->activeAction(), nullptr) << how;
        EXPECT_FALSE(MHra()->isVisible()) << how;
        EXPECT_TRUE(DrawGrid1()->hasFocus()) << how;
    };
    ASSERT_TRUE(DrawGrid1()->hasFocus());
    Key(Qt::Key_F10);
    ASSERT_TRUE(bar->hasFocus());
    Key(Qt::Key_F10);
    leftTheBar("F10 on the title");
    Key(Qt::Key_F10);
    QTest::keyClick(bar, Qt::Key_Down);
    ASSERT_TRUE(MHra()->isVisible());
    QTest::keyClick(MHra(), Qt::Key_F10);
    leftTheBar("F10 in the open menu");
    Keys({Qt::Key_F10, Qt::Key_F10, Qt::Key_F10});
    ASSERT_TRUE(bar->hasFocus());
    Key(Qt::Key_Escape);
    leftTheBar("Esc after F10 three times");
    // The board takes its keys again.
    Key(Qt::Key_1);
    EXPECT_EQ(State().Board[1][1], StaticText()[0]->Color());
}

// While the row menu is open the window stays the active one, and the window system's focus
// leaving it for the menu is not told to a reader as a new activation of the window (which a
// reader on the menu's item speaks as the window's title); the focus coming back is.
TEST_F(ReachTest, TheRowMenuOpenedByKeyIsNotFollowedByTheWindowsActivation) {
    // Without a reader nothing is made for it.
    const qsizetype made = PopupMenu1()->children().size();
    Key(Qt::Key_Menu);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    EXPECT_EQ(PopupMenu1()->children().size(), made);
    PopupMenu1()->close();
    const ReaderEvents events;
    const auto windowTold = [&events] {
        return std::count_if(events.heard.begin(), events.heard.end(), [](const HeardEvent &e) {
            return e.type == QAccessible::StateChanged && e.role == QAccessible::Window;
        });
    };
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QWindow *window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    Key(Qt::Key_Menu);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    const auto toldBefore = windowTold();
    QCoreApplication::sendEvent(window, &out);
    EXPECT_EQ(windowTold(), toldBefore) << "the focus out to the menu";
    PopupMenu1()->close();
    QCoreApplication::sendEvent(window, &in);
    EXPECT_EQ(windowTold(), toldBefore + 1) << "the focus back";
    // Without the menu the window's focus out is told as ever.
    QCoreApplication::sendEvent(window, &out);
    EXPECT_EQ(windowTold(), toldBefore + 2);
}

// Esc in the row menu's "prohoď za .." closes that submenu alone, and the reader hears the
// item it is back on.
TEST_F(ReachTest, EscInTheSwapSubmenuTellsTheRowMenusItemAgain) {
    ReaderEvents events;
    Key(Qt::Key_Menu);
    ASSERT_TRUE(PopupMenu1()->isVisible());
    QAction *swap = Find<QAction>(QStringLiteral("MprohodItem"));
    PopupMenu1()->setActiveAction(swap);
    QTest::keyClick(PopupMenu1(), Qt::Key_Right);
    QMenu *submenu = swap->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000));
    events.heard.clear();
    QTest::keyClick(submenu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(submenu->isVisible());
    ASSERT_TRUE(PopupMenu1()->isVisible());
    const std::vector<HeardEvent> told =
        events.Carrying(QAccessible::Focus, QStringLiteral("prohoď"));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].role, QAccessible::MenuItem);
    // Chosen from the submenu, the whole menu closes and nothing more is told of it.
    PopupMenu1()->setActiveAction(swap);
    QTest::keyClick(PopupMenu1(), Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return submenu->isVisible(); }, 2000));
    events.heard.clear();
    submenu->actions().at(1)->trigger();
    submenu->hide();
    PopupMenu1()->hide();
    QApplication::processEvents();
    EXPECT_TRUE(events.Carrying(QAccessible::Focus, QStringLiteral("prohoď")).empty());
}

TEST_F(ReachTest, F1OpensTheHelpsContents) {
    Key(Qt::Key_F1);
    auto *viewer = form->findChild<HelpViewer *>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->CurrentTopic().isEmpty()) << "the contents, as Obsah shows them";
    EXPECT_TRUE(MHelpObsah()->shortcut().isEmpty()) << "the menu shows no key of its own";
    viewer->close();
}

// The help as the program shows it, heard through what the reader gets of the focused text:
// its lines without the toolkit's marks, and the command table row by row.
TEST_F(ReachTest, TheHelpTabbedIntoReadsLineByLineAndTheTableRowByRow) {
    struct HelpFileBack {
        std::string saved = ApplicationHelpFile();
        ~HelpFileBack() { SetApplicationHelpFile(saved); }
    } back;
    // The build puts the help document beside the test programs, as beside the game.
    SetApplicationHelpFile(
        (QCoreApplication::applicationDirPath() + QStringLiteral("/morix.hlp")).toStdString());
    const ReaderEvents events;
    Choose(MHelpObsah());
    auto *viewer = form->findChild<HelpViewer *>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(HelpMessage(*viewer).isEmpty()) << HelpMessage(*viewer).toStdString();
    // A separate window, which the offscreen platform may deactivate once after it opens.
    viewer->activateWindow();
    QTRY_VERIFY(viewer->isActiveWindow());
    auto *topics = viewer->findChild<QWidget *>(QStringLiteral("HelpContents"));
    auto *help = viewer->findChild<QWidget *>(QStringLiteral("HelpText"));
    ASSERT_NE(topics, nullptr);
    ASSERT_NE(help, nullptr);
    topics->setFocus();
    QTest::keyClick(topics, Qt::Key_Tab);
    ASSERT_TRUE(help->hasFocus());

    QAccessibleTextInterface *text = Reader(help)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(Reader(help)->text(QAccessible::Value).isEmpty()) << "never one whole value";
    const QString all = text->text(0, text->characterCount());
    for (const char16_t mark : {u'\uFDD0', u'\uFDD1', u'\u2029'}) {
        EXPECT_FALSE(all.contains(QChar(mark))) << std::hex << int(mark);
    }
    int start = 0;
    int end = 0;
    const auto lineAtCaret = [&] {
        return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
            .trimmed()
            .toStdString();
    };
    EXPECT_EQ(lineAtCaret(), "Obsah");
    // Down to the table's last rows, then Up one row at a time.
    for (int keys = 0; keys < 2000 && !lineAtCaret().starts_with("okno, "); ++keys) {
        QTest::keyClick(help, Qt::Key_Down);
    }
    EXPECT_EQ(lineAtCaret(), "okno, Tab, Shift+Tab, přechod mezi deskou, paletou a tlačítky");
    QTest::keyClick(help, Qt::Key_Up);
    EXPECT_EQ(lineAtCaret(), "deska, Ctrl+Z, vrácení poslední změny hrané řádky");
    viewer->close();
}

// ---- The keyboard back on the board ----

// The boxes and file dialogs as the player meets them, closed by a key as soon as they open.
class FocusBackTest : public ReachTest {
protected:
    QtPrompter real;
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<TForm1>(real, QStringList{});
        real.SetOwner(form.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        SetSecret(Secret);
    }
    void TearDown() override {
        real.SetOwner(nullptr);
        ReachTest::TearDown();
    }
    // Runs command; each modal window it opens is handed to close once it shows, and the
    // parent it had is kept.
    void WhileOpen(const std::function<void()> &command,
                   const std::function<void(QWidget &)> &close) {
        parents.clear();
        QTimer watch;
        QPointer<QWidget> handled;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == handled || !modal->isVisible()) {
                return;
            }
            handled = modal;
            parents.push_back(modal->parentWidget());
            close(*modal);
        });
        watch.start();
        command();
        watch.stop();
        QApplication::processEvents();
    }
    std::vector<QWidget *> parents;

    void ExpectBoardBack(const char *what) {
        QApplication::processEvents();
        EXPECT_TRUE(form->isActiveWindow()) << what;
        EXPECT_EQ(QApplication::focusWidget(), DrawGrid1()) << what;
        for (QWidget *parent : parents) {
            EXPECT_EQ(parent, form.get()) << what << ": the window owns what it shows";
        }
    }
    static void Escape(QWidget &modal) { QTest::keyClick(&modal, Qt::Key_Escape); }
};

TEST_F(FocusBackTest, EveryBoxAndFileDialogGivesTheBoardTheKeyboardBack) {
    Keys({Qt::Key_1, Qt::Key_Right});
    Button1()->setFocus(Qt::TabFocusReason);
    // The incomplete row's box.
    WhileOpen([&] { Key(Qt::Key_Return, Qt::NoModifier); }, Escape);
    // Button1 had the keyboard; the play key took it to the board, where it comes back.
    ASSERT_EQ(parents.size(), 1u);
    ExpectBoardBack("the box about the incomplete row");
    EXPECT_EQ(ReaderCell(), (std::pair{1, 3})) << "the mark where it was";

    // Ulož jako, cancelled.
    WhileOpen([&] { Choose(MUlozJako()); }, Escape);
    ASSERT_EQ(parents.size(), 1u);
    ExpectBoardBack("the save dialog");

    // Otevři: the two questions, then the open dialog, each closed with Escape.
    WhileOpen([&] { QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier); },
              [](QWidget &modal) {
                  if (auto *box = qobject_cast<QMessageBox *>(&modal)) {
                      // Yes, then No: the open dialog follows.
                      QTest::keyClick(box, box->text().contains(QStringLiteral("přerušit"))
                                               ? Qt::Key_Y
                                               : Qt::Key_N);
                      return;
                  }
                  QTest::keyClick(&modal, Qt::Key_Escape);
              });
    EXPECT_EQ(parents.size(), 3u);
    ExpectBoardBack("the questions and the open dialog");
    EXPECT_EQ(State().Board[1][1], StaticText()[0]->Color()) << "the game stays";
}

TEST_F(FocusBackTest, ThePaletteDialogTheAboutBoxAndTheHelpGiveTheBoardTheKeyboardBack) {
    Key(Qt::Key_2);
    WhileOpen([&] { Choose(MPaleta()); }, Escape);
    ExpectBoardBack("the palette dialog");
    WhileOpen([&] { Choose(MAbout()); }, Escape);
    ExpectBoardBack("the about box");
    EXPECT_EQ(ReaderCell(), (std::pair{1, 2}));

    Key(Qt::Key_F1);
    auto *viewer = form->findChild<HelpViewer *>();
    ASSERT_NE(viewer, nullptr);
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
    // A separate window, which the offscreen platform deactivates once more after the
    // window asked to be active again; a window manager gives the keyboard to the window.
    QTRY_VERIFY(form->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), DrawGrid1()) << "the help window";
}

TEST_F(FocusBackTest, TheReaderHearsTheBoardOnceWhenTheKeyboardComesBack) {
    Key(Qt::Key_2);
    QApplication::processEvents();
    ReaderEvents events;
    WhileOpen([&] { Choose(MAbout()); }, Escape);
    QApplication::processEvents();
    const std::vector<Heard> heard = CellFocus(events);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ((std::pair{heard[0].row, heard[0].col}), (std::pair{1, 2}));
    EXPECT_TRUE(heard[0].description.startsWith(QStringLiteral("aktuální řádka 1")));
}

} // namespace
