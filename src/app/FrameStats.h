#pragma once
// How long a window's frames take to make, scene by scene: what a player feels as a hitch. A frame's work is the
// game's update, its draw and the comparison with the frame before (not the wait for the display, which a
// display that syncs would add to every frame alike). The figures of a scene are logged when another scene takes
// over and when the run ends, so a play-through in a window can be read back from its game.log.
#include <cstddef>
#include <string>
#include <vector>

class FrameStats {
public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    struct Summary {
        std::string scene;
        size_t frames = 0;
        double p50 = 0, p99 = 0, max = 0;
        size_t overBudget = 0;
    };

    // One frame of `scene` took `ms`. A frame over the budget is logged on its own, with where it ran.
    void Add(const std::string& scene, double ms);
    // The scene's figures so far.
    Summary Summarise() const;
    // Logs the figures of the scene counted so far and starts afresh.
    void Flush();
    // "frames in GameDressUp: 1234, p50 2.1 ms, p99 6.3 ms, max 14.2 ms, 0 over 16 ms"
    static std::string Line(const Summary& s);

private:
    std::string scene_;
    std::vector<float> ms_;
    size_t over_ = 0;
};
