#include "windowsystem.h"

#include <QGuiApplication>

bool WindowPlacesKnown(const QString &platformName) {
    return !platformName.startsWith(QLatin1String("wayland"));
}

bool WindowPlacesKnown() {
    return WindowPlacesKnown(QGuiApplication::platformName());
}
