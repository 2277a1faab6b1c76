#pragma once
// Qt's bridge to screen readers opens the session bus the first time anything asks whether
// a reader listens, and waits for it on the main thread: at every start, as long as it
// takes to compose the window's whole first frame. Made as soon as the application object
// exists, this opens the bus on a helper thread instead, while the window is being built;
// the bridge then finds it open. Destroyed, it waits for that thread.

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
