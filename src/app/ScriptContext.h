#pragma once
// The game as a script line sees it: the engine, the store and the renderer, frame stepping at the fixed 60 frames
// per game second, screen points of objects, and the log lines since the last expect-log.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/ScriptCommands.h"
#include "platform/core/Math.h"

class Engine;
class PreferenceStore;
class RenderSystem;
class SceneObject;

namespace script {

class Context {
public:
    // Log lines are collected for expect-log from here on.
    Context(Engine& engine, PreferenceStore& store, RenderSystem* render);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Engine& GetEngine() const { return engine_; }
    PreferenceStore& Store() const { return store_; }
    RenderSystem* Render() const { return render_; }
    std::ostream& Out() const { return *out_; }
    void SetOut(std::ostream& out) { out_ = &out; }

    // One frame of game time. It is drawn only when `drawEveryFrame` is set: whatever reads pixels (a
    // screenshot, a portrait, a photo) draws its own frame, and the game's state is the same either way.
    void Frame();
    void SetDrawEveryFrame(bool on);
    // When set, hears how long each frame took, in milliseconds (benchmarks of whole play-throughs).
    std::function<void(double ms)> frameTimed;
    // Stops early when the game quits.
    void Frames(int count);
    static int FramesFor(double seconds);

    Vec2 ScreenSize() const;
    // A script's pixel (from the top-left, as in a screenshot) as a screen point (from the bottom-left).
    Vec2 FromTopLeft(double x, double y) const;
    bool OnScreen(Vec2 p) const;
    // The object at `path` when it is active in the hierarchy; else null with `f` saying why.
    SceneObject* ActiveObject(const std::string& path, Failure& f) const;
    // Where a finger touches the object: the centre of its UI rectangle or of its sprite.
    bool ScreenPointOf(const std::string& path, Vec2& out, Failure& f) const;
    // "int 5", "string 'x'", "absent": a stored value as failures show it.
    std::string DescribePref(const std::string& key) const;
    // The log lines since the last call, for an expect-log to look through; when the call before was on the line
    // just before, the lines it handed back (KeepLogLines) come first.
    std::vector<std::string> TakeLogLines();
    // What an expect-log found, and the lines logged after it, which an expect-log on the very next line sees
    // (several lines of one moment, checked in order); any other line lets them go.
    void FoundLogLine(const std::string& line, std::vector<std::string> after);
    // The log lines expect-log found, in the order found: what the script says the game logs (a benchmark lets
    // the error lines among them pass).
    const std::vector<std::string>& FoundLogLines() const { return found_; }
    // The runner, before each line of the script.
    void NextLine() { ++line_; }

private:
    Engine& engine_;
    PreferenceStore& store_;
    RenderSystem* render_;
    std::ostream* out_;
    bool drawEveryFrame_ = false;

    // Scene loading logs from its own thread.
    struct LogBuffer {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::shared_ptr<LogBuffer> log_;
    int logSink_ = 0;
    uint64_t line_ = 0;  // lines run so far
    std::vector<std::string> kept_;  // handed on by the expect-log of line keptAt_
    uint64_t keptAt_ = 0;
    std::vector<std::string> found_;
};

}  // namespace script
