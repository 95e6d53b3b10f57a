#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Permissions.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

class BackgroundTasks;
class SceneReveal;
class RenderSystem;
class Resources;
class Templates;
class PreferenceStore;
struct ParsedFile;
class AnimationClip;
struct AudioState;
struct InputState;
struct LanguageTable;
enum class AppEvent;

// A background scene load. Its progress stops at 0.9 until activation is allowed, like a phone engine's.
// The loading thread reads the scene file, every template file it pulls in and the animation clips and sound
// files they name, and the sizes or the pixels of their pictures; building the objects stays on the main thread.
class AsyncOperation {
public:
    std::atomic<float> progress{0};
    std::atomic<bool> allowSceneActivation{true};
    bool IsDone() const { return done_; }
    // A later load by name replaced this one: it never activates.
    bool IsCancelled() const { return cancelled_; }
    const std::string& SceneName() const { return sceneName_; }

private:
    friend class Engine;
    std::string sceneName_;
    std::atomic<bool> parsed_{false};
    std::atomic<bool> cancelled_{false};
    std::shared_ptr<ParsedFile> result_;
    std::map<std::string, std::shared_ptr<ParsedFile>> templates_;  // parsed ahead, by template name
    std::vector<std::shared_ptr<const AnimationClip>> clips_;  // read ahead, held until the scene is built
    std::vector<std::pair<std::string, std::string>> sounds_;  // sound files read ahead (full path, bytes)
    std::string error_;
    std::thread worker_;
    bool done_ = false;
};

struct EngineConfig {
    std::string assetsDir = "data";  // designer data root
    int screenWidth = 540;
    int screenHeight = 960;
    // A fixed-step run (tests, the automation script) waits for a background load on the frame its
    // activation is allowed, and for other background work at the start of the next frame, so every run sees
    // the same frames. A window run keeps drawing the old scene until the loading thread is done, and takes
    // other results as they come.
    bool fixedStep = true;
    // The random stream's seed (`--seed N`); none: one from the system.
    std::optional<uint32_t> randomSeed;
};

// The running game world and its context: scenes, the frame loop, deferred destruction, timed sequences, and
// everything a run keeps beside them (clock, random stream, input, sound, language, settings, folders,
// permission answers, and the game's own run-wide state in typed slots). Nothing of it outlives the engine, so a
// new engine is a fresh run, and two engines in one process never see each other's.
class Engine {
public:
    // Makes itself the running engine of the calling thread.
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- the running engine
    // The engine the calling thread works in, which the static services (Time, Input, Localization,
    // Application, Audio, ...) and the game's instance accessors (GameDressUp::Instance()) reach. It is the one
    // static the engine and the game keep (see the README's Conventions): one pointer per thread, set by
    // whoever drives an engine. The constructor sets it; RunFrame, Render, the load calls and HandleAppEvent set
    // it for their span and put the previous one back; so does the destructor, which leaves none running where it
    // was the one. A thread started through WorkerThread::Start works in the engine of the thread that started it.
    static Engine& Current() {
        if (!current_) NoCurrentEngine();
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }
    // Makes `engine` (or none) the running engine of this thread; returns the one before.
    static Engine* SetCurrent(Engine* engine) {
        Engine* previous = current_;
        current_ = engine;
        return previous;
    }
    // Runs a block in an engine, and puts the thread's previous engine back after it.
    class Scope {
    public:
        explicit Scope(Engine& engine) : previous_(SetCurrent(&engine)) {}
        ~Scope() { SetCurrent(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* previous_;
    };

    // ---- the context: what the run keeps beside its scenes
    GameClock& Clock() { return clock_; }
    RandomStream& Randoms() { return random_; }
    PermissionAnswers& Permits() { return permissions_; }
    AppState& App() { return app_; }
    InputState& Inputs() { return *input_; }
    LanguageTable& Language() { return *language_; }
    AudioState& Sound() { return *sound_; }
    // The one T of this engine, for state that parts built on the engine keep for the whole run (the game's
    // registries, a backend's pending work): made (default-constructed) on first use, destroyed with the engine
    // once its scenes are gone, in the reverse order of making. The engine knows nothing of T. Safe to call from
    // any thread; guarding what T holds is T's own business.
    template <class T>
    T& State() {
        std::lock_guard lock(slotsMutex_);
        if (auto it = slotIndex_.find(&kSlotTag<T>); it != slotIndex_.end()) return *static_cast<T*>(it->second);
        // T's constructor may make other slots first: they then outlive it.
        SlotObject made(new T(), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(made.get());
        slots_.push_back({&kSlotTag<T>, std::move(made)});
        slotIndex_[&kSlotTag<T>] = raw;
        return *raw;
    }
    // The live component of type T that registered itself here, for T::Instance(): it sets this when it wakes
    // and clears it when it goes (while it is the one set), so the pointer never outlives it.
    template <class T>
    T*& Registered() {
        return State<RegisteredSlot<T>>().instance;
    }

    const EngineConfig& Config() const { return config_; }
    std::string AssetPath(const std::string& relative) const;
    // The game screen in pixels: the renderer's when one is attached, else the configured size.
    Vec2 ScreenSize() const;

    // Services owned by the engine. The render system and the preference store are attached by the app.
    Resources& GetResources() { return *resources_; }
    Templates& GetTemplates() { return *templates_; }
    // Work off the game thread; finished work is delivered at the start of each frame (a fixed-step run waits
    // there for everything submitted in the frame before). The engine finishes it all before it goes.
    BackgroundTasks& Background() { return *background_; }
    void SetRenderSystem(RenderSystem* rs) { renderSystem_ = rs; }
    RenderSystem* GetRenderSystem() const { return renderSystem_; }
    // A fixed-step run that draws every frame has no veil to rasterise behind: each scene it loads has all its
    // pictures rasterised on the loading thread, as the load is waited for anyway. Other runs make a picture's
    // pixels when it is first drawn.
    void SetDrawsEveryFrame(bool on);
    void SetPreferenceStore(PreferenceStore* store) { prefs_ = store; }
    PreferenceStore* GetPreferenceStore() const { return prefs_; }

    // ---- scenes
    // Loads a scene file at once and makes it the active scene (the first scene of a run).
    bool LoadFirstScene(const std::string& file);
    // The first scene of a window run: its file is read at once, its templates and pictures on the loading
    // thread, which starts once the first frame is drawn (the window's first present is the slowest step of
    // a launch, and is best left the machine to itself). Until the scene is ready the screen shows its
    // camera colour, and the scene fades in over it, so the first frame never waits for rasterising.
    // False (and fatal) when the file can't be read.
    bool LoadFirstSceneInBackground(const std::string& file);
    // Switches scene at the start of the next frame (in a window run: of the first frame after the loading
    // thread is done, with a short fade). Cancels any pending background load.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Whether a scene switch is under way (loading, or fading in the scene that just arrived).
    bool SceneLoadPending() const;
    // Whether the scene that just arrived is still behind the veil, waiting for its first frame's pictures.
    bool SceneRevealPending() const;
    // How much of the screen the scene-switch fade covers, 0..1.
    float FadeCover() const { return fadeCover_; }
    // Runs on the loading thread before the scene file is read (tests slow it down to pin the timing).
    std::function<void(const std::string& sceneName)> loadingThreadHook;
    Scene* ActiveScene() const { return activeScene_.get(); }
    Scene& PersistentScene() { return *persistent_; }
    std::string SceneFile(const std::string& name) const;
    // Moves the object's root to the objects that survive scene loads. A root that carries a component whose
    // type is not process-wide is refused with an error line: such a component belongs to its scene, and every
    // entry into a scene runs that scene's start-up afresh. False when refused.
    bool DontDestroyOnLoad(SceneObject* root);

    // ---- objects
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr, bool rect = false);
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // First object with that name, active objects only, scene order then the surviving objects.
    SceneObject* Find(const std::string& name) const;
    // Like Find, but inactive objects count too (active ones first).
    SceneObject* FindAnywhere(const std::string& name) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    // "A/B/C" from a root of the active scene or of the surviving objects; "//Name" anywhere, optionally
    // followed by a child path ("//Name/Child").
    SceneObject* FindPath(const std::string& path) const;
    template <class T>
    T* FindComponent() const {
        T* found = nullptr;
        ForEachObject([&](SceneObject* o) {
            if (!found && o->ActiveInHierarchy()) found = o->GetComponent<T>();
        });
        return found;
    }
    void ForEachObject(const std::function<void(SceneObject*)>& fn) const;

    // ---- lifecycle plumbing used by SceneObject
    void ActivateTree(SceneObject* o);  // Awake (first time) + OnEnable, hierarchy order
    void DeactivateTree(SceneObject* o);  // OnDisable + stop sequences
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    // ---- timed sequences
    SequenceId StartSequence(Component* owner, Sequence s);
    void StopSequence(SequenceId id);
    void StopSequencesOf(Component* owner);
    bool IsSequenceRunning(SequenceId id) const;

    // ---- the frame loop
    void RunFrame(float dt);
    void Render();
    void Quit(int exitCode = 0);
    // A fault that the game can't go on from (a broken scene file): logged, and the run ends with status 1.
    void Fatal(const std::string& message);
    bool QuitRequested() const { return quit_; }
    int ExitCode() const { return exitCode_; }
    const std::string& FatalMessage() const { return fatalMessage_; }

    // ---- the app as a whole (events from the platform's loop, MainLoop.h)
    // While the app is away (in the background, out of focus, minimised) the game holds: RunFrame runs no
    // frame, so game time, sequences and animations stand still, and sound holds. Going away also writes what
    // is pending (portraits on their way to the disk, the store's log), since a phone may end the app then.
    void HandleAppEvent(AppEvent e);
    bool Suspended() const { return away_ != 0; }

    // Run in the input phase after Input::BeginFrame (the UI event system hooks in here).
    std::vector<std::function<void()>> inputPhaseHooks;
    // Run right after a scene became active (before Start).
    std::vector<std::function<void(Scene&)>> sceneLoadedHooks;

private:
    void SwitchTo(std::unique_ptr<Scene> next);
    std::shared_ptr<AsyncOperation> StartLoad(const std::string& name);
    // The loading thread's work for `file`; `parsed` when the file was read already.
    std::shared_ptr<AsyncOperation> StartLoadOf(const std::string& name, const std::string& file, std::shared_ptr<ParsedFile> parsed);
    void ActivateLoadedScene();
    void UpdateFade(float dt);
    void UnloadScene(std::unique_ptr<Scene> scene, bool reportSurvivorLinks = true);
    // Error lines for every reference a survivor's component holds into `scene` (object, component, field,
    // target), as `when` says; only the survivor `onlyRoot` when one is given.
    void ReportSurvivorLinksInto(const Scene& scene, const std::string& when, SceneObject* onlyRoot = nullptr) const;
    void DestroyNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void CallAwakeAndEnable(SceneObject* o);
    void QueueStart(Component* c);
    void CollectGarbageSequences();
    std::shared_ptr<ParsedFile> ParseOrFail(const std::string& file);
    std::unique_ptr<Scene> BuildSceneOrFail(const std::shared_ptr<ParsedFile>& parsed, const std::string& name);
    void RunStarts();
    void RunUpdates(bool fixed);
    void RunSequences();
    void RunAdvance(float dt);
    void FlushDestroys();
    std::vector<Ref<Component>> SnapshotComponents() const;
    // Hooks may move objects between lists: walk handles to a copy.
    static std::vector<Ref<SceneObject>> Snapshot(const std::vector<std::unique_ptr<SceneObject>>& list);

    template <class T>
    struct RegisteredSlot {
        T* instance = nullptr;
    };
    // One address per slot type, the same in every engine: the slot's key.
    template <class T>
    static constexpr char kSlotTag = 0;
    using SlotObject = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        const void* tag;
        SlotObject object;
    };

    static thread_local Engine* current_;
    EngineConfig config_;
    bool drawsEveryFrame_ = false;
    // Every picture of a loading scene rasterised on the loading thread (see SetDrawsEveryFrame).
    bool RasterisesAhead() const { return config_.fixedStep && drawsEveryFrame_; }
    // The context, first made and last gone: everything below may use it until its own end.
    GameClock clock_;
    RandomStream random_;
    PermissionAnswers permissions_;
    AppState app_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<LanguageTable> language_;
    std::unique_ptr<AudioState> sound_;
    std::recursive_mutex slotsMutex_;
    std::vector<Slot> slots_;  // in the order made
    std::unordered_map<const void*, void*> slotIndex_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Templates> templates_;
    std::unique_ptr<BackgroundTasks> background_;
    RenderSystem* renderSystem_ = nullptr;
    PreferenceStore* prefs_ = nullptr;
    std::unique_ptr<SceneReveal> reveal_;  // a window run's new scene, behind the veil until its first frame's pictures are there

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps_;
    std::vector<std::shared_ptr<AsyncOperation>> cancelledOps_;  // joined once their thread is done
    float fadeCover_ = 0;
    bool fadingIn_ = false;
    std::optional<Color> veilColour_;
    // The first scene of a window run until its loading thread starts.
    std::shared_ptr<ParsedFile> firstSceneWaiting_;
    std::string firstSceneWaitingName_;
    bool drawnOnce_ = false;  // the first scene's own colour while it arrives; else the empty screen's

    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    struct RunningSequence {
        SequenceId id;
        Ref<Component> owner;
        Component* ownerRaw;
        Sequence sequence;
        bool stopped = false;
    };
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    SequenceId nextSequenceId_ = 1;

    void WritePending();
    [[noreturn]] static void NoCurrentEngine();
    void DestroySlots();

    float fixedAccumulator_ = 0;
    unsigned away_ = 0;  // one bit per reason the app is away
    bool quit_ = false;
    int exitCode_ = 0;
    std::string fatalMessage_;
};
