#include "platform/core/BackgroundTasks.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/WorkerThread.h"

BackgroundTasks::BackgroundTasks(unsigned threads) {
    // Without threads the work runs on the game thread and its completion waits for Deliver as usual.
    inline_ = threads == 0 || !WorkerThread::kAvailable;
    if (inline_) return;
    for (unsigned i = 0; i < threads; ++i) workers_.push_back(WorkerThread::Start([this] { WorkerLoop(); }));
}

BackgroundTasks::~BackgroundTasks() {
    if (inline_) {
        RunInline([](const Task&) { return true; }, false);
        return;
    }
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
// Runs one step of the task's work; sets `done` to the failure's report when the work threw (which ends it).
bool RunStep(BackgroundTasks::Step& step, BackgroundTasks::Done& done) {
    try {
        return !step || step();
    } catch (const std::exception& e) {
        // Reported on the game thread, where the log's order is the frame's.
        std::string what = e.what();
        done = [what] { Log::Error("a background task failed: " + what); };
        return true;
    }
}
}  // namespace

void BackgroundTasks::Submit(Work work, Done done, std::string lane) {
    Step step = [work = std::move(work)] {
        if (work) work();
        return true;
    };
    // Without threads it waits for the next delivery, which runs it within the frame's budget (a fixed-step run's
    // at once), so that a burst of work is spread over frames as it would be spread over workers.
    Queue({std::move(step), std::move(done), std::move(lane), 0});
}

void BackgroundTasks::SubmitSteps(Step step, Done done, std::string lane, unsigned dueAfter) {
    Queue({std::move(step), std::move(done), std::move(lane), dueAfter});
}

void BackgroundTasks::Queue(Task task) {
    {
        std::lock_guard lock(mutex_);
        task.due += deliveries_;
        if (!task.lane.empty()) {
            // Work behind a later-due task of its lane runs after it, so it is due no sooner: a read of a file
            // still being written is handed over with the write, and the frame of the read does not wait for it.
            uint64_t& laneDue = laneDue_[task.lane];
            laneDue = std::max(laneDue, task.due);
            task.due = laneDue;
        }
        queue_.push_back(std::move(task));
    }
    if (!inline_) wake_.notify_one();
}

bool BackgroundTasks::LaneBusy(const std::string& lane) const { return !lane.empty() && runningLanes_.count(lane) > 0; }

bool BackgroundTasks::DueWorkLeft(uint64_t by) const {
    if (!runningDue_.empty() && *runningDue_.begin() <= by) return true;
    for (const Task& t : queue_)
        if (t.due <= by) return true;
    return false;
}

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
        if (stopping_ && !task.step && !task.done) return;
        ++running_;
        if (!task.lane.empty()) runningLanes_.insert(task.lane);
        const auto due = runningDue_.insert(task.due);
        lock.unlock();
        while (!RunStep(task.step, task.done)) {}
        lock.lock();
        if (!task.lane.empty()) runningLanes_.erase(runningLanes_.find(task.lane));
        runningDue_.erase(due);
        --running_;
        if (task.done) completed_.push_back({std::move(task.done), task.due});
        // The lane is free again: a worker may now take its next task.
        wake_.notify_all();
        finished_.notify_all();
    }
}

void BackgroundTasks::RunInline(const std::function<bool(const Task&)>& mustFinish, bool budgeted) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(kStepBudgetMs);
    size_t required = 0;  // the tasks at the front that run to their end
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < queue_.size(); ++i)
            if (mustFinish(queue_[i])) required = i + 1;
    }
    for (;;) {
        if (required == 0 && (!budgeted || std::chrono::steady_clock::now() >= until)) return;
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        bool finished = false;
        while (!finished && (required > 0 || std::chrono::steady_clock::now() < until)) finished = RunStep(task.step, task.done);
        std::lock_guard lock(mutex_);
        --running_;
        if (!finished) {
            // Its next step waits for the next delivery; the order of the queue holds.
            queue_.push_front(std::move(task));
            return;
        }
        if (required > 0) --required;
        if (task.done) completed_.push_back({std::move(task.done), task.due});
    }
}

void BackgroundTasks::Deliver(bool waitForAll) {
    uint64_t now = 0;
    {
        std::lock_guard lock(mutex_);
        now = ++deliveries_;
        std::erase_if(laneDue_, [&](const auto& lane) { return lane.second <= now; });
    }
    if (inline_) RunInline([&](const Task& t) { return waitForAll && t.due <= now; }, true);
    std::vector<Finished> ready;
    {
        std::unique_lock lock(mutex_);
        if (waitForAll && !inline_) {
            finished_.wait(lock, [&] { return !DueWorkLeft(now); });
            // A fixed-step run outpaces the phone it stands for (a frame that draws nothing takes a fraction of a
            // millisecond), so work due some frames on would still be under way when it is due and that frame would
            // wait for all of it: each frame gives such work what a phone's frame would have left it after the
            // frame before (a picture of 200 ms is made over some twenty frames that draw nothing). A frame that
            // took its time already gave the workers that time beside it, and gives nothing more.
            const auto start = std::chrono::steady_clock::now();
            const double before = lastLead_ == std::chrono::steady_clock::time_point{}
                                      ? 0
                                      : std::chrono::duration<double, std::milli>(start - lastLead_).count();
            const double lead = std::clamp(kLeadFrameMs - before, 0.0, kLeadFrameMs);
            if (lead > 0)
                finished_.wait_for(lock, std::chrono::duration<double, std::milli>(lead), [&] { return !DueWorkLeft(UINT64_MAX); });
            lastLead_ = std::chrono::steady_clock::now();
        }
        std::vector<Finished> later;
        for (Finished& f : completed_) {
            if (waitForAll && f.due > now) later.push_back(std::move(f));
            else ready.push_back(std::move(f));
        }
        completed_.swap(later);
    }
    const auto start = std::chrono::steady_clock::now();
    size_t ran = 0;
    for (; ran < ready.size(); ++ran) {
        if (!waitForAll && ran > 0 &&
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >= kDeliverBudgetMs)
            break;
        ready[ran].done();
    }
    if (ran == ready.size()) return;
    // What the budget left goes first at the next delivery, in the order it finished.
    std::lock_guard lock(mutex_);
    completed_.insert(completed_.begin(), std::make_move_iterator(ready.begin() + static_cast<std::ptrdiff_t>(ran)),
                      std::make_move_iterator(ready.end()));
}

void BackgroundTasks::WaitLane(const std::string& lane) {
    if (inline_) return RunInline([&](const Task& t) { return t.lane == lane; }, false);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] {
        if (LaneBusy(lane)) return false;
        for (auto& t : queue_)
            if (t.lane == lane) return false;
        return true;
    });
}

void BackgroundTasks::WaitIdle() {
    if (inline_) return RunInline([](const Task&) { return true; }, false);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

size_t BackgroundTasks::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + completed_.size();
}
