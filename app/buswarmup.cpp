#include "app/buswarmup.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include <system_error>

BusWarmUp::BusWarmUp() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    try {
        thread_ = std::thread([] { QDBusConnection::sessionBus(); });
    } catch (const std::system_error &) {
        // No thread to spare: the bridge connects when it needs to, as it would anyway.
    }
}

BusWarmUp::~BusWarmUp() {
    Join();
}

void BusWarmUp::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}
