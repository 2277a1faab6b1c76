#pragma once
// Work that runs off the window's thread, whose answer is handed back to it. The window's
// state stays on its one thread: the job is given copies of what it needs, and what it
// returns runs later on the window's thread, from the event loop.

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

class TBackgroundTask {
public:
    // What runs on the window's thread once the job is over.
    using TThen = std::function<void()>;
    // Runs on a thread of its own; should give up soon once `stop` is requested.
    using TJob = std::function<TThen(std::stop_token stop)>;

    TBackgroundTask();
    // Asks every job still running to stop and waits for them: none outlives its owner.
    ~TBackgroundTask();
    TBackgroundTask(const TBackgroundTask&) = delete;
    TBackgroundTask& operator=(const TBackgroundTask&) = delete;

    // One job counts at a time: starting one cancels the one before. An exception that
    // leaves the job is shown from the window's thread, as one from a handler would be.
    void Start(TJob job);
    // The running job is asked to stop and its answer will be dropped, however near done.
    void Cancel();
    // A job has started whose answer has been neither handed over nor dropped.
    bool Busy() const;

private:
    struct TState;
    struct TRun;
    void Reap();
    std::shared_ptr<TState> FState;
    std::vector<std::unique_ptr<TRun>> FRuns;
};
