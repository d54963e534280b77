#include "engine/colours.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

TEST(Colours, IndexToColourCoversTheTableAndGivesBlackOutside) {
    EXPECT_EQ(IndexToColour(1), clBlack);
    EXPECT_EQ(IndexToColour(2), clMaroon);
    EXPECT_EQ(IndexToColour(9), clSilver);
    EXPECT_EQ(IndexToColour(16), clWhite);
    for (const std::uint16_t outside : {0, 17, 255, 65535}) {
        EXPECT_EQ(IndexToColour(outside), 0) << outside;
    }
}

TEST(Colours, StoredSlotsAreTakenByTheirLow16Bits) {
    EXPECT_EQ(SlotColour(0x00010002), clMaroon);
    EXPECT_EQ(SlotColour(-1), clBlack); // 0xFFFF is outside the table
}

TEST(Colours, ColourToIndexRoundTripsAndMapsStrangersToBlack) {
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(ColourToIndex(IndexToColour(static_cast<std::uint16_t>(n))), n);
    }
    for (const TColor stranger : {EmptyCell, clBtnFace, clWindowText, 0x123456, 0}) {
        EXPECT_EQ(ColourToIndex(stranger), 1) << stranger;
    }
}

TEST(Colours, PieceBitmapNamesExistOnlyForTableColours) {
    EXPECT_EQ(PieceBitmapName(0), "B1");
    EXPECT_EQ(PieceBitmapName(clWhite), "B16");
    EXPECT_EQ(PieceBitmapName(clRed), "B10");
    EXPECT_FALSE(PieceBitmapName(EmptyCell));
    EXPECT_FALSE(PieceBitmapName(clBtnFace));
    EXPECT_FALSE(PieceBitmapName(0x010203));
}

// The names themselves are checked where the player meets them: the swatches' tooltips and
// what a screen reader says of them.
TEST(Colours, EachTableColourHasANameOfItsOwnAndNothingElseHasOne) {
    std::set<std::string_view> names;
    for (int n = 1; n <= 16; ++n) {
        const std::optional<std::string_view> name =
            ColourName(IndexToColour(static_cast<std::uint16_t>(n)));
        ASSERT_TRUE(name.has_value()) << n;
        EXPECT_FALSE(name->empty()) << n;
        names.insert(*name);
    }
    EXPECT_EQ(names.size(), 16u);
    for (const TColor stranger : {EmptyCell, clBtnFace, 0x204060, 0x01000000}) {
        EXPECT_FALSE(ColourName(stranger)) << stranger;
    }
}
