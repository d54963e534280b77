#include "windowsystem.h"

#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

WindowSystem WindowSystemOf(const QString &platformName) {
    const bool wayland = platformName.startsWith(QLatin1String("wayland"));
    return WindowSystem{.placesKnown = !wayland, .maximiseAsked = !wayland};
}

WindowSystem RunningWindowSystem() {
    return WindowSystemOf(QGuiApplication::platformName());
}

void LetFixedWindowGrow(QWidget &window, const QString &platformName) {
    if (!window.isWindow() || WindowSystemOf(platformName).maximiseAsked) {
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
