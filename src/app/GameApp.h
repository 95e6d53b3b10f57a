#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "platform/core/MainLoop.h"

class Engine;
class FrameRecorder;
class PreferenceStore;
class RenderSystem;
class ScriptRunner;
class SdlPlatform;

// Wires the engine, the platform backend, the preference store and the game together for one run, and is what
// the platform's loop drives: Init, then turns (Iterate) and app events until a turn says the run is over,
// then Quit with the exit status.
class GameApp : public LoopClient {
public:
    explicit GameApp(CommandLineOptions options);
    ~GameApp() override;
    // Sets everything up; false with a message on failure.
    bool Init(std::string& error);
    // Runs the game on the loop its mode needs (a window's, or the headless one for a script), or on `loop`
    // when given one (a browser's). Returns the exit status.
    int Run(MainLoop* loop = nullptr);

    // One frame of the window, or one line of the script.
    bool Iterate(double nowSeconds) override;
    void Event(AppEvent e) override;
    double IdleSeconds() const override;
    int Quit() override;

    Engine& GetEngine() { return *engine_; }
    SdlPlatform& Platform() { return *platform_; }
    const std::string& DataDir() const { return dataDir_; }

private:
    bool StartGame();
    // Readies the script run; false (with the status in `exitCode`) when the script can't run.
    bool BeginScript(int& exitCode);
    bool IterateWindow(double now);
    // The browser page's questions ("tap PATH", "active PATH", "scene", "prefs").
    std::string Inspect(const std::string& request);

    CommandLineOptions options_;
    std::string assetsDir_, dataDir_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<FrameRecorder> recorder_;  // a window's: frames that change nothing are neither drawn nor presented
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> script_;
    double lastFrame_ = -1;  // the clock at the last window frame; negative: none yet, or the game was held
    bool presented_ = false, scenePresented_ = false;
    bool exposed_ = false;  // the window lost its picture since the last frame
    bool unchanged_ = false;  // the last frame showed what the one before it did
    FrameStats frameStats_;  // a window's frame times, logged scene by scene
};
