#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A colour as the game stores it: 0x00BBGGRR, red in the low byte.
using TColor = std::int32_t;
// A row of the colour table, 1..16. Palettes store it as a 32-bit signed number.
using ColourIndex = std::int32_t;
// Six palette slots; slot k lives at [k - 1].
using Palette = std::array<ColourIndex, 6>;

inline constexpr TColor EmptyCell = -1;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours: resolved from the widget's palette when drawn.
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010u);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014u);
inline constexpr TColor cl3DDkShadow = static_cast<TColor>(0x80000015u);
inline constexpr TColor cl3DLight = static_cast<TColor>(0x80000016u);
inline constexpr bool IsSystemColour(TColor c) {
    return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0x80000000u;
}

inline constexpr TColor PegBlack = clBlack;
inline constexpr TColor PegWhite = clWhite;

struct ColourEntry {
    std::string_view name; // the class library's constant, e.g. "clMaroon"
    TColor colour;
};

// Row n - 1 holds colour index n.
inline constexpr std::array<ColourEntry, 16> ColourTable{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
}};

// The colours' Czech names, as the tooltips give them; row n - 1 names colour index n.
inline constexpr std::array<std::string_view, 16> ColourNames{
    "černá",       "tmavě červená", "zelená",   "olivová", "tmavě modrá",   "fialová",
    "modrozelená", "šedá",          "stříbrná", "červená", "světle zelená", "žlutá",
    "modrá",       "purpurová",     "azurová",  "bílá",
};
static_assert(ColourNames.size() == ColourTable.size());

inline constexpr Palette DefaultPalette{10, 1, 3, 13, 12, 16};

// 1..16 give the table's colour, anything else black.
TColor IndexToColour(std::uint16_t index);
// A stored palette slot is passed by its low 16 bits.
inline TColor SlotColour(ColourIndex stored) {
    return IndexToColour(static_cast<std::uint16_t>(stored & 0xFFFF));
}
// The table's index of a colour; every colour outside the table gives 1.
ColourIndex ColourToIndex(TColor colour);
// The Czech name of one of the table's colours (UTF-8), nothing for any other value.
std::optional<std::string_view> ColourName(TColor colour);
// "B1".."B16" for the table's colours, nothing for any other value.
std::optional<std::string> PieceBitmapName(TColor colour);
