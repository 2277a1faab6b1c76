#include "BackgroundTask.h"

#include "Application.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <exception>
#include <thread>

// Read and written on the window's thread only; the jobs reach it through a weak
// pointer that they never lock themselves: the answer they post does, on that thread.
struct TBackgroundTask::TState {
    unsigned long long Generation = 0;
    bool Busy = false;
};

struct TBackgroundTask::TRun {
    std::atomic<bool> Done { false };
    std::jthread Thread; // last: joined before Done goes
};

TBackgroundTask::TBackgroundTask()
    : FState(std::make_shared<TState>())
{
}

TBackgroundTask::~TBackgroundTask()
{
    Cancel();
    // Each jthread asks its job to stop and joins it as it goes.
    FRuns.clear();
}

void TBackgroundTask::Start(TJob job)
{
    Cancel();
    Reap();
    const unsigned long long generation = ++FState->Generation;
    FState->Busy = true;
    std::weak_ptr<TState> state = FState;
    auto run = std::make_unique<TRun>();
    TRun* raw = run.get();
    run->Thread = std::jthread([job = std::move(job), state, generation, raw](std::stop_token stop) {
        TThen then;
        std::exception_ptr failure;
        try {
            then = job(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [state, generation, then = std::move(then), failure] {
                    const std::shared_ptr<TState> s = state.lock();
                    if (!s || s->Generation != generation)
                        return;
                    s->Busy = false;
                    Guarded([&] {
                        if (failure)
                            std::rethrow_exception(failure);
                        if (then)
                            then();
                    });
                },
                Qt::QueuedConnection);
        }
        raw->Done.store(true);
    });
    FRuns.push_back(std::move(run));
}

void TBackgroundTask::Cancel()
{
    ++FState->Generation;
    FState->Busy = false;
    for (const std::unique_ptr<TRun>& run : FRuns)
        run->Thread.request_stop();
}

bool TBackgroundTask::Busy() const
{
    return FState->Busy;
}

void TBackgroundTask::Reap()
{
    std::erase_if(FRuns, [](const std::unique_ptr<TRun>& run) { return run->Done.load(); });
}
