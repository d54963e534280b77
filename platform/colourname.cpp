#include "colourname.h"

QString ColourNameText(TColor colour) {
    const std::optional<std::string_view> name = ColourName(colour);
    return name ? QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size())) : QString();
}
