#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"

// The engine's own threads start here. A thread the libraries never saw start keeps what they allocated for it
// (their per-thread error text, for one) until the process ends; a worker that ends hands it back. A thread
// started here works in the running engine of the thread that started it (Engine::Current).
//
// A build without threads (the browser's, so that it needs no cross-origin isolation from its host) runs the
// body at once on the calling thread and hands back a thread that is not joinable: the work is done when Start
// returns, and every caller checks joinable() before it joins.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ATELIER_NO_THREADS 1
#endif

namespace WorkerThread {

#ifdef ATELIER_NO_THREADS
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif

// Releases what the platform libraries hold for the calling thread. Call it last on a thread that ends.
void ReleaseThreadState();

template <class F>
std::thread Start(F&& body) {
    if constexpr (!kAvailable) {
        body();
        return std::thread();
    } else {
        return std::thread([body = std::forward<F>(body), engine = Engine::HasCurrent() ? &Engine::Current() : nullptr]() mutable {
            Engine::SetCurrent(engine);
            body();
            ReleaseThreadState();
        });
    }
}

// How many threads work spread over the cores may take: all but one, which is left to the game, and six at most.
inline unsigned SpareCores() {
    if constexpr (!kAvailable) return 1;
    return std::min(std::max(2u, std::thread::hardware_concurrency()) - 1, 6u);
}

// Runs `each` for every index below `count` on up to SpareCores() threads, this one among them, and returns once
// all are done; stops handing out indices once `stop` (when given) says so.
inline void SpreadOverCores(size_t count, const std::function<void(size_t)>& each, const std::function<bool()>& stop = {}) {
    const size_t threads = std::min<size_t>(count, SpareCores());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < count;) {
            if (stop && stop()) return;
            each(i);
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.push_back(Start(work));
    work();
    for (auto& t : pool)
        if (t.joinable()) t.join();
}

}  // namespace WorkerThread
