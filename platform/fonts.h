#pragma once

#include <QFont>

// The windows' fonts are given by character height in pixels, as their layouts are, so they
// keep their size whatever the screen's text scaling says. Arial resolves to its metric twin
// Liberation Sans through fontconfig.
inline QFont ArialFont(int pixelHeight, bool bold = false, bool italic = false,
                       bool underline = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
