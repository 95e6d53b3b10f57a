#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"

class Engine;
class PreferenceStore;
class RenderSystem;
class SdlPlatform;

// Wires the engine, the platform backend, the preference store and the game together for one run.
class GameApp {
public:
    explicit GameApp(CommandLineOptions options);
    ~GameApp();
    // Sets everything up; false with a message on failure.
    bool Init(std::string& error);
    // Plays in the window until the game quits; or runs the automation script. Returns the exit status.
    int Run();

    Engine& GetEngine() { return *engine_; }
    const std::string& DataDir() const { return dataDir_; }

private:
    bool StartGame();
    int RunWindow();
    int RunScript();
    // One frame of a window run; false once the game is over.
    bool IterateWindow();
    void OnWindowLoopEnded();
    // The browser page's questions ("tap PATH", "active PATH", "scene", "prefs").
    std::string Inspect(const std::string& request);

    CommandLineOptions options_;
    std::string assetsDir_, dataDir_;
    std::unique_ptr<SdlPlatform> platform_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<Engine> engine_;
    double lastFrame_ = 0;
    bool presented_ = false, scenePresented_ = false;
};
