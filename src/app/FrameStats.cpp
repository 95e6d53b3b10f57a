/*
 * Collects the frame times of one scene at a time and logs their summary when another scene's
 * frame arrives or Flush is called.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace {
std::string Ms(double ms) { return FloatChars::Shortest(std::round(ms * 10.0) / 10.0) + " ms"; }
}  // namespace

void FrameStats::Add(const std::string& scene, double ms) {
    if (scene != scene_) {
        // Must run before scene_ changes, or the old figures would be logged under the new name.
        Flush();
        scene_ = scene;
    }
    ms_.push_back(static_cast<float>(ms));
    if (ms > kBudgetMs) {
        ++over_;
        Log::Info("slow frame: " + Ms(ms) + " in " + scene_ + " (its frame " + std::to_string(ms_.size()) + ")");
    }
}

FrameStats::Summary FrameStats::Summarise() const {
    Summary s;
    s.scene = scene_;
    s.frames = ms_.size();
    s.overBudget = over_;
    // Without frames the times stay zero; size() - 1 below would wrap around.
    if (ms_.empty()) return s;
    std::vector<float> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double p) {
        // Nearest rank: of 10 frames, p50 takes index lround(4.5) = 5 and p99 index lround(8.91) =
        // 9, the slowest.
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(std::lround(p * static_cast<double>(sorted.size() - 1))))];
    };
    s.p50 = at(0.5);
    s.p99 = at(0.99);
    s.max = sorted.back();
    return s;
}

std::string FrameStats::Line(const Summary& s) {
    return "frames in " + s.scene + ": " + std::to_string(s.frames) + ", p50 " + Ms(s.p50) + ", p99 " + Ms(s.p99) + ", max " + Ms(s.max) +
           ", " + std::to_string(s.overBudget) + " over 16 ms";
}

void FrameStats::Flush() {
    if (!ms_.empty()) Log::Info(Line(Summarise()));
    // scene_ stays, so later frames of the same scene begin a new count.
    ms_.clear();
    over_ = 0;
}
