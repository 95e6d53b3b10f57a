#pragma once
// Timed sequences: coroutines that the frame loop resumes. A sequence is started by its owner component,
// runs at once up to its first wait, and is resumed in the frame loop's sequence phase.
#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

class Sequence {
public:
    struct promise_type {
        std::function<bool()> ready;  // the current wait; empty means "go on"
        co::coroutine_handle<promise_type> child;  // a sequence this one waits for
        ~promise_type() {
            if (child) child.destroy();
        }
        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    // Runs the sequence up to its next wait whose condition does not hold yet. Returns true once finished.
    bool Step() { return Done() || StepHandle(h_); }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle Release() { return std::exchange(h_, {}); }

    // co_await Other(): the other sequence starts at once; this one goes on when it has finished.
    struct Awaiter {
        Handle inner;
        bool await_ready() {
            if (!inner) return true;
            if (StepHandle(inner)) {
                inner.destroy();
                inner = {};
                return true;
            }
            return false;
        }
        void await_suspend(Handle outer) {
            outer.promise().child = inner;
            inner = {};
        }
        void await_resume() {}
        ~Awaiter() {
            if (inner) inner.destroy();
        }
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    static bool StepHandle(Handle h) {
        auto& p = h.promise();
        if (p.child) {
            if (!StepHandle(p.child)) return false;
            p.child.destroy();
            p.child = {};
        } else if (p.ready && !p.ready()) {
            return false;
        }
        p.ready = nullptr;
        h.resume();
        return h.done();
    }

    Handle h_;
};

// Awaitables. They resume no earlier than the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
