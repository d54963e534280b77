#include "resources/pictures/checkmarks.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

// Rows 0..12 of the picture; rows 13..24 are white. "#" black, "~" aqua, "." white.
constexpr std::array<std::string_view, 13> Tick{{
    ".........................",
    "..............#..........",
    ".............##..........",
    "............##~..........",
    "...........##~...........",
    "...~......###~...........",
    "...#~.....##~............",
    "...##~...##~.............",
    "...###~.###~.............",
    "....###~##~..............",
    ".....#####~..............",
    "......###~...............",
    ".......##................",
}};

// Rows 0..12 of the picture; rows 13..24 are white. "#" black, "~" aqua, "." white.
constexpr std::array<std::string_view, 13> Cross{{
    ".........................",
    "..##~.......##...........",
    "..###~.....###...........",
    "...###~...###~...........",
    "....###~.###~............",
    ".....######~.............",
    "......####~..............",
    "......####~..............",
    ".....######~.............",
    "....###~.###~............",
    "...###~...###~...........",
    "..###~.....###...........",
    "..##~.......##...........",
}};

QRgb Expected(const std::array<std::string_view, 13> &rows, int column, int row) {
    if (row >= static_cast<int>(rows.size())) {
        return qRgb(255, 255, 255);
    }
    switch (rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
    case '#':
        return qRgb(0, 0, 0);
    case '~':
        return qRgb(0, 255, 255); // aqua, 0xFFFF00 in the game's blue-green-red order
    default:
        return qRgb(255, 255, 255);
    }
}

struct MarkCase {
    CheckMark mark;
    const std::array<std::string_view, 13> *rows;
    int black, aqua;
};

class CheckMarkPictures : public ::testing::TestWithParam<MarkCase> {};

} // namespace

TEST_P(CheckMarkPictures, EveryPixelMatchesTheRowTable) {
    const QImage picture = CheckMarkPicture(GetParam().mark);
    ASSERT_EQ(picture.size(), QSize(25, 25));
    int black = 0;
    int aqua = 0;
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 25; ++column) {
            const QRgb pixel = picture.pixel(column, row) & 0xFFFFFFu;
            ASSERT_EQ(pixel, Expected(*GetParam().rows, column, row) & 0xFFFFFFu)
                << "column " << column << ", row " << row;
            black += pixel == 0 ? 1 : 0;
            aqua += pixel == 0x00FFFFu ? 1 : 0;
        }
    }
    EXPECT_EQ(black, GetParam().black);
    EXPECT_EQ(aqua, GetParam().aqua);
}

INSTANTIATE_TEST_SUITE_P(Marks, CheckMarkPictures,
                         ::testing::Values(MarkCase{CheckMark::OK, &Tick, 38, 14},
                                           MarkCase{CheckMark::NO, &Cross, 64, 16}),
                         [](const auto &info) {
                             return info.param.mark == CheckMark::OK ? std::string("OK")
                                                                     : std::string("NO");
                         });

TEST(CheckMarkIcon, CheckedStateShowsTheTickAndUncheckedTheCross) {
    const QIcon icon = CheckMarkIcon();
    const QImage on = icon.pixmap(QSize(25, 25), QIcon::Normal, QIcon::On).toImage();
    const QImage off = icon.pixmap(QSize(25, 25), QIcon::Normal, QIcon::Off).toImage();
    EXPECT_EQ(on.convertToFormat(QImage::Format_RGB32), CheckMarkPicture(CheckMark::OK));
    EXPECT_EQ(off.convertToFormat(QImage::Format_RGB32), CheckMarkPicture(CheckMark::NO));
    EXPECT_NE(CheckMarkPicture(CheckMark::OK), CheckMarkPicture(CheckMark::NO));
}
