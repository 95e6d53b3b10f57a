#pragma once
// Work that leaves the game thread: a few worker threads run it, and its completion comes back to the game thread
// when the frame loop delivers (at the start of a frame). Work submitted to one lane runs one task at a time, in the
// order it was submitted, so a file's lane can read what an earlier task of the lane wrote. Work runs without the
// scene: it must touch no scene object, renderer or preference store; its completion may.
// Without threads (the browser) the same work runs on the game thread as steps: each Deliver runs queued tasks for
// about kStepSeconds (at least one) before it delivers, and the waits run what they wait for at once.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class BackgroundTasks {
public:
    using Work = std::function<void()>;
    using Done = std::function<void()>;

    // 0 threads (and any number in a build without threads): the work runs as steps of Deliver.
    explicit BackgroundTasks(unsigned threads = 2);
    // Finishes every task; completions not delivered by then are dropped.
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // `done` runs on the game thread at a later Deliver, after `work` has run. An empty lane runs beside anything.
    void Submit(Work work, Done done = {}, std::string lane = {});
    // Runs the completions of finished work, in the order the work finished. With `waitForAll`, first waits until
    // every task submitted so far has run, so a fixed-step run sees its results on a frame it can name.
    void Deliver(bool waitForAll);
    // Waits until no task of `lane` is queued or running (its completions stay for Deliver).
    void WaitLane(const std::string& lane);
    // Waits until every task submitted so far has run.
    void WaitIdle();
    // Tasks queued, running, or finished and not yet delivered.
    size_t Pending() const;

    // How long a Deliver without threads spends on queued work.
    static constexpr double kStepSeconds = 0.006;

private:
    struct Task {
        Work work;
        Done done;
        std::string lane;
    };
    void WorkerLoop();
    // The first queued task whose lane is free; the caller holds mutex_.
    bool TakeRunnable(Task& out);
    bool LaneBusy(const std::string& lane) const;
    // Without threads: runs queued tasks (of `lane` only, when given) on this thread, for `budgetSeconds` at most
    // after the first (all of them when negative).
    void RunQueuedHere(const std::string* lane, double budgetSeconds);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: a task was queued or a lane came free
    std::condition_variable finished_;  // waiters: a task has run
    std::deque<Task> queue_;
    std::multiset<std::string> runningLanes_;
    size_t running_ = 0;
    std::vector<Done> completed_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
