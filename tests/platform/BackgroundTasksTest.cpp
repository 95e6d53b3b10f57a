// Work off the game thread: the order within a lane, completions only where the game thread delivers them, and
// nothing left unfinished when the service goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Log.h"

namespace {

using namespace std::chrono_literals;

TEST(BackgroundTasksTest, ALaneRunsItsTasksOneAtATimeInOrderWhileOtherLanesGoOn) {
    BackgroundTasks tasks(4);
    std::atomic<int> insideA{0}, overlaps{0};
    std::vector<int> orderA;  // only ever touched by one task of lane A at a time
    std::atomic<bool> bDone{false};
    for (int i = 0; i < 20; ++i)
        tasks.Submit(
            [&, i] {
                if (insideA.fetch_add(1) != 0) ++overlaps;
                std::this_thread::sleep_for(1ms);
                orderA.push_back(i);
                insideA.fetch_sub(1);
            },
            {}, "A");
    // A task of another lane is not held up behind lane A's queue.
    tasks.Submit([&] { bDone = true; }, {}, "B");
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!bDone && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(100us);
    EXPECT_TRUE(bDone);
    tasks.WaitLane("A");
    EXPECT_EQ(overlaps.load(), 0);
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(orderA, expected);
}

TEST(BackgroundTasksTest, CompletionsRunOnlyOnTheThreadThatDeliversThemAfterTheirWork) {
    BackgroundTasks tasks(2);
    const auto game = std::this_thread::get_id();
    std::vector<std::string> seen;
    auto worked = std::make_shared<std::atomic<bool>>(false);
    tasks.Submit([worked] { *worked = true; },
                 [&, worked] {
                     EXPECT_EQ(std::this_thread::get_id(), game);
                     seen.push_back(*worked ? "after its work" : "before its work");
                 });
    tasks.Submit([] { throw std::runtime_error("disk on fire"); }, [&] { seen.push_back("never: the work failed"); });
    std::vector<std::string> errors;
    {
        LogCapture log;
        tasks.WaitIdle();
        EXPECT_TRUE(seen.empty());  // nothing happens on the game thread until it delivers
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(tasks.Pending(), 2u);
        tasks.Deliver(false);
        errors = log.Errors();
    }
    EXPECT_EQ(seen, std::vector<std::string>{"after its work"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("disk on fire"), std::string::npos) << errors[0];
    EXPECT_EQ(tasks.Pending(), 0u);

    // Waiting delivers what was submitted, however slow the work.
    tasks.Submit([] { std::this_thread::sleep_for(20ms); }, [&] { seen.push_back("slow"); });
    tasks.Deliver(true);
    EXPECT_EQ(seen.back(), "slow");
}

TEST(BackgroundTasksTest, AWindowsDeliveryStopsAtItsBudgetAndHandsTheRestOverNextInOrder) {
    BackgroundTasks tasks(2);
    std::vector<int> seen;
    // Each completion outlasts the budget on its own (a large picture going on a texture).
    const auto slow = std::chrono::duration<double, std::milli>(BackgroundTasks::kDeliverBudgetMs + 1);
    for (int i = 0; i < 3; ++i)
        tasks.Submit([] {},
                     [&seen, i, slow] {
                         std::this_thread::sleep_for(slow);
                         seen.push_back(i);
                     },
                     "one lane, so they finish in order");
    tasks.WaitIdle();
    tasks.Deliver(false);
    EXPECT_EQ(seen, std::vector<int>{0});
    EXPECT_EQ(tasks.Pending(), 2u);
    tasks.Deliver(false);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    // A waiting delivery (a fixed-step run) hands over everything due.
    tasks.Deliver(true);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tasks.Pending(), 0u);
}

TEST(BackgroundTasksTest, GoingAwayFinishesEveryTaskStillQueued) {
    std::atomic<int> ran{0};
    {
        BackgroundTasks tasks(1);
        for (int i = 0; i < 10; ++i)
            tasks.Submit(
                [&] {
                    std::this_thread::sleep_for(2ms);
                    ++ran;
                },
                {}, "file");
    }
    EXPECT_EQ(ran.load(), 10);
}

// Work in steps: a waiting delivery (a fixed-step run) hands its result over on the delivery it was due by,
// neither earlier however fast the work nor later however slow; a delivery that does not wait hands it over once
// it is done.
TEST(BackgroundTasksTest, SteppedWorkIsDeliveredWhenDueInAFixedStepRunAndWhenDoneOtherwise) {
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "waiting" : "not waiting");
        BackgroundTasks tasks(2);
        int steps = 0, delivered = 0;
        tasks.SubmitSteps([&] { return ++steps == 5; }, [&] { ++delivered; }, "file", 3);
        tasks.WaitIdle();
        EXPECT_EQ(steps, 5);
        tasks.Deliver(waiting);
        EXPECT_EQ(delivered, waiting ? 0 : 1);
        tasks.Deliver(waiting);
        EXPECT_EQ(delivered, waiting ? 0 : 1);
        tasks.Deliver(waiting);
        EXPECT_EQ(delivered, 1);
    }
    // Due and not finished: the waiting delivery waits for it, while plain work delivered meanwhile is not held.
    BackgroundTasks tasks(2);
    std::vector<std::string> seen;
    tasks.SubmitSteps(
        [] {
            std::this_thread::sleep_for(10ms);
            return true;
        },
        [&] { seen.push_back("slow"); }, "file", 1);
    tasks.Submit({}, [&] { seen.push_back("plain"); });
    tasks.Deliver(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"plain", "slow"}));
}

// A read queued behind a write of its file that is due later is handed over with the write, not before: the
// waiting delivery of the frame that asked for it does not wait for the write it cannot pass.
TEST(BackgroundTasksTest, WorkBehindALaterDueTaskOfItsLaneIsDueWithIt) {
    for (const unsigned threads : {2u, 0u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        BackgroundTasks tasks(threads);
        std::vector<std::string> seen;
        int steps = 0;
        tasks.SubmitSteps([&] { return ++steps == 3; }, [&] { seen.push_back("write"); }, "file", 3);
        tasks.Submit(
            {}, [&] { seen.push_back("read"); }, "file");
        tasks.Submit(
            {}, [&] { seen.push_back("other lane"); }, "other");
        tasks.Deliver(true);
        EXPECT_EQ(seen, std::vector<std::string>{"other lane"});
        tasks.Deliver(true);
        EXPECT_EQ(seen, std::vector<std::string>{"other lane"});
        tasks.Deliver(true);
        EXPECT_EQ(seen, (std::vector<std::string>{"other lane", "write", "read"}));
        // Once it is handed over, the lane's next work is due at once again.
        tasks.Submit(
            {}, [&] { seen.push_back("later read"); }, "file");
        tasks.Deliver(true);
        EXPECT_EQ(seen.back(), "later read");
    }
}

// Without threads, work in steps runs a little at each delivery and later work waits behind it; waiting for the
// lane runs it, and what was queued before in that lane, to its end.
TEST(BackgroundTasksTest, WithoutThreadsSteppedWorkIsSpreadOverDeliveriesInOrder) {
    BackgroundTasks tasks(0);
    EXPECT_FALSE(tasks.Threaded());
    std::vector<std::string> order;
    int steps = 0;
    tasks.SubmitSteps(
        [&] {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(BackgroundTasks::kStepBudgetMs));
            return ++steps == 4;
        },
        [&] { order.push_back("write"); }, "file", 10);
    tasks.Submit([&] { order.push_back("read ran"); }, {}, "file");
    tasks.Submit([&] { order.push_back("other lane ran"); }, {}, "other");
    EXPECT_TRUE(order.empty()) << "nothing runs inside Submit";
    EXPECT_EQ(steps, 0);
    tasks.Deliver(false);
    EXPECT_EQ(steps, 1) << "one step of the budget's length per delivery";
    tasks.WaitLane("file");
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(order, std::vector<std::string>{"read ran"});
    tasks.Deliver(false);
    EXPECT_EQ(order, (std::vector<std::string>{"read ran", "other lane ran", "write"}));

    // A waiting delivery runs what is due to its end at once.
    steps = 0;
    tasks.SubmitSteps([&] { return ++steps == 50; }, {}, "file", 1);
    tasks.Deliver(true);
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(tasks.Pending(), 0u);
}

}  // namespace

namespace {

// Without threads (the browser) the work is stepped on the game thread: a Deliver runs queued work for about a
// step's time, never none, and delivers what ran in order; a wait runs what it waits for there and then.
TEST(BackgroundTasksTest, WithoutThreadsWorkRunsAsStepsOfDeliverAndTheWaitsRunItAll) {
    BackgroundTasks tasks(0);
    std::vector<int> ran, delivered;
    const auto step = std::chrono::duration<double, std::milli>(BackgroundTasks::kStepBudgetMs);
    for (int i = 0; i < 4; ++i)
        tasks.Submit(
            [&, i] {
                ran.push_back(i);
                std::this_thread::sleep_for(step * 0.7);
            },
            [&, i] { delivered.push_back(i); }, i == 3 ? "portrait" : "");
    EXPECT_TRUE(ran.empty());  // nothing runs inside Submit
    EXPECT_EQ(tasks.Pending(), 4u);
    tasks.Deliver(false);
    ASSERT_GE(ran.size(), 1u);
    EXPECT_LT(ran.size(), 4u);
    EXPECT_EQ(delivered, ran);
    tasks.WaitLane("portrait");
    EXPECT_EQ(ran.back(), 3);
    tasks.WaitIdle();
    EXPECT_EQ(ran.size(), 4u);
    tasks.Deliver(false);
    EXPECT_EQ(delivered.size(), 4u);
    EXPECT_EQ(tasks.Pending(), 0u);

    // Work still queued when the service goes is done, not dropped.
    int late = 0;
    {
        BackgroundTasks more(0);
        more.Submit([&] { ++late; });
    }
    EXPECT_EQ(late, 1);
}

}  // namespace
