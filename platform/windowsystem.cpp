#include "windowsystem.h"

#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

bool WindowPlacesKnown(const QString &platformName) {
    return !platformName.startsWith(QLatin1String("wayland"));
}

bool WindowPlacesKnown() {
    return WindowPlacesKnown(QGuiApplication::platformName());
}

void LetFixedWindowGrow(QWidget &window, const QString &platformName) {
    if (!window.isWindow() || WindowPlacesKnown(platformName)) {
        return;
    }
    // A layout that fixes the size would fix it again each time it is laid out.
    if (QLayout *layout = window.layout();
        layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    }
    if (window.minimumSize() == window.maximumSize()) {
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void LetFixedWindowGrow(QWidget &window) {
    LetFixedWindowGrow(window, QGuiApplication::platformName());
}
