#include "colours.h"

#include <algorithm>

TColor IndexToColour(std::uint16_t index) {
    if (index >= 1 && index <= ColourTable.size()) {
        return ColourTable[index - 1].colour;
    }
    return clBlack;
}

namespace {

// The table's row of a colour, nothing for a colour outside it.
std::optional<std::size_t> TableRow(TColor colour) {
    const auto row = std::find_if(ColourTable.begin(), ColourTable.end(),
                                  [colour](const ColourEntry &e) { return e.colour == colour; });
    if (row == ColourTable.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row - ColourTable.begin());
}

} // namespace

ColourIndex ColourToIndex(TColor colour) {
    const auto row = TableRow(colour);
    return row ? static_cast<ColourIndex>(*row) + 1 : 1;
}

std::optional<std::string_view> ColourName(TColor colour) {
    const auto row = TableRow(colour);
    if (!row) {
        return std::nullopt;
    }
    return ColourNames[*row];
}

std::optional<std::string> PieceBitmapName(TColor colour) {
    const auto row = TableRow(colour);
    if (!row) {
        return std::nullopt;
    }
    return "B" + std::to_string(*row + 1);
}
