#include "platform/fonts.h"

#include <QFontDatabase>

QString InstalledFamily(const QStringList &installed, const QString &wanted, const QString &twin) {
    if (installed.contains(wanted, Qt::CaseInsensitive) ||
        !installed.contains(twin, Qt::CaseInsensitive)) {
        return wanted;
    }
    return twin;
}

const QString &ArialFamily() {
    static const QString family = InstalledFamily(
        QFontDatabase::families(), QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    return family;
}

const QString &TimesFamily() {
    static const QString family =
        InstalledFamily(QFontDatabase::families(), QStringLiteral("Times New Roman"),
                        QStringLiteral("Liberation Serif"));
    return family;
}
