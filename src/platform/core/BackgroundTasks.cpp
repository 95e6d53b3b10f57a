#include "platform/core/BackgroundTasks.h"

#include <chrono>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"

BackgroundTasks::BackgroundTasks(unsigned threads) {
    // Without threads the work waits in the queue and runs as steps of the game thread's Deliver.
    if (!WorkerThread::kAvailable || threads == 0) return;
    for (unsigned i = 0; i < threads; ++i) workers_.push_back(WorkerThread::Start([this] { WorkerLoop(); }));
}

BackgroundTasks::~BackgroundTasks() {
    RunQueuedHere(nullptr, -1);
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

namespace {
// The task's work; the completion to deliver (a failure's report in place of `done` when the work threw).
BackgroundTasks::Done RunWork(BackgroundTasks::Work& work, BackgroundTasks::Done done) {
    try {
        if (work) work();
    } catch (const std::exception& e) {
        // Reported on the game thread, where the log's order is the frame's.
        std::string what = e.what();
        done = [what] { Log::Error("a background task failed: " + what); };
    }
    return done;
}
}  // namespace

void BackgroundTasks::RunQueuedHere(const std::string* lane, double budgetSeconds) {
    if (!workers_.empty()) return;
    const auto start = std::chrono::steady_clock::now();
    for (bool first = true;; first = false) {
        if (!first && budgetSeconds >= 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds)
            return;
        Task task;
        {
            std::lock_guard lock(mutex_);
            auto it = queue_.begin();
            while (it != queue_.end() && lane && it->lane != *lane) ++it;
            if (it == queue_.end()) return;
            task = std::move(*it);
            queue_.erase(it);
        }
        Done done = RunWork(task.work, std::move(task.done));
        std::lock_guard lock(mutex_);
        if (done) completed_.push_back(std::move(done));
    }
}

void BackgroundTasks::Submit(Work work, Done done, std::string lane) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(work), std::move(done), std::move(lane)});
    }
    wake_.notify_one();
}

bool BackgroundTasks::LaneBusy(const std::string& lane) const { return !lane.empty() && runningLanes_.count(lane) > 0; }

bool BackgroundTasks::TakeRunnable(Task& out) {
    // A queued task of a busy lane also holds back the later tasks of its lane, so the order within a lane holds.
    std::set<std::string> heldBack;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (!it->lane.empty() && (LaneBusy(it->lane) || heldBack.count(it->lane))) {
            heldBack.insert(it->lane);
            continue;
        }
        out = std::move(*it);
        queue_.erase(it);
        return true;
    }
    return false;
}

void BackgroundTasks::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Task task;
        wake_.wait(lock, [&] { return stopping_ || TakeRunnable(task); });
        if (stopping_ && !task.work && !task.done) return;
        ++running_;
        if (!task.lane.empty()) runningLanes_.insert(task.lane);
        lock.unlock();
        Done done = RunWork(task.work, std::move(task.done));
        lock.lock();
        if (!task.lane.empty()) runningLanes_.erase(runningLanes_.find(task.lane));
        --running_;
        if (done) completed_.push_back(std::move(done));
        // The lane is free again: a worker may now take its next task.
        wake_.notify_all();
        finished_.notify_all();
    }
}

void BackgroundTasks::Deliver(bool waitForAll) {
    RunQueuedHere(nullptr, waitForAll ? -1 : kStepSeconds);
    std::vector<Done> ready;
    {
        std::unique_lock lock(mutex_);
        if (waitForAll) finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
        ready.swap(completed_);
    }
    for (auto& done : ready) done();
}

void BackgroundTasks::WaitLane(const std::string& lane) {
    RunQueuedHere(&lane, -1);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] {
        if (LaneBusy(lane)) return false;
        for (auto& t : queue_)
            if (t.lane == lane) return false;
        return true;
    });
}

void BackgroundTasks::WaitIdle() {
    RunQueuedHere(nullptr, -1);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

size_t BackgroundTasks::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + completed_.size();
}
