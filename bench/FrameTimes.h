#pragma once
// Frame-time distributions: a benchmark runs a few thousand frames of one scene and reports the median, the
// 99th percentile and the worst frame, which the mean of a plain benchmark hides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class FrameTimes {
public:
    // Times one call of `frame`.
    template <class F>
    void Time(F&& frame) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        ms_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    void Add(double ms) { ms_.push_back(ms); }
    size_t Count() const { return ms_.size(); }
    size_t CountOver(double ms) const {
        size_t n = 0;
        for (double m : ms_) n += m > ms ? 1 : 0;
        return n;
    }
    double Percentile(double p) const {
        if (ms_.empty()) return 0;
        std::vector<double> sorted = ms_;
        std::sort(sorted.begin(), sorted.end());
        size_t i = static_cast<size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    }
    double Max() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }
    // p50_ms, p99_ms and max_ms as counters of the benchmark (prefixed, for several distributions in one).
    void Report(benchmark::State& state, const std::string& prefix = "") const {
        state.counters[prefix + "p50_ms"] = Percentile(50);
        state.counters[prefix + "p99_ms"] = Percentile(99);
        state.counters[prefix + "max_ms"] = Max();
        state.counters[prefix + "frames"] = static_cast<double>(Count());
    }

private:
    std::vector<double> ms_;
};
