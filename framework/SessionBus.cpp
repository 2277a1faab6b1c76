#include "SessionBus.h"

#include <QDBusConnection>
#include <QGuiApplication>

TEarlySessionBus::TEarlySessionBus()
{
    // Only where Qt has that bridge: elsewhere (the tests' offscreen windows) nothing would
    // have opened the bus, and nothing should.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    FThread = std::thread([] { QDBusConnection::sessionBus(); });
}

TEarlySessionBus::~TEarlySessionBus()
{
    if (FThread.joinable())
        FThread.join();
}
