#include "about.h"

TFAbout::TFAbout(QWidget *parent, const QString &versionFile) : TFMAbout(parent, versionFile) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("About Morix"));
}
