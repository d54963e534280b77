#include "engine/colours.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(Colours, PieceSilhouetteHas694PixelsInTheDescribedRows) {
    int covered = 0;
    for (int r = 0; r < PieceSize; ++r) {
        for (int c = 0; c < PieceSize; ++c) {
            covered += PieceCovers(c, r) ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 694);
    // Head, neck, body and foot edges.
    EXPECT_FALSE(PieceCovers(25, 1));
    EXPECT_TRUE(PieceCovers(23, 2));
    EXPECT_FALSE(PieceCovers(22, 2));
    EXPECT_TRUE(PieceCovers(19, 11));
    EXPECT_FALSE(PieceCovers(22, 20));
    EXPECT_TRUE(PieceCovers(14, 43));
    EXPECT_FALSE(PieceCovers(36, 44));
    EXPECT_TRUE(PieceCovers(33, 47));
    EXPECT_FALSE(PieceCovers(25, 48));
}

TEST(Colours, PiecePicturesStandOnSilverExceptTheSilverPiece) {
    for (const ColourEntry &entry : ColourTable) {
        const PiecePixels pixels = PiecePicture(entry.colour);
        const TColor background = entry.colour == clSilver ? clGray : clSilver;
        EXPECT_EQ(pixels[0], background) << entry.name;
        EXPECT_EQ(pixels[31 * PieceSize + 25], entry.colour) << entry.name;
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), entry.colour), 694) << entry.name;
    }
}
