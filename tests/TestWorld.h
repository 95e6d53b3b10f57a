#pragma once
// One world for tests: a temporary folder named after the running test, the log captured, an engine over the
// folder (or over the shipped data folder), an optional preference store and an optional headless screen. The
// engine is the run's whole context (clock, input, language, settings, the game's instances): a new one is a
// fresh run, and two worlds in one test never see each other's. Helpers run frames, find objects, tap and hold
// them, load scenes from JSON text or fixture files, and run the game binary itself on a script.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferenceStore.h"

class RenderSystem;
class SdlPlatform;

// Collects log lines while alive; safe against the loading thread's lines.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(LogLevel level, const std::string& part) const { return Count(level, part) > 0; }
    // Lines of `level` containing `part`.
    int Count(LogLevel level, const std::string& part) const;
    // Lines of `level` that are exactly `text`.
    int CountExact(LogLevel level, const std::string& text) const;
    std::vector<std::string> Lines(LogLevel level) const;
    std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
    void Clear();

    // Unlocked, read as the list of lines: only while no loading thread writes.
    std::vector<Line> lines;
    auto begin() const { return lines.begin(); }
    auto end() const { return lines.end(); }
    size_t size() const { return lines.size(); }
    void clear() { Clear(); }

private:
    mutable std::mutex mutex_;
    int id_ = 0;
};

// What a run of the game binary printed and how it ended.
struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game binary with `args` in the folder `cwd` (empty: this process's), with `env` added to this
// process's environment. With a `killAt` text the game is killed (SIGKILL) as soon as its output shows that text;
// otherwise it runs to its end.
ProcessResult RunGame(const std::vector<std::string>& args, const std::string& cwd = "", const std::vector<std::string>& env = {},
                      const std::string& killAt = "");

struct WorldOptions {
    bool engine = true;  // false: the folder, the log and the store only
    bool store = true;  // a preference store on user/prefs.sqlite3, attached to the engine
    bool ui = true;  // the UI event system on the engine's input phase
    bool components = true;  // every component type of the game registered
    bool shippedData = false;  // the engine reads the game's own data folder, with its settings
    std::string assets = "";  // the folder under `dir` the engine reads scenes and templates from; "" is `dir`
    // A headless screen of this many pixels whose renderer draws the engine's frames and makes its textures;
    // 0 x 0: none.
    struct Screen {
        int width = 0;
        int height = 0;
    } screen = {};
};

class TestWorld {
public:
    explicit TestWorld(WorldOptions options = {});
    virtual ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // Writes `text` to `relative` under `dir`, making folders; returns the full path.
    std::string Write(const std::string& relative, const std::string& text) const;
    // Copies a file or a whole folder from the source tree's tests/ folder to `relative` under `dir`.
    void CopyFixture(const std::string& fromTests, const std::string& relative) const;
    // A whole file's bytes; "" when it can't be read.
    static std::string Read(const std::filesystem::path& path);
    // Every file under `folder`, its subfolders included; none when it doesn't exist.
    static std::vector<std::filesystem::path> Files(const std::filesystem::path& folder);

    // Writes `{"objects": [...]}` text as scenes/<name>.json and loads it as the first scene; false (with the
    // engine's message) when the engine refuses it.
    bool LoadScene(const std::string& sceneJson, const std::string& name = "Test");
    // The same, failing the test on a refusal.
    void StartScene(const std::string& name, const std::string& sceneJson);
    // Loads a scene of the assets folder by name.
    bool LoadSceneNamed(const std::string& name);

    void Frames(int n, float dt = 1.0f / 60);
    SceneObject* Find(const std::string& path) const { return engine->FindPath(path); }
    template <class T>
    T* Get(const std::string& path) const {
        SceneObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Active(const std::string& path) const;
    // The control's click, as when the player's tap on it ends.
    void Click(const std::string& path);
    // A real touch: down on the graphic's centre, a frame, up, a frame.
    void Tap(const std::string& path);
    // A finger held on the graphic's centre for `seconds` (frames of 1/60 s), then lifted.
    void Hold(const std::string& path, float seconds);

    // Ends the engine, the store and the screen; the folder's removal waits for Finish, so a test can
    // still check what the engine's end left behind.
    void Close();
    // Closes and removes the folder (the destructor does it).
    void Finish();
    // A fresh start: a new folder, and the store, screen and engine the options ask for.
    void Open();

    // A new engine over the same folders and store: everything the engine keeps (clock, scenes, input, language,
    // settings, the game's instances) starts afresh.
    void RestartEngine();
    // An empty store on a new file under `userDir` in place of the old one, and a new engine over it (when the
    // world has one).
    void NewStore();
    bool IsOpen() const { return open_; }

    // The game binary, headless, playing `script` (written into the folder) with `args` before it; killed as
    // soon as its output shows `killAt` when that is given.
    ProcessResult PlayGame(const std::string& script, const std::vector<std::string>& args, const std::string& killAt = "");

    WorldOptions options;
    std::filesystem::path dir;  // removed at the end
    std::filesystem::path userDir;  // dir/user: the persistent data folder
    EngineConfig config;
    LogCapture log;
    std::unique_ptr<SdlPlatform> platform;  // with `options.screen`
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;

private:
    void MakeEngine();
    void OpenScreen();
    bool open_ = false;
    int stores_ = 0;
    int plays_ = 0;
};

// A test fixture over a world.
class WorldTest : public ::testing::Test, public TestWorld {
protected:
    explicit WorldTest(WorldOptions o = {}) : TestWorld(std::move(o)) {}
    // After a TearDown inside a test (a restart from nothing), the next SetUp starts afresh.
    void SetUp() override {
        if (!IsOpen()) {
            Finish();
            Open();
        }
    }
    void TearDown() override { Close(); }
};
