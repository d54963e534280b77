#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The family to ask for: the wanted one when the system has it, else its metric twin under
// the twin's own name, else the wanted one for the toolkit to stand in for. Asked for a family
// that it lacks, the toolkit sorts every installed font to find the stand-in, and the first
// window would wait for that once per family.
QString InstalledFamily(const QStringList &installed, const QString &wanted, const QString &twin);

// Arial, or Liberation Sans; Times New Roman, or Liberation Serif. Decided once, from the
// fonts the system has when first asked.
const QString &ArialFamily();
const QString &TimesFamily();

// The windows' fonts are given by character height in pixels, as their layouts are, so they
// keep their size whatever the screen's text scaling says.
inline QFont ArialFont(int pixelHeight, bool bold = false, bool italic = false,
                       bool underline = false) {
    QFont font(ArialFamily());
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
