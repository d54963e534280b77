// The class library stand-ins the window is built from.
#include "platform/cursors.h"
#include "platform/drawgrid.h"
#include "platform/errorhandler.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/statictext.h"
#include "platform/windowsystem.h"
#include "resources/pictures/cursorc1.h"
#include "tests/support/readerevents.h"
#include "tests/support/scriptedprompter.h"

#include <QAccessible>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct FullStopCase {
    const char *message;
    const char *shown;
};
void PrintTo(const FullStopCase &c, std::ostream *os) {
    *os << '"' << c.message << '"';
}

class ErrorBoxTextTest : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    ::testing::Values(FullStopCase{"Disk full", "Disk full."},
                      FullStopCase{"Unable to write to /tmp/x/morix.ini",
                                   "Unable to write to /tmp/x/morix.ini."},
                      FullStopCase{"I/O error 32", "I/O error 32."},
                      FullStopCase{"Done.", "Done."},      // "." itself does not sort after "."
                      FullStopCase{"Hotovo!", "Hotovo!"},  // "!" sorts before "."
                      FullStopCase{"a-", "a-"},            // "-" sorts before "."
                      FullStopCase{"a/", "a/."},           // "/" sorts after "."
                      FullStopCase{"uložení", "uložení."}, // a UTF-8 byte sorts after "."
                      FullStopCase{"", ""}));

TEST(RunGuarded, ShowsTheErrorCaptionedWithTheTitleAndGoesOn) {
    ScriptedPrompter prompter;
    bool after = false;
    EXPECT_FALSE(RunGuarded(prompter, [] { throw std::runtime_error("File access denied"); }));
    EXPECT_TRUE(RunGuarded(prompter, [&] { after = true; }));
    EXPECT_TRUE(after);
    ASSERT_EQ(prompter.ErrorBoxes().size(), 1u);
    EXPECT_EQ(prompter.ErrorBoxes()[0].Text, "File access denied.");
}

// The family asked for: the wanted one when installed, else the installed twin, else the
// wanted one for the toolkit to stand in for.
TEST(InstalledFamily, PrefersTheWantedFamilyThenItsTwin) {
    const QString arial = QStringLiteral("Arial");
    const QString twin = QStringLiteral("Liberation Sans");
    const struct {
        QStringList installed;
        QString expected;
    } cases[] = {
        {{QStringLiteral("DejaVu Sans"), arial, twin}, arial},
        {{QStringLiteral("arial")}, arial},
        {{QStringLiteral("DejaVu Sans"), twin}, twin},
        {{QStringLiteral("liberation sans")}, twin},
        {{QStringLiteral("DejaVu Sans")}, arial},
        {{}, arial},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(InstalledFamily(c.installed, arial, twin), c.expected)
            << c.installed.join(',').toStdString();
    }
}

TEST(ScriptedPrompter, AnswersFromItsQueuesAndRecordsInOrder) {
    ScriptedPrompter prompter;
    prompter.QueueAnswer(ModalResult::mrNo);
    prompter.QueueFile(std::nullopt);
    prompter.QueueFile(QStringLiteral("/tmp/a.mx"));
    prompter.MessageBeep(MB_ICONQUESTION);
    EXPECT_EQ(
        prompter.MessageDlg("q", MsgDlgType::mtConfirmation, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}),
        ModalResult::mrNo);
    EXPECT_EQ(prompter.MessageDlg("i", MsgDlgType::mtInformation, {MsgDlgBtn::mbOK}),
              ModalResult::mrOK);
    EXPECT_EQ(prompter.ExecuteOpenDialog({}), std::nullopt);
    EXPECT_EQ(prompter.ExecuteSaveDialog({}), QStringLiteral("/tmp/a.mx"));
    EXPECT_EQ(prompter.Unanswered(), 0);
    EXPECT_TRUE(prompter.AllAnswersUsed());
    using K = ScriptedPrompter::EventKind;
    EXPECT_EQ(prompter.Events(), (std::vector<K>{K::Beep, K::Box, K::Box, K::Dialog, K::Dialog}));
    // A question with nothing queued is counted, so a test cannot miss it.
    prompter.MessageDlg("q", MsgDlgType::mtConfirmation, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo});
    EXPECT_EQ(prompter.Unanswered(), 1);
}

TEST(MsgDlgButtons, KnowsWhichButtonsItHolds) {
    const MsgDlgButtons yesNo{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo};
    EXPECT_TRUE(yesNo.testFlag(MsgDlgBtn::mbYes));
    EXPECT_TRUE(yesNo.testFlag(MsgDlgBtn::mbNo));
    EXPECT_FALSE(yesNo.testFlag(MsgDlgBtn::mbOK));
    EXPECT_FALSE(yesNo == MsgDlgButtons{MsgDlgBtn::mbOK});
}

// A board-like grid: 4 x 10 cells of 32 with 2-pixel lines inside the 2-pixel edge.
struct BoardGrid : ::testing::Test {
    TDrawGrid grid;
    BoardGrid() {
        grid.SetGridSize(4, 10);
        grid.SetCellSize(32, 32);
        grid.SetGridLineWidth(2);
        grid.resize(140, 344);
    }
};

struct CoordCase {
    int x, y, col, row;
};
void PrintTo(const CoordCase &c, std::ostream *os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

class GridMouseCoord : public BoardGrid, public ::testing::WithParamInterface<CoordCase> {};

TEST_P(GridMouseCoord, LinesBelongToTheCellBeforeThem) {
    const CoordCase c = GetParam();
    EXPECT_EQ(grid.MouseCoord(c.x, c.y), QPoint(c.col, c.row));
}

INSTANTIATE_TEST_SUITE_P(Points, GridMouseCoord,
                         ::testing::Values(CoordCase{0, 0, 0, 0}, CoordCase{31, 31, 0, 0},
                                           CoordCase{33, 33, 0, 0}, CoordCase{34, 34, 1, 1},
                                           CoordCase{135, 339, 3, 9}, CoordCase{136, 0, -1, -1},
                                           CoordCase{0, 340, -1, -1}, CoordCase{-1, 5, -1, -1},
                                           CoordCase{5, -2, -1, -1}));

TEST_F(BoardGrid, AsksForEveryCellWithItsRectangle) {
    std::vector<std::pair<QPoint, QRect>> asked;
    QObject::connect(&grid, &TDrawGrid::OnDrawCell,
                     [&](QPainter *, int col, int row, const QRect &r) {
                         asked.emplace_back(QPoint(col, row), r);
                     });
    grid.grab();
    ASSERT_EQ(asked.size(), 40u);
    EXPECT_EQ(asked[5].first, QPoint(1, 1));
    EXPECT_EQ(asked[5].second, QRect(34, 34, 32, 32));
    EXPECT_EQ(asked.back().second, QRect(102, 306, 32, 32));
}

TEST_F(BoardGrid, DrawsCellsInClientCoordinatesAndLinesBetweenThem) {
    QObject::connect(&grid, &TDrawGrid::OnDrawCell, [](QPainter *canvas, int, int, const QRect &r) {
        canvas->fillRect(r, Qt::blue);
    });
    const QImage shot = grid.grab().toImage();
    const QPoint o = grid.ClientOrigin();
    EXPECT_EQ(o, QPoint(2, 2));
    EXPECT_EQ(shot.pixelColor(o + QPoint(0, 0)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(o + QPoint(31, 31)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(o + QPoint(32, 10)), grid.LineColour());
    EXPECT_EQ(shot.pixelColor(o + QPoint(33, 10)), grid.LineColour());
    EXPECT_EQ(shot.pixelColor(o + QPoint(34, 10)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(o + QPoint(10, 339)), grid.LineColour());
}

TEST_F(BoardGrid, LinesAreSilverExceptOnASilverBackground) {
    grid.SetColor(clWhite);
    EXPECT_EQ(grid.LineColour(), QColor(0xC0, 0xC0, 0xC0));
    grid.SetColor(clSilver);
    EXPECT_EQ(grid.LineColour(), QColor(0x80, 0x80, 0x80));
}

TEST_F(BoardGrid, ReportsPressesInClientCoordinatesAndTakesTheFocus) {
    grid.show();
    QSignalSpy spy(&grid, &TDrawGrid::OnMouseDown);
    QTest::mouseClick(&grid, Qt::RightButton, Qt::NoModifier, QPoint(40, 12));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(spy[0][2].toInt(), 38);
    EXPECT_EQ(spy[0][3].toInt(), 10);
    EXPECT_EQ(grid.focusPolicy(), Qt::ClickFocus);
}

// A grid whose cells a screen reader reads, in a window with a button beside it: the reader
// comes into the grid from the button.
class ReaderGrid : public ::testing::Test {
protected:
    QWidget window;
    QPushButton *outside = new QPushButton(QStringLiteral("vedle"), &window);
    TDrawGrid *grid = new TDrawGrid(&window);

    void SetUp() override {
        QAccessible::installFactory(&DrawGridAccessible);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(outside);
        layout->addWidget(grid);
        grid->SetGridSize(4, 10);
        grid->SetCellSize(32, 32);
        grid->SetAccessibleCells({QAccessible::Table, QAccessible::Cell, 4, 10,
                                  [this](int col, int row, QAccessible::Text kind) {
                                      if (kind == QAccessible::Description && col >= 0) {
                                          const QString note =
                                              grid->AccessibleFocusTold(col, row).Note;
                                          return note.isEmpty() ? QStringLiteral("popis") : note;
                                      }
                                      return QStringLiteral("buňka %1, %2").arg(col).arg(row);
                                  }});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        outside->setFocus(Qt::TabFocusReason);
        grid->SetAccessibleFocus(QPoint(1, 2));
    }
    // Only a hang is caught: a reader gets a while to present a cell.
    static constexpr int Limit = 20000;
    static std::vector<HeardEvent> CellFocus(const ReaderEvents &events) {
        std::vector<HeardEvent> focus;
        for (const HeardEvent &event : events.heard) {
            if (event.type == QAccessible::Focus && event.role == QAccessible::Cell) {
                focus.push_back(event);
            }
        }
        return focus;
    }
};

// A reader that presents the cell it is focused on asks the table for its size: it hears the
// cell once.
TEST_F(ReaderGrid, AReaderThatPresentsTheCellHearsItOnce) {
    ReaderEvents events;
    grid->SetAccessibleNote(QStringLiteral("uloženo: hra.mx"));
    grid->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CellFocus(events).empty(); }, Limit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->AccessibleFocusCheckPending(); }, Limit));
    const std::vector<HeardEvent> heard = CellFocus(events);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].description, QStringLiteral("uloženo: hra.mx"));
}

// A reader that came from outside the grid and took the focused cell without presenting it
// (Orca does so for a key it hears late, while its locus is still the window) drops the
// cell's own focus as one it knows: the cell is told again as a new cell, with its note,
// until the reader presents it.
TEST_F(ReaderGrid, AReaderThatTookTheCellWithoutPresentingItIsToldItAgainAsANewCell) {
    ReaderEvents events(ReaderEvents::Reader::Silent);
    grid->SetAccessibleNote(QStringLiteral("uloženo: hra.mx"));
    grid->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CellFocus(events).size() >= 2; }, Limit))
        << "told once only";
    const std::vector<HeardEvent> heard = CellFocus(events);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ((std::pair{heard[1].col, heard[1].row}), (std::pair{1, 2})) << "the same cell";
    EXPECT_NE(heard[1].id, heard[0].id) << "as a cell the reader has not met";
    QAccessibleInterface *told = QAccessible::accessibleInterface(heard[1].id);
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->text(QAccessible::Description), QStringLiteral("uloženo: hra.mx"));
    // The reader presents it now: nothing more is told.
    told->tableCellInterface()->table()->tableInterface()->rowCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid->AccessibleFocusCheckPending(); }, Limit));
    EXPECT_EQ(CellFocus(events).size(), 2u);
}

TEST(TStaticText, ClicksOnALeftReleaseInsideOnly) {
    TStaticText swatch;
    swatch.resize(30, 30);
    swatch.SetColor(clYellow);
    swatch.show();
    QSignalSpy clicks(&swatch, &TStaticText::OnClick);
    QTest::mouseClick(&swatch, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QTest::mouseClick(&swatch, Qt::RightButton, Qt::NoModifier, QPoint(15, 15));
    QTest::mousePress(&swatch, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QTest::mouseRelease(&swatch, Qt::LeftButton, Qt::NoModifier, QPoint(45, 15));
    EXPECT_EQ(clicks.count(), 1);
    const QImage shot = swatch.grab().toImage();
    EXPECT_EQ(shot.pixelColor(15, 15), QColor(0xFF, 0xFF, 0x00));
    EXPECT_NE(shot.pixelColor(0, 0), QColor(0xFF, 0xFF, 0x00)); // the sunken edge
}

TEST(WindowSystem, OnlyWaylandKeepsWindowPlacesToItselfAndGivesWindowsSizes) {
    const WindowSystem ours{.placesKnown = true, .sizesGiven = false};
    const WindowSystem wayland{.placesKnown = false, .sizesGiven = true};
    const std::vector<std::pair<const char *, WindowSystem>> cases{
        {"xcb", ours},
        {"offscreen", ours},
        {"wayland", wayland},
        {"wayland-egl", wayland},
        {"wayland-brcm", wayland},
        {"", ours},
    };
    for (const auto &[name, rules] : cases) {
        EXPECT_EQ(WindowSystemOf(QString::fromLatin1(name)), rules) << name;
    }
    EXPECT_EQ(RunningWindowSystem(), ours); // the tests run on the offscreen platform
}

// A window of one size: fixed by its own least and largest size, or by its layout.
TEST(WindowSystem, AWindowOfOneSizeIsKnownByItsSizesOrByItsLayout) {
    QWidget fixed;
    fixed.setFixedSize(200, 100);
    EXPECT_TRUE(HasOneSize(fixed));
    QWidget laidOut;
    auto *layout = new QVBoxLayout(&laidOut);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    EXPECT_TRUE(HasOneSize(laidOut)) << "before the layout has set any size";
    QWidget sizable;
    sizable.setMinimumSize(100, 100);
    sizable.setMaximumSize(300, 300);
    EXPECT_FALSE(HasOneSize(sizable));
    EXPECT_FALSE(HasOneSize(QWidget()));
}

// Where the window system gives sizes, a window of one size tells it that size as its least
// and largest at every moment but while a call of the toolkit's runs, which may apply a size
// the compositor gave; after it the window is of its one size again, unless it is maximised,
// which keeps any size until it is normal again. Elsewhere nothing changes.
TEST(WindowSystem, AWindowOfOneSizeMayTakeAGivenSizeOnlyWhileTheToolkitApplies) {
    struct Case {
        const char *platform;
        bool fixedLayout; // the size fixed by the layout rather than by the window itself
    };
    for (const Case &c :
         {Case{"wayland", false}, Case{"wayland", true}, Case{"xcb", false}, Case{"xcb", true}}) {
        SCOPED_TRACE(testing::Message() << c.platform << (c.fixedLayout ? " layout" : ""));
        const bool gives = WindowSystemOf(QString::fromLatin1(c.platform)).sizesGiven;
        QObject toolkit;
        OneSizeWindows windows(WindowSystemOf(QString::fromLatin1(c.platform)),
                               [&toolkit](const QObject &receiver, const QEvent &event) {
                                   return &receiver == &toolkit && event.type() == QEvent::MetaCall;
                               });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *content = new QWidget;
        content->setFixedSize(120, 80);
        layout->addWidget(content);
        if (c.fixedLayout) {
            layout->setSizeConstraint(QLayout::SetFixedSize);
        } else {
            window.setFixedSize(200, 100);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        windows.Shown(window);
        const QSize one = window.size();
        EXPECT_EQ(window.minimumSize(), one);
        EXPECT_EQ(window.maximumSize(), one) << "the one size as the least and the largest";
        EXPECT_EQ(layout->sizeConstraint() == QLayout::SetFixedSize, c.fixedLayout && !gives)
            << "a layout that would fix the size again keeps only the least";

        const QEvent queued(QEvent::MetaCall);
        const QEvent other(QEvent::Timer);
        {
            const OneSizeWindows::Call elsewhere(windows, window, queued);
            const OneSizeWindows::Call notQueued(windows, toolkit, other);
            EXPECT_EQ(window.maximumSize(), one) << "a call that is not the toolkit's";
        }
        {
            const OneSizeWindows::Call call(windows, toolkit, queued);
            EXPECT_EQ(window.maximumSize() == one, !gives);
            {
                const OneSizeWindows::Call within(windows, toolkit, queued);
            }
            EXPECT_EQ(window.maximumSize() == one, !gives) << "a call within it ends first";
            window.showMaximized();
            QTest::qWait(20);
        }
        EXPECT_EQ(window.maximumSize() == one, !gives) << "maximised, it keeps any size";
        window.showNormal();
        QTest::qWait(20);
        {
            const OneSizeWindows::Call call(windows, toolkit, queued);
        }
        EXPECT_EQ(window.maximumSize(), one) << "normal again, it is of its one size";
        EXPECT_EQ(window.minimumSize(), one);
    }
    // A window that may change its size, and a child, are left alone.
    OneSizeWindows windows(WindowSystemOf(QStringLiteral("wayland")));
    QWidget sizable;
    sizable.setMaximumSize(300, 300);
    windows.Shown(sizable);
    EXPECT_EQ(sizable.maximumSize(), QSize(300, 300));
    QWidget owner;
    auto *child = new QWidget(&owner);
    child->setFixedSize(10, 10);
    windows.Shown(*child);
    QObject anyone;
    const QEvent queued(QEvent::MetaCall);
    const OneSizeWindows::Call call(windows, anyone, queued);
    EXPECT_EQ(child->maximumSize(), QSize(10, 10));
}

TEST(ScreenCursor, TheCrossBecomesWhatIsInstalled) {
    EXPECT_EQ(ScreenCursor(TCursor::crHandPoint).shape(), Qt::PointingHandCursor);
    SetScreenCursor(TCursor::crCross, CursorC1());
    EXPECT_EQ(ScreenCursor(TCursor::crCross).shape(), Qt::BitmapCursor);
    EXPECT_EQ(ScreenCursor(TCursor::crCross).hotSpot(), QPoint(8, 8));
}

} // namespace

// A label sizes itself to its caption in its font from its corner, whatever changes; one
// switched off keeps the size it was given and clips.
TEST(TLabel, SizesItselfToItsTextFromItsCornerUnlessSwitchedOff) {
    QWidget parent;
    TLabel label(QStringLiteral("Popis"), &parent);
    label.move(88, 50);
    label.setFont(ArialFont(11, false, false, true));
    const auto fits = [&label] {
        return label.width() >= label.fontMetrics().horizontalAdvance(label.text()) &&
               label.height() >= label.fontMetrics().height() && label.pos() == QPoint(88, 50);
    };
    EXPECT_TRUE(fits());
    const int narrow = label.width();
    label.setFont(ArialFont(20, true));
    EXPECT_TRUE(fits()) << "a larger font";
    EXPECT_GT(label.width(), narrow);
    label.SetCaption(QStringLiteral("Autorské právo:"));
    EXPECT_TRUE(fits()) << "a longer caption";
    const int wide = label.width();
    label.SetCaption(QStringLiteral("x"));
    EXPECT_TRUE(fits());
    EXPECT_LT(label.width(), wide) << "a shorter caption narrows it again";

    label.SetAutoSize(false);
    label.resize(26, 14);
    label.SetCaption(QStringLiteral("Autorské právo:"));
    label.setFont(ArialFont(11));
    EXPECT_EQ(label.geometry(), QRect(88, 50, 26, 14));
    label.SetAutoSize(true);
    EXPECT_TRUE(fits()) << "switched on again";
}
