#include "util/screenplace.h"

#include <gtest/gtest.h>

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
        KeepCase{"WhollyOnTheSecondStays", {2000, 300, 472, 452}, TwoSideBySide, {2000, 300}},
        KeepCase{"ForAScreenThatIsGone", {2000, 300, 472, 452}, {Single}, {404, 286}},
        KeepCase{"FarOffEveryScreen", {-5000, 90000, 472, 452}, TwoSideBySide, {404, 286}},
        KeepCase{"NoScreensAtAll", {-5000, 7, 472, 452}, {}, {-5000, 7}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
