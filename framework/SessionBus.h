#pragma once
// Qt's bridge to screen readers opens the session bus the first time anything asks whether
// a reader listens, and waits for it on the main thread. Qt asks while showing the window,
// after the window system has made it. Made as soon as the application object exists, this
// opens the bus on a helper thread instead, while the window is built and made; the bridge
// then finds it open. Destroyed, it waits for that thread.

#include <thread>

class TEarlySessionBus {
public:
    TEarlySessionBus();
    ~TEarlySessionBus();
    TEarlySessionBus(const TEarlySessionBus&) = delete;
    TEarlySessionBus& operator=(const TEarlySessionBus&) = delete;

private:
    std::thread FThread;
};
