#pragma once
// Work that leaves the game thread: a few worker threads run it, and its completion comes back to the game thread
// when the frame loop delivers (at the start of a frame). Work submitted to one lane runs one task at a time, in the
// order it was submitted, so a file's lane can read what an earlier task of the lane wrote. Work runs without the
// scene: it must touch no scene object, renderer or preference store; its completion may.
//
// Without threads (the browser build, or a service made with none) work runs on the game thread in the order it was
// submitted: each delivery runs queued work, plain or in steps, within a small time budget (at least one step), so
// that no frame carries the whole of it; a waiting delivery runs what is due to its end, and the waits run what
// they wait for at once.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class BackgroundTasks {
public:
    using Work = std::function<void()>;
    using Done = std::function<void()>;
    // One bounded part of a task's work; true once the whole work is done.
    using Step = std::function<bool()>;

    // `threads` 0: no worker, everything runs on the game thread as in a build without threads.
    explicit BackgroundTasks(unsigned threads = 2);
    // Finishes every task; completions not delivered by then are dropped.
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // `done` runs on the game thread at a later Deliver, after `work` has run. An empty lane runs beside anything.
    void Submit(Work work, Done done = {}, std::string lane = {});
    // The same for work that can be cut into steps (`step` is called until it returns true). A waiting Deliver
    // (a fixed-step run) hands `done` over at the `dueAfter`-th delivery from now, waiting for the work only
    // then: work that takes a few frames' time never holds a frame of such a run, and the frame its result
    // arrives on is still one the run can name. A Deliver that does not wait hands it over once it is done.
    // Later work of the same lane is due no sooner than this.
    void SubmitSteps(Step step, Done done, std::string lane, unsigned dueAfter);
    // Runs the completions of finished work, in the order the work finished. With `waitForAll`, first waits until
    // every task due by now has run, so a fixed-step run sees its results on a frame it can name, and then a while
    // for work due later (see kLeadFrameMs); the completions of tasks not yet due stay for their delivery.
    // Without `waitForAll` (a window), completions run until kDeliverBudgetMs is spent (at least one runs) and
    // the rest wait for the next delivery: rasters finished together would otherwise all go on textures in one
    // frame.
    void Deliver(bool waitForAll);
    // Waits until no task of `lane` is queued or running (its completions stay for Deliver).
    void WaitLane(const std::string& lane);
    // Waits until every task submitted so far has run.
    void WaitIdle();
    // Tasks queued, running, or finished and not yet delivered.
    size_t Pending() const;
    // Whether work runs on workers (false: on the game thread, at each delivery).
    bool Threaded() const { return !workers_.empty(); }

    // How long a delivery without threads spends on stepped work before the frame goes on.
    static constexpr double kStepBudgetMs = 3.0;
    // A waiting delivery gives work not due yet what is left of this long after the frame before and its own wait
    // for due work, before the frame goes on.
    static constexpr double kLeadFrameMs = 12.0;
    // How long a delivery that does not wait spends on completions.
    static constexpr double kDeliverBudgetMs = 4.0;

private:
    struct Task {
        Step step;
        Done done;
        std::string lane;
        uint64_t due = 0;  // the delivery by which a waiting run must have its completion
    };
    struct Finished {
        Done done;
        uint64_t due = 0;
    };
    void Queue(Task task);
    void WorkerLoop();
    // The first queued task whose lane is free; the caller holds mutex_.
    bool TakeRunnable(Task& out);
    bool LaneBusy(const std::string& lane) const;
    // Whether a task due by delivery `by` is queued or running; the caller holds mutex_.
    bool DueWorkLeft(uint64_t by) const;
    // Without threads: runs the queued tasks in order on this thread. Every task up to the last that `mustFinish`
    // names runs to its end; after that, steps go on only while the budget lasts (`budgeted`).
    void RunInline(const std::function<bool(const Task&)>& mustFinish, bool budgeted);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: a task was queued or a lane came free
    std::condition_variable finished_;  // waiters: a task has run
    std::deque<Task> queue_;
    std::multiset<std::string> runningLanes_;
    std::multiset<uint64_t> runningDue_;
    size_t running_ = 0;
    std::vector<Finished> completed_;
    uint64_t deliveries_ = 0;
    std::map<std::string, uint64_t> laneDue_;  // the latest due of each lane's work still to be handed over
    std::chrono::steady_clock::time_point lastLead_{};  // when the last waiting delivery let its frame go on
    bool stopping_ = false;
    bool inline_ = false;
    std::vector<std::thread> workers_;
};
