// Frame times of whole play-throughs, scene by scene: scenario scripts run headless through the automation
// runner as ctest runs them (frames drawn only where the script reads pixels, or every frame where the script
// says draw every-frame), every frame timed. Counters per scene: p50/p99/max in ms and the frame count, and
// over16 for the whole run. Error lines in the game log fail the run, except those the script checks for with
// expect-log.
//
//   tools/bench.sh --benchmark_filter=PlayThrough
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "ErrorLines.h"
#include "FrameTimes.h"
#include "HeadlessGame.h"
#include "app/ScriptContext.h"
#include "app/ScriptRunner.h"
#include "platform/core/Random.h"

namespace {

void BM_PlayThroughFrames(benchmark::State& state, const char* script) {
    for (auto _ : state) {
        HeadlessGame game;
        Application::SetPicturesPath(game.dir + "/pictures");
        Random::Seed(7);
        ScriptRunner runner(*game.engine, *game.store, game.render.get());
        std::ostringstream out, err;
        runner.SetOutput(out, err);
        std::string error;
        if (!game.ok || !runner.Load(std::string(ATELIER_SOURCE_DIR) + "/" + script, error)) {
            state.SkipWithError(("can't run the script: " + error).c_str());
            return;
        }
        std::map<std::string, FrameTimes> scenes;
        FrameTimes all;
        std::string slow;  // where each frame over 16 ms was: the scene, the script line and the time
        runner.GetContext().frameTimed = [&](double ms) {
            Scene* s = game.engine->ActiveScene();
            const std::string name = s ? s->Name() : "(none)";
            scenes[name].Add(ms);
            all.Add(ms);
            if (ms > 16) slow += "  " + name + " at line " + std::to_string(runner.CurrentLine()) + ": " + std::to_string(ms) + " ms\n";
        };
        int code = runner.Run([&] { return game.engine->LoadFirstScene(game.engine->SceneFile("Preloader")); });
        if (code != 0) {
            state.SkipWithError(("the script failed: " + err.str()).c_str());
            return;
        }
        // The error lines the script checks for (expect-log) are the game's answer to what the script did on
        // purpose (personal_area stores damaged counts); any other error line still fails the run.
        ExpectErrorLines(runner.GetContext().FoundLogLines());
        for (auto& [name, times] : scenes) times.Report(state, name + "_");
        if (!slow.empty()) std::fprintf(stderr, "%s: frames over 16 ms\n%s", script, slow.c_str());
        state.counters["over16"] = static_cast<double>(all.CountOver(16));
        state.counters["max_ms"] = all.Max();
        state.counters["frames"] = static_cast<double>(all.Count());
    }
}

BENCHMARK_CAPTURE(BM_PlayThroughFrames, jury_journey, "tests/scenarios/jury_journey.script")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayThroughFrames, tutorial_whole_drawn, "tests/scenarios/tutorial_whole.script")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Two new couples with a photo and the P key's capture between them: the play-through the fault check kills.
BENCHMARK_CAPTURE(BM_PlayThroughFrames, photo_journey, "tools/faults/journey.script")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayThroughFrames, personal_area, "tests/scenarios/personal_area.script")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
