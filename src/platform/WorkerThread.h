#pragma once
#include <thread>
#include <utility>

// The engine's own threads start here. A thread the libraries never saw start keeps what they allocated for it
// (their per-thread error text, for one) until the process ends; a worker that ends hands it back.
namespace WorkerThread {

// Releases what the platform libraries hold for the calling thread. Call it last on a thread that ends.
void ReleaseThreadState();

template <class F>
std::thread Start(F&& body) {
    return std::thread([body = std::forward<F>(body)]() mutable {
        body();
        ReleaseThreadState();
    });
}

}  // namespace WorkerThread
