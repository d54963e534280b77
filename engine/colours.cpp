#include "colours.h"

#include <algorithm>

TColor IndexToColour(std::uint16_t index) {
    if (index >= 1 && index <= ColourTable.size()) {
        return ColourTable[index - 1].colour;
    }
    return clBlack;
}

ColourIndex ColourToIndex(TColor colour) {
    const auto row = std::find_if(ColourTable.begin(), ColourTable.end(),
                                  [colour](const ColourEntry &e) { return e.colour == colour; });
    return row == ColourTable.end() ? 1 : static_cast<ColourIndex>(row - ColourTable.begin()) + 1;
}

std::optional<std::string_view> ColourName(TColor colour) {
    const auto row = std::find_if(ColourTable.begin(), ColourTable.end(),
                                  [colour](const ColourEntry &e) { return e.colour == colour; });
    if (row == ColourTable.end()) {
        return std::nullopt;
    }
    return ColourNames[static_cast<std::size_t>(row - ColourTable.begin())];
}

std::optional<std::string> PieceBitmapName(TColor colour) {
    const auto row = std::find_if(ColourTable.begin(), ColourTable.end(),
                                  [colour](const ColourEntry &e) { return e.colour == colour; });
    if (row == ColourTable.end()) {
        return std::nullopt;
    }
    return "B" + std::to_string(row - ColourTable.begin() + 1);
}
