#include "platform/screenplace.h"
#include "tests/support/casename.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <array>
#include <limits>
#include <optional>
#include <ostream>

namespace {

struct CentreCase {
    const char *name;
    QRect area;
    QSize outer;
    QPoint corner;
};
void PrintTo(const CentreCase &c, std::ostream *os) {
    *os << c.name;
}

class Centring : public ::testing::TestWithParam<CentreCase> {};

TEST_P(Centring, PutsTheFramesCentreOnTheAreasToTheNearestPixel) {
    const CentreCase c = GetParam();
    EXPECT_EQ(CentredOn(c.area, c.outer), c.corner);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Centring,
    ::testing::Values(
        // 1280 - 472 leaves 808: 404 on each side (the screen's middle pixel would give 403).
        CentreCase{"EvenRemainder", {0, 0, 1280, 1024}, {472, 452}, {404, 286}},
        // A window manager's frame counts: 478 x 475 leaves 802 and 549.
        CentreCase{"OddRemainderRoundsUp", {0, 0, 1280, 1024}, {478, 475}, {401, 275}},
        CentreCase{"AnAreaAwayFromTheOrigin", {1280, 24, 1024, 744}, {474, 480}, {1555, 156}},
        CentreCase{"LargerThanTheArea", {0, 0, 400, 300}, {472, 452}, {-36, -76}}),
    [](const auto &info) { return std::string(info.param.name); });

struct KeepCase {
    const char *name;
    QRect outer;
    QList<QRect> screens;
    QPoint corner;
};
void PrintTo(const KeepCase &c, std::ostream *os) {
    *os << c.name;
}

class Keeping : public ::testing::TestWithParam<KeepCase> {};

TEST_P(Keeping, MovesAFrameThatNoScreenShowsWholeToTheNearestPlaceThatOneDoes) {
    const KeepCase c = GetParam();
    EXPECT_EQ(KeptOnScreens(c.outer, c.screens), c.corner);
}

const QRect Single{0, 0, 1280, 1024};
// At twice the density the same screen is 640 x 512 of the window's pixels.
const QRect AtScaleTwo{0, 0, 640, 512};
const QList<QRect> TwoSideBySide{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};

// Two screens of one size: a frame across their edge shows as much on each.
const QList<QRect> TwoAlike{{0, 0, 1280, 1024}, {1280, 0, 1280, 1024}};

INSTANTIATE_TEST_SUITE_P(
    Screens, Keeping,
    ::testing::Values(
        KeepCase{"WhollyOnTheScreenStays", {403, 286, 472, 452}, {Single}, {403, 286}},
        KeepCase{"TouchingEveryEdgeStays", {0, 0, 1280, 1024}, {Single}, {0, 0}},
        KeepCase{"StoredAtScaleOneMovesIn", {403, 286, 472, 452}, {AtScaleTwo}, {168, 60}},
        KeepCase{"OffTheLeftAndTopComesBack", {-100, -5, 472, 452}, {Single}, {0, 0}},
        KeepCase{"OnePixelOverTheRightEdge", {809, 10, 472, 452}, {Single}, {808, 10}},
        KeepCase{"ShowsItsTopLeftWhenTooLarge", {50, 50, 700, 600}, {AtScaleTwo}, {0, 0}},
        KeepCase{"AcrossTwoScreensWholeOnNone", {1100, 100, 472, 452}, TwoSideBySide, {1280, 100}},
        KeepCase{"MostlyOnTheFirstOfTwo", {900, 100, 472, 452}, TwoSideBySide, {808, 100}},
        KeepCase{"HalfOnEachGoesToTheFirst", {1044, 100, 472, 452}, TwoAlike, {808, 100}},
        KeepCase{"HalfOnEachTheOtherWayRound",
                 {1044, 100, 472, 452},
                 {TwoAlike[1], TwoAlike[0]},
                 {1280, 100}},
        KeepCase{"WhollyOnTheSecondStays", {2000, 300, 472, 452}, TwoSideBySide, {2000, 300}},
        KeepCase{"ForAScreenThatIsGone", {2000, 300, 472, 452}, {Single}, {404, 286}},
        KeepCase{"FarOffEveryScreen", {-5000, 90000, 472, 452}, TwoSideBySide, {404, 286}},
        KeepCase{"NoScreensAtAll", {-5000, 7, 472, 452}, {}, {-5000, 7}}),
    [](const auto &info) { return std::string(info.param.name); });

struct OrderCase {
    const char *name;
    QList<QRect> areas;
    qsizetype primary;
    QList<QRect> ordered;
};
void PrintTo(const OrderCase &c, std::ostream *os) {
    *os << c.name;
}

class ScreenOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScreenOrder, PutsThePrimaryScreenFirstAndTheOthersAsListed) {
    const OrderCase c = GetParam();
    EXPECT_EQ(PrimaryFirst(c.areas, c.primary), c.ordered);
}

const QRect Left{0, 0, 1280, 1024};
const QRect Middle{1280, 0, 1920, 1080};
const QRect Right{3200, 0, 1024, 768};

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenOrder,
    ::testing::Values(
        OrderCase{"PrimaryListedFirst", {Left, Middle, Right}, 0, {Left, Middle, Right}},
        OrderCase{"PrimaryInTheMiddle", {Left, Middle, Right}, 1, {Middle, Left, Right}},
        OrderCase{"PrimaryListedLast", {Left, Middle, Right}, 2, {Right, Left, Middle}},
        OrderCase{"OneScreen", {Middle}, 0, {Middle}},
        OrderCase{"NoPrimary", {Left, Middle}, -1, {Left, Middle}},
        OrderCase{"NoScreens", {}, -1, {}}),
    CaseName());

// The running application's screens, the primary one first (the offscreen platform has one).
TEST(ScreenAreas, BeginWithThePrimaryScreensWorkArea) {
    const QList<QRect> areas = ScreenAreas();
    ASSERT_FALSE(areas.isEmpty());
    EXPECT_EQ(areas.front(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(areas.size(), QGuiApplication::screens().size());
}

// The offscreen platform given three screens side by side, "A" (Left), "B" (Middle) and
// "C" (Right), as its configuration describes them; its own configuration comes back after.
class ThreeScreens : public ::testing::Test {
protected:
    using Configuration = QJsonObject (*)(QPlatformNativeInterface *);
    using Configure = void (*)(const QJsonObject &, QPlatformNativeInterface *);

    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            GTEST_SKIP() << "only the offscreen platform takes a list of screens";
        }
        native_ = QGuiApplication::platformNativeInterface();
        ASSERT_NE(native_, nullptr);
        const auto configuration =
            reinterpret_cast<Configuration>(native_->nativeResourceForIntegration("configuration"));
        configure_ =
            reinterpret_cast<Configure>(native_->nativeResourceForIntegration("setConfiguration"));
        ASSERT_NE(configuration, nullptr);
        ASSERT_NE(configure_, nullptr);
        original_ = configuration(native_);
        QJsonArray screens;
        const std::array<std::pair<const char *, QRect>, 3> three{
            {{"A", Left}, {"B", Middle}, {"C", Right}}};
        for (const auto &[name, area] : three) {
            screens.append(QJsonObject{{"name", name},
                                       {"x", area.x()},
                                       {"y", area.y()},
                                       {"width", area.width()},
                                       {"height", area.height()}});
        }
        QJsonObject configured = original_;
        configured["screens"] = screens;
        configure_(configured, native_);
        ASSERT_EQ(QGuiApplication::screens().size(), 3);
    }
    void TearDown() override {
        if (configure_ != nullptr) {
            configure_(original_, native_);
        }
    }
    static QScreen *Named(const char *name) {
        for (QScreen *screen : QGuiApplication::screens()) {
            if (screen->name() == QLatin1String(name)) {
                return screen;
            }
        }
        ADD_FAILURE() << "no screen " << name;
        return nullptr;
    }

private:
    QPlatformNativeInterface *native_ = nullptr;
    Configure configure_ = nullptr;
    QJsonObject original_;
};

// Every screen's work area, the primary one's first, whichever of them is the primary.
TEST_F(ThreeScreens, TheRunningApplicationsAreAllTakenThePrimaryOneFirst) {
    for (const char *primary : {"A", "C", "B"}) {
        SCOPED_TRACE(primary);
        QWindowSystemInterface::handlePrimaryScreenChanged(Named(primary)->handle());
        ASSERT_EQ(QGuiApplication::primaryScreen()->name(), QLatin1String(primary));
        QList<QRect> expected{QGuiApplication::primaryScreen()->availableGeometry()};
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen()) {
                expected << screen->availableGeometry();
            }
        }
        EXPECT_EQ(ScreenAreas(), expected);
        EXPECT_EQ(ScreenAreas().size(), 3);
    }
}

// The system may list the primary screen anywhere among the others.
TEST_F(ThreeScreens, ThePrimaryOneComesFirstWhereverItIsListed) {
    struct Case {
        const char *listed;
        const char *primary; // nullptr: none of them
        QList<QRect> ordered;
    };
    for (const Case &c :
         {Case{"ABC", "A", {Left, Middle, Right}}, Case{"ABC", "B", {Middle, Left, Right}},
          Case{"ABC", "C", {Right, Left, Middle}}, Case{"CBA", "A", {Left, Right, Middle}},
          Case{"BC", "A", {Middle, Right}}, Case{"CAB", nullptr, {Right, Left, Middle}}}) {
        SCOPED_TRACE(testing::Message() << c.listed << " " << (c.primary ? c.primary : "none"));
        QList<QScreen *> screens;
        for (const char *name = c.listed; *name != 0; ++name) {
            screens << Named(std::string(1, *name).c_str());
        }
        EXPECT_EQ(ScreenAreas(screens, c.primary ? Named(c.primary) : nullptr), c.ordered);
    }
}

struct PlaceCase {
    const char *name;
    std::optional<QPoint> stored;
    QList<QRect> screens;
    QPoint corner;
};
void PrintTo(const PlaceCase &c, std::ostream *os) {
    *os << c.name;
}

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, CentresWhatNoScreenShowsWithoutLeavingTheIntegers) {
    const PlaceCase c = GetParam();
    EXPECT_EQ(PlacedOnScreens(c.stored, {472, 452}, c.screens), c.corner);
}

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();
const QPoint Centred{404, 286};

INSTANTIATE_TEST_SUITE_P(
    Corners, Placing,
    ::testing::Values(
        PlaceCase{"NothingStored", std::nullopt, {Single}, Centred},
        PlaceCase{"OnTheScreenStays", QPoint(100, 50), {Single}, {100, 50}},
        PlaceCase{"PartlyOffComesBack", QPoint(-100, 900), {Single}, {0, 572}},
        PlaceCase{"LeftAtTheTop", QPoint(Max, 10), {Single}, Centred},
        PlaceCase{"TopAtTheTop", QPoint(10, Max), {Single}, Centred},
        // The last corner whose frame still ends inside the integers, and the first that does not.
        PlaceCase{"TopJustFits", QPoint(10, Max - 451), {Single}, Centred},
        PlaceCase{"TopJustBeyond", QPoint(10, Max - 449), {Single}, Centred},
        PlaceCase{"LeftAtTheBottom", QPoint(Min, 10), {Single}, Centred},
        PlaceCase{"BothOneAboveTheBottom", QPoint(Min + 1, Min + 1), {Single}, Centred},
        PlaceCase{"HugeBothWays", QPoint(-1000000000, 1000000000), TwoSideBySide, Centred},
        PlaceCase{"NoScreensKeepsAFittingCorner", QPoint(Min, 7), {}, {Min, 7}},
        PlaceCase{"NoScreensAndNoRoom", QPoint(Max, 7), {}, {0, 0}},
        PlaceCase{"NoScreensNothingStored", std::nullopt, {}, {0, 0}}),
    CaseName());

struct FitCase {
    const char *name;
    QRect outer;
    QSize least;
    QList<QRect> screens;
    QRect fitted;
};
void PrintTo(const FitCase &c, std::ostream *os) {
    *os << c.name;
}

class Fitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fitting, ShrinksAFrameToTheScreenAboutItsCentreAndKeepsItOnTheScreens) {
    const FitCase c = GetParam();
    EXPECT_EQ(FittedOnScreens(c.outer, c.least, c.screens), c.fitted);
}

// The help window (720 x 520 and its frame) over a main window in the middle of a screen of
// 1280 x 1024 at scale 2.
const QRect HelpOverMain{-42, -17, 726, 550};

INSTANTIATE_TEST_SUITE_P(
    Frames, Fitting,
    ::testing::Values(
        FitCase{
            "FittingStaysAsItIs", {100, 50, 726, 550}, {200, 100}, {Single}, {100, 50, 726, 550}},
        FitCase{"TooLargeTakesTheScreen", HelpOverMain, {200, 100}, {AtScaleTwo}, {0, 0, 640, 512}},
        // 100 pixels narrower, about its centre: 50 off each side.
        FitCase{"TooWideKeepsItsCentre",
                {-50, 100, 740, 300},
                {200, 100},
                {AtScaleTwo},
                {0, 100, 640, 300}},
        FitCase{"TooHighKeepsItsLeft",
                {20, -50, 300, 612},
                {200, 100},
                {AtScaleTwo},
                {20, 0, 300, 512}},
        FitCase{"PartlyOffComesOn",
                {500, 400, 300, 200},
                {300, 200},
                {AtScaleTwo},
                {340, 312, 300, 200}},
        // A window of one size stays as large, its top left in view.
        FitCase{"NoSmallerThanItsLeast",
                {-10, -20, 726, 550},
                {726, 550},
                {AtScaleTwo},
                {0, 0, 726, 550}},
        FitCase{"OnTheScreenThatShowsMostOfIt",
                {1100, 100, 2000, 1200},
                {200, 100},
                TwoSideBySide,
                {1280, 0, 1920, 1080}},
        FitCase{"OffEveryScreenOnTheFirst",
                {5000, 5000, 700, 600},
                {200, 100},
                {AtScaleTwo},
                {0, 0, 640, 512}},
        FitCase{"NoScreensAtAll", {5000, 5000, 700, 600}, {200, 100}, {}, {5000, 5000, 700, 600}}),
    CaseName());

// A window shown on the offscreen platform's one screen: as large as its work area at most,
// and on it, its frame counted in; its contents' least size it keeps.
TEST(FitOnScreens, AWindowLargerThanTheScreenOpensOnItAsLargeAsItWithItsFrame) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame(3, 30, 3, 3);
    QWidget window;
    window.setGeometry(area.left() - 50, area.top() + 40, area.width() + 200, area.height());
    FitOnScreens(window, frame);
    const QRect outer(window.pos(), window.size().grownBy(frame));
    EXPECT_EQ(outer, area);

    QWidget fixed;
    fixed.setFixedSize(area.width() / 2, area.height() / 2);
    fixed.move(area.right() - 10, area.bottom() - 10);
    FitOnScreens(fixed, frame);
    EXPECT_EQ(fixed.size(), QSize(area.width() / 2, area.height() / 2));
    EXPECT_TRUE(area.contains(QRect(fixed.pos(), fixed.size().grownBy(frame))));

    // The toolkit keeps its menus and tooltips on the screen itself.
    QWidget tip(nullptr, Qt::ToolTip);
    tip.setGeometry(area.right() - 10, area.top(), 100, 20);
    FitOnScreens(tip, frame);
    EXPECT_EQ(tip.pos(), QPoint(area.right() - 10, area.top()));
}

} // namespace
