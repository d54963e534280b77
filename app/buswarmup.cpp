#include "app/buswarmup.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace {

void ConnectSessionBus() {
    QDBusConnection::sessionBus();
}

} // namespace

BusWarmUp::BusWarmUp()
    : StartUpThread(QGuiApplication::platformName() == QLatin1String("xcb") ? ConnectSessionBus
                                                                            : nullptr) {}
