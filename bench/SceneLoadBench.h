#pragma once
// A scene load as a player meets it in a window: from the tap that asks for the scene to the first frame that
// shows it (not only the veil), frames running all along, then the scene's first frames of its own.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "HeadlessGame.h"

struct SceneArrival {
    double loadMs = -1;  // the tap to the end of the first frame that draws the scene; negative: it never came
    double worstLoadFrameMs = 0;  // the worst frame meanwhile
    double worstFirstFramesMs = 0;  // the worst of the scene's first `kFirstFrames` frames after that one
    static constexpr int kFirstFrames = 30;
};

inline SceneArrival LoadUntilShown(HeadlessGame& game, const std::string& scene) {
    SceneArrival a;
    FrameTimes during, after;
    const auto t0 = std::chrono::steady_clock::now();
    game.engine->LoadScene(scene);
    for (int guard = 0; guard < 2000; ++guard) {
        game.render->lastDrawCount = 0;  // a frame the veil covers whole draws nothing of the scene
        during.Time([&] { game.Frames(1); });
        if (game.engine->ActiveScene() && game.engine->ActiveScene()->Name() == scene && game.render->lastDrawCount > 0) {
            a.loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            break;
        }
    }
    for (int i = 0; i < SceneArrival::kFirstFrames; ++i) after.Time([&] { game.Frames(1); });
    a.worstLoadFrameMs = during.Max();
    a.worstFirstFramesMs = after.Max();
    return a;
}

// Minimum, median and maximum of a few runs' figures.
inline void ReportSpread(benchmark::State& state, const std::string& name, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    state.counters[name + "_min"] = values.front();
    state.counters[name + "_med"] = values[values.size() / 2];
    state.counters[name + "_max"] = values.back();
}
