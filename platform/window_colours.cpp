#include "window_colours.h"

#include <QPalette>
#include <QWidget>

QColor ResolveColour(TColor colour, const QWidget &widget) {
    if (IsSystemColour(colour)) {
        const QPalette &palette = widget.palette();
        switch (colour) {
        case clBtnShadow:
            return palette.color(QPalette::Dark);
        case clBtnHighlight:
            return palette.color(QPalette::Light);
        case clWindowText:
            return palette.color(QPalette::WindowText);
        default:
            return palette.color(QPalette::Button);
        }
    }
    const auto rgb = static_cast<std::uint32_t>(colour);
    return {static_cast<int>(rgb & 0xFFu), static_cast<int>((rgb >> 8) & 0xFFu),
            static_cast<int>((rgb >> 16) & 0xFFu)};
}

TColor ToTColor(const QColor &colour) {
    return static_cast<TColor>(static_cast<std::uint32_t>(colour.red()) |
                               (static_cast<std::uint32_t>(colour.green()) << 8) |
                               (static_cast<std::uint32_t>(colour.blue()) << 16));
}
