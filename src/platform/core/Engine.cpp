#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Time.h"
#include "platform/core/WorkerThread.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneReveal.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/Localization.h"

thread_local Engine* Engine::current_ = nullptr;

void Engine::NoCurrentEngine() {
    Log::Error("no engine runs on this thread: make one, or make one current (Engine::SetCurrent)");
    std::abort();
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      input_(std::make_unique<InputState>()),
      language_(std::make_unique<LanguageTable>()),
      sound_(std::make_unique<AudioState>()) {
    random_.generator.seed(config_.randomSeed ? *config_.randomSeed : std::random_device{}());
    // Before the loading threads start: they work in the engine that started them.
    current_ = this;
    resources_ = std::make_unique<Resources>(config_.assetsDir);
    templates_ = std::make_unique<Templates>(config_.assetsDir + "/templates");
    // Rasterising a scene's first frame spreads over a few cores, leaving one to the game.
    background_ = std::make_unique<BackgroundTasks>(std::clamp(std::thread::hardware_concurrency(), 3u, 7u) - 1);
    resources_->SetTasks(background_.get());
    // A vector picture's pixels are made when it is first drawn or touched, never for a scene's every picture up
    // front: a window draws what its first frame shows behind the veil, and a headless run mostly draws nothing.
    resources_->SetDeferVectors(true);
    reveal_ = std::make_unique<SceneReveal>();
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // The world ends in its own context, whichever engine the thread ran before.
    Engine* before = SetCurrent(this);
    // Pending work (a portrait being written) is finished before the game goes, and its completions still see
    // their scene.
    background_->WaitIdle();
    background_->Deliver(false);
    for (auto* list : {&asyncOps_, &cancelledOps_})
        for (auto& op : *list) {
            op->cancelled_ = true;
            if (op->worker_.joinable()) op->worker_.join();
        }
    for (auto& s : sequences_) s->stopped = true;
    sequences_.clear();
    if (activeScene_) UnloadScene(std::move(activeScene_), false);
    if (persistent_) UnloadScene(std::move(persistent_), false);
    sequences_.clear();
    templates_->Clear();
    // The game's run-wide state goes once nothing of its scenes is left, then the engine's own services; the
    // context itself (clock, input, sound, ...) goes with the members.
    DestroySlots();
    background_.reset();
    templates_.reset();
    resources_.reset();
    SetCurrent(before == this ? nullptr : before);
}

void Engine::DestroySlots() {
    std::lock_guard lock(slotsMutex_);
    while (!slots_.empty()) {
        // Newest first. Its end may still reach older slots, or make new ones, which then go next.
        Slot last = std::move(slots_.back());
        slots_.pop_back();
        slotIndex_.erase(last.tag);
        last.object.reset();
    }
}

std::string Engine::AssetPath(const std::string& relative) const { return config_.assetsDir + "/" + relative; }
Vec2 Engine::ScreenSize() const {
    if (renderSystem_) return renderSystem_->ScreenSize();
    return {static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)};
}

std::string Engine::SceneFile(const std::string& name) const { return config_.assetsDir + "/scenes/" + name + ".json"; }

// ---------------------------------------------------------------- scenes

std::unique_ptr<Scene> Engine::BuildSceneOrFail(const std::shared_ptr<ParsedFile>& parsed, const std::string& name) {
    try {
        return SceneLoader::BuildScene(*parsed, name);
    } catch (const SceneLoadError& e) {
        Fatal(e.what());
        return nullptr;
    }
}

std::shared_ptr<ParsedFile> Engine::ParseOrFail(const std::string& file) {
    try {
        return SceneLoader::Parse(file);
    } catch (const SceneLoadError& e) {
        Fatal(e.what());
        return nullptr;
    }
}

bool Engine::LoadFirstScene(const std::string& file) {
    Scope context(*this);
    auto parsed = ParseOrFail(file);
    if (!parsed) return false;
    std::string name = std::filesystem::path(file).stem().string();
    // The first scene is waited for, so its pictures are at least drawn on every core.
    std::map<std::string, std::shared_ptr<ParsedFile>> templates;
    SceneLoader::ParseTemplatesAhead(*parsed, templates_->Dir(), templates_->LoadedNames(), templates);
    std::vector<const ParsedFile*> files{parsed.get()};
    for (auto& [tname, t] : templates) files.push_back(t.get());
    SceneLoader::PreDecode(files, *resources_);
    for (auto& [tname, t] : templates) templates_->AddParsed(tname, std::move(t));
    auto scene = BuildSceneOrFail(parsed, name);
    if (!scene) return false;
    SwitchTo(std::move(scene));
    return true;
}

bool Engine::LoadFirstSceneInBackground(const std::string& file) {
    Scope context(*this);
    auto parsed = ParseOrFail(file);
    if (!parsed) return false;
    veilColour_ = SceneLoader::FirstCameraColour(*parsed, RenderSystem::kEmptyScreen);
    fadeCover_ = 1;
    firstSceneWaitingName_ = std::filesystem::path(file).stem().string();
    firstSceneWaiting_ = std::move(parsed);
    return true;
}

namespace {
// Scene names can come from designer data (a button's argument): they name a file in the scenes folder only.
bool IsPlainSceneName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." && name != "..";
}
std::string BadSceneName(const std::string& name) { return "scene name '" + name + "' must be a plain name from the scenes folder"; }
}  // namespace

void Engine::LoadScene(const std::string& name) {
    if (!IsPlainSceneName(name)) {
        Fatal(BadSceneName(name));
        return;
    }
    // The latest request wins: a pending background load would otherwise switch the scene back later.
    for (auto& op : asyncOps_) {
        op->cancelled_ = true;
        cancelledOps_.push_back(op);
    }
    asyncOps_.clear();
    StartLoad(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) { return StartLoad(name); }

void Engine::SetDrawsEveryFrame(bool on) {
    drawsEveryFrame_ = on;
    resources_->SetDeferVectors(!RasterisesAhead());
}

bool Engine::SceneLoadPending() const { return !asyncOps_.empty() || fadingIn_ || firstSceneWaiting_ || reveal_->Active(); }

bool Engine::SceneRevealPending() const { return reveal_->Active(); }

std::shared_ptr<AsyncOperation> Engine::StartLoad(const std::string& name) {
    if (!IsPlainSceneName(name)) {
        // Refused when it would activate, like a file that can't be read.
        auto op = std::make_shared<AsyncOperation>();
        op->sceneName_ = name;
        op->error_ = BadSceneName(name);
        op->progress = 0.9f;
        op->parsed_ = true;
        asyncOps_.push_back(op);
        return op;
    }
    return StartLoadOf(name, SceneFile(name), nullptr);
}

std::shared_ptr<AsyncOperation> Engine::StartLoadOf(const std::string& name, const std::string& file,
                                                    std::shared_ptr<ParsedFile> parsedAlready) {
    Scope context(*this);  // the loading thread works in this engine
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    Resources* res = resources_.get();
    std::string templatesDir = templates_->Dir();
    std::set<std::string> knownTemplates = templates_->LoadedNames();
    auto hook = loadingThreadHook;
    AsyncOperation* raw = op.get();
    const bool fixedStep = config_.fixedStep, ahead = RasterisesAhead();
    op->worker_ = WorkerThread::Start([raw, file, res, templatesDir, knownTemplates, hook, parsedAlready, fixedStep, ahead] {
        try {
            if (hook) hook(raw->sceneName_);
            auto parsed = parsedAlready ? parsedAlready : SceneLoader::Parse(file);
            raw->progress = 0.1f;
            if (!raw->cancelled_) SceneLoader::ParseTemplatesAhead(*parsed, templatesDir, knownTemplates, raw->templates_);
            raw->progress = 0.3f;
            std::vector<const ParsedFile*> files{parsed.get()};
            for (auto& [name, t] : raw->templates_) files.push_back(t.get());
            std::vector<std::string> clips, sounds;
            for (const ParsedFile* f : files) {
                clips.insert(clips.end(), f->clips.begin(), f->clips.end());
                sounds.insert(sounds.end(), f->sounds.begin(), f->sounds.end());
            }
            if (!raw->cancelled_) raw->clips_ = AnimationClip::ReadAhead(clips);
            if (!raw->cancelled_) raw->sounds_ = AudioClips::ReadAhead(sounds);
            // Vector pictures are made without their pixels (unless a fixed-step run draws everything): their sizes
            // are read here, so that the frame that builds the scene reads no picture file.
            if (!ahead && !raw->cancelled_) SceneLoader::PreMeasure(files, *res, [raw] { return raw->cancelled_.load(); });
            // A window run decodes ahead only while the scene is held back (a preloader's time): a scene wanted at
            // once rasterises what its first frame shows, the rest after. A fixed-step run, which waits for its
            // loads, rasterises only what it draws, unless it draws everything.
            auto stop = [raw, fixedStep] { return raw->cancelled_ || (!fixedStep && raw->allowSceneActivation); };
            if ((!fixedStep || ahead) && !stop()) SceneLoader::PreDecode(files, *res, stop);
            raw->result_ = parsed;
        } catch (const SceneLoadError& e) {
            raw->error_ = e.what();
        }
        raw->progress = 0.9f;
        raw->parsed_ = true;
    });
    asyncOps_.push_back(op);
    return op;
}

void Engine::ActivateLoadedScene() {
    // Threads of cancelled loads are joined once they are done, never waited for.
    for (auto& op : cancelledOps_)
        if (op->parsed_ && op->worker_.joinable()) op->worker_.join();
    cancelledOps_.erase(std::remove_if(cancelledOps_.begin(), cancelledOps_.end(), [](auto& op) { return !op->worker_.joinable(); }),
                        cancelledOps_.end());

    for (auto& op : asyncOps_) {
        if (op->done_ || !op->allowSceneActivation) continue;
        // A fixed-step run must not depend on how fast the loading thread is.
        if (!op->parsed_ && !config_.fixedStep) continue;
        if (op->worker_.joinable()) op->worker_.join();
        op->done_ = true;
        if (!op->error_.empty()) {
            Fatal(op->error_);
        } else {
            for (auto& [name, parsed] : op->templates_) templates_->AddParsed(name, std::move(parsed));
            op->templates_.clear();
            AnimationClip::Offer(op->clips_);
            AudioClips::Offer(std::move(op->sounds_));
            auto scene = BuildSceneOrFail(op->result_, op->sceneName_);
            op->clips_.clear();  // the scene holds the clips it plays
            AudioClips::DropReadAhead();
            if (scene) {
                // A scene file's values are many small allocations: they are freed off the frame.
                background_->Submit([parsed = std::move(op->result_)]() mutable { parsed.reset(); });
                SwitchTo(std::move(scene));
                if (!config_.fixedStep && renderSystem_) {
                    reveal_->Begin();
                    fadeCover_ = 1;
                }
            }
        }
        op->progress = 1.0f;
        break;
    }
    asyncOps_.erase(std::remove_if(asyncOps_.begin(), asyncOps_.end(), [](auto& op) { return op->done_; }), asyncOps_.end());
}

void Engine::UpdateFade(float dt) {
    // A short veil: it closes while the next scene loads and opens once it is there. The switch never waits
    // for it.
    constexpr float kFadeSeconds = 0.15f;
    if (config_.fixedStep) return;  // headless pictures stay those of the scene itself
    bool wanted = firstSceneWaiting_ || reveal_->Active() ||
                  std::any_of(asyncOps_.begin(), asyncOps_.end(), [](auto& op) { return op->allowSceneActivation && !op->done_; });
    if (wanted) {
        fadingIn_ = false;
        fadeCover_ = std::min(1.0f, fadeCover_ + dt / kFadeSeconds);
    } else if (fadeCover_ > 0) {
        fadingIn_ = true;
        fadeCover_ = std::max(0.0f, fadeCover_ - dt / kFadeSeconds);
        if (fadeCover_ == 0) {
            fadingIn_ = false;
            veilColour_.reset();
        }
    }
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
    if (activeScene_) UnloadScene(std::move(activeScene_));
    activeScene_ = std::move(next);
    for (auto& hook : sceneLoadedHooks) hook(*activeScene_);
    // An Awake may move its object out of the list (a survivor, a new parent): walk a copy of it.
    for (auto& root : Snapshot(activeScene_->Roots()))
        if (SceneObject* o = root.Get(); o && o->GetScene() && o->ActiveInHierarchy()) CallAwakeAndEnable(o);
}

void Engine::UnloadScene(std::unique_ptr<Scene> scene, bool reportSurvivorLinks) {
    // A survivor's handle into this scene would test false from now on: the survivor was built on a scene it
    // must not depend on.
    if (reportSurvivorLinks) ReportSurvivorLinksInto(*scene, "scene '" + scene->Name() + "' is unloaded");
    // Deactivation hooks first, then OnDestroy for everything, then the memory.
    std::vector<SceneObject*> all;
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        all.push_back(o);
        for (auto& ch : o->Children()) collect(ch.get());
    };
    for (auto& r : scene->Roots()) collect(r.get());
    // Hooks may add components: walk by index.
    for (auto* o : all)
        for (size_t i = 0; i < o->Components().size(); ++i)
            if (Component* c = o->Components()[i].get(); c->enabledHookCalled_) {
                c->enabledHookCalled_ = false;
                c->OnDisable();
            }
    for (auto* o : all)
        for (size_t i = 0; i < o->Components().size(); ++i) {
            Component* c = o->Components()[i].get();
            StopSequencesOf(c);
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
    scene.reset();
}

namespace {
void ForEachInTree(SceneObject* o, const std::function<void(SceneObject*)>& fn) {
    fn(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) ForEachInTree(o->Child(i), fn);
}
}  // namespace

bool Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return false;
    SceneObject* root = object->Root();
    Scene* s = root->GetScene();
    if (s == persistent_.get()) return true;
    if (!s) return false;
    std::vector<std::string> sceneBound;
    ForEachInTree(root, [&](SceneObject* o) {
        for (auto& c : o->Components()) {
            const TypeInfo& type = c->GetTypeInfo();
            if (type.HasFlag(ProcessWide)) continue;
            std::string entry = type.name + " on '" + o->Path() + "'";
            if (std::find(sceneBound.begin(), sceneBound.end(), entry) == sceneBound.end()) sceneBound.push_back(entry);
        }
    });
    if (!sceneBound.empty()) {
        std::string list;
        for (auto& e : sceneBound) list += (list.empty() ? "" : ", ") + e;
        Log::Error("DontDestroyOnLoad: '" + root->name + "' of scene '" + s->Name() + "' can't survive scene loads: " + list +
                   " belong to the scene. Put the surviving component on a root object of its own");
        return false;
    }
    if (root != object)
        Log::Warning("DontDestroyOnLoad: '" + object->name + "' is not a root; its root '" + root->name + "' survives instead");
    auto owned = s->DetachRoot(root);
    if (!owned) return false;
    persistent_->AddRoot(std::move(owned));
    ReportSurvivorLinksInto(*s, "'" + root->name + "' is marked to survive scene loads", root);
    return true;
}

void Engine::ReportSurvivorLinksInto(const Scene& scene, const std::string& when, SceneObject* onlyRoot) const {
    for (auto& root : persistent_->Roots()) {
        if (onlyRoot && root.get() != onlyRoot) continue;
        ForEachInTree(root.get(), [&](SceneObject* o) {
            for (auto& c : o->Components())
                ForEachReference(*c, [&](const FieldInfo& field, Object* target) {
                    if (SceneOf(target) != &scene) return;
                    Log::Error(when + ", but a survivor refers into scene '" + scene.Name() + "': object '" + o->Path() + "', component " +
                               c->GetTypeInfo().name + ", field " + field.name + ", target '" + DescribeTarget(target) + "'");
                });
        });
    }
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent, bool rect) {
    auto obj = std::make_unique<SceneObject>(name, rect);
    SceneObject* raw = obj.get();
    if (parent) parent->AdoptChildSilently(std::move(obj));
    else if (activeScene_) activeScene_->AddRoot(std::move(obj));
    else persistent_->AddRoot(std::move(obj));
    if (raw->GetScene() && raw->ActiveInHierarchy()) CallAwakeAndEnable(raw);
    return raw;
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = CloneTree(original);
    copy->name = original.name + "(Clone)";
    SceneObject* raw = copy.get();
    if (parent) parent->AdoptChildSilently(std::move(copy));
    else if (activeScene_) activeScene_->AddRoot(std::move(copy));
    else persistent_->AddRoot(std::move(copy));
    if (raw->GetScene() && raw->ActiveInHierarchy()) CallAwakeAndEnable(raw);
    return raw;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyRequested_) return;
    if (!object->GetScene()) {
        // A template (or a tree not yet placed) belongs to its store: removing it would break every later copy.
        Log::Error("Destroy: '" + object->Path() + "' is not in a scene (a template can't be destroyed)");
        return;
    }
    object->destroyRequested_ = true;
    destroyObjects_.push_back(Ref<SceneObject>(object));
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a transform can't be removed from '" + component->Name() + "'");
        return;
    }
    component->destroyRequested_ = true;
    destroyComponents_.push_back(Ref<Component>(component));
}

void Engine::ForEachObject(const std::function<void(SceneObject*)>& fn) const {
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        fn(o);
        for (size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    if (activeScene_)
        for (size_t i = 0; i < activeScene_->Roots().size(); ++i) walk(activeScene_->Roots()[i].get());
    for (size_t i = 0; i < persistent_->Roots().size(); ++i) walk(persistent_->Roots()[i].get());
}

SceneObject* Engine::Find(const std::string& name) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (!found && o->name == name && o->ActiveInHierarchy()) found = o;
    });
    return found;
}

SceneObject* Engine::FindAnywhere(const std::string& name) const {
    if (SceneObject* o = Find(name)) return o;
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (!found && o->name == name) found = o;
    });
    return found;
}

SceneObject* Engine::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject* o) {
        if (!found && o->tag == tag && o->ActiveInHierarchy()) found = o;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    ForEachObject([&](SceneObject* o) {
        if (o->tag == tag && o->ActiveInHierarchy()) out.push_back(o);
    });
    return out;
}

SceneObject* Engine::FindPath(const std::string& path) const {
    if (path.rfind("//", 0) == 0) {
        // "//Name" anywhere, optionally followed by a child path: "//Name/Child/Grandchild".
        std::string rest = path.substr(2);
        size_t cut = rest.find('/');
        SceneObject* o = FindAnywhere(rest.substr(0, cut));
        return o && cut != std::string::npos ? o->FindChild(rest.substr(cut + 1)) : o;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    auto search = [&](const Scene* s) -> SceneObject* {
        if (!s) return nullptr;
        for (auto& r : s->Roots()) {
            if (r->name != first) continue;
            SceneObject* o = slash == std::string::npos ? r.get() : r->FindChild(path.substr(slash + 1));
            if (o) return o;
        }
        return nullptr;
    };
    if (SceneObject* o = search(activeScene_.get())) return o;
    return search(persistent_.get());
}

// ---------------------------------------------------------------- lifecycle

std::vector<Ref<SceneObject>> Engine::Snapshot(const std::vector<std::unique_ptr<SceneObject>>& list) {
    std::vector<Ref<SceneObject>> out;
    out.reserve(list.size());
    for (auto& o : list) out.emplace_back(o.get());
    return out;
}

void Engine::CallAwakeAndEnable(SceneObject* o) {
    if (!o->ActiveInHierarchy()) return;
    // Hooks may add or remove components: walk by index and re-check the object each time.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        if (!o->ActiveInHierarchy()) return;
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (i < o->Components().size() && o->Components()[i].get() == c && c->enabled_ && !c->enabledHookCalled_ &&
            o->ActiveInHierarchy()) {
            c->enabledHookCalled_ = true;
            c->OnEnable();
        }
        QueueStart(c);
    }
    // A child that moves elsewhere in its Awake is still woken where it went; the others keep their turn.
    for (auto& child : Snapshot(o->Children()))
        if (SceneObject* ch = child.Get(); ch && ch->ActiveSelf() && ch->GetScene()) CallAwakeAndEnable(ch);
}

void Engine::ActivateTree(SceneObject* o) { CallAwakeAndEnable(o); }

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStart_.push_back(Ref<Component>(c));
}

void Engine::DeactivateTree(SceneObject* o) {
    for (size_t i = 0; i < o->Components().size(); ++i) {
        Component* c = o->Components()[i].get();
        StopSequencesOf(c);
        if (c->enabledHookCalled_) {
            c->enabledHookCalled_ = false;
            c->OnDisable();
        }
    }
    // A child that an OnDisable moved out of this subtree is no longer affected.
    for (auto& child : Snapshot(o->Children()))
        if (SceneObject* ch = child.Get(); ch && ch->Parent() == o && ch->ActiveSelf()) DeactivateTree(ch);
}

void Engine::EnableComponent(Component* c) {
    SceneObject* o = c->Owner();
    if (!o->GetScene() || !o->ActiveInHierarchy() || c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enabledHookCalled_) {
        c->enabledHookCalled_ = true;
        c->OnEnable();
    }
    QueueStart(c);
}

void Engine::DisableComponent(Component* c) {
    if (c->enabledHookCalled_) {
        c->enabledHookCalled_ = false;
        c->OnDisable();
    }
}

// ---------------------------------------------------------------- sequences

SequenceId Engine::StartSequence(Component* owner, Sequence s) {
    if (!owner || !s.Valid()) return 0;
    if (!owner->Owner() || !owner->Owner()->ActiveInHierarchy()) {
        Log::Warning("a timed sequence can't start on '" + owner->Name() + "': the object is inactive");
        return 0;
    }
    if (s.Step()) return 0;  // finished without waiting
    // The first run may have deactivated or destroyed its owner.
    if (!owner->Owner()->ActiveInHierarchy() || owner->destroyed_) return 0;
    auto entry = std::make_unique<RunningSequence>();
    entry->id = nextSequenceId_++;
    entry->owner = Ref<Component>(owner);
    entry->ownerRaw = owner;
    entry->sequence = std::move(s);
    SequenceId id = entry->id;
    sequences_.push_back(std::move(entry));
    return id;
}

void Engine::StopSequence(SequenceId id) {
    for (auto& s : sequences_)
        if (s->id == id) s->stopped = true;
}

void Engine::StopSequencesOf(Component* owner) {
    for (auto& s : sequences_)
        if (s->ownerRaw == owner) s->stopped = true;
}

bool Engine::IsSequenceRunning(SequenceId id) const {
    for (auto& s : sequences_)
        if (s->id == id) return !s->stopped && !s->sequence.Done();
    return false;
}

void Engine::RunSequences() {
    size_t count = sequences_.size();  // sequences started during this phase wait for the next frame
    for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
        RunningSequence* s = sequences_[i].get();
        if (s->stopped) continue;
        if (!s->owner) {
            s->stopped = true;
            continue;
        }
        if (s->sequence.Step()) s->stopped = true;
    }
    CollectGarbageSequences();
}

void Engine::CollectGarbageSequences() {
    // Frames are destroyed only here, never while one of them may be running.
    std::vector<std::unique_ptr<RunningSequence>> dead;
    auto it = std::stable_partition(sequences_.begin(), sequences_.end(), [](auto& s) { return !s->stopped; });
    for (auto d = it; d != sequences_.end(); ++d) dead.push_back(std::move(*d));
    sequences_.erase(it, sequences_.end());
    dead.clear();
}

// ---------------------------------------------------------------- frame loop

std::vector<Ref<Component>> Engine::SnapshotComponents() const {
    std::vector<Ref<Component>> out;
    out.reserve(256);
    ForEachObject([&](SceneObject* o) {
        if (!o->ActiveInHierarchy()) return;
        for (auto& c : o->Components())
            if (c->enabled_ && c->started_) out.emplace_back(c.get());
    });
    return out;
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> pending;
    pending.swap(pendingStart_);
    for (auto& r : pending) {
        Component* c = r.Get();
        if (!c || c->started_) continue;
        c->startQueued_ = false;
        if (!c->IsActiveAndEnabled()) continue;  // queued again when it is next enabled and active
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates(bool fixed) {
    for (auto& r : SnapshotComponents()) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (fixed) c->FixedUpdate();
        else c->Update();
        if (quit_) return;
    }
}

void Engine::RunAdvance(float dt) {
    for (auto& r : SnapshotComponents()) {
        Component* c = r.Get();
        if (c && c->IsActiveAndEnabled()) c->Advance(dt);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    SceneObject* o = c->Owner();
    StopSequencesOf(c);
    if (c->enabledHookCalled_) {
        c->enabledHookCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        c->OnDestroy();
    }
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(SceneObject* o) {
    if (o->ActiveInHierarchy() && o->GetScene()) DeactivateTree(o);
    std::function<void(SceneObject*)> destroyHooks = [&](SceneObject* x) {
        for (size_t i = 0; i < x->Components().size(); ++i) {  // an OnDestroy may add components
            Component* c = x->Components()[i].get();
            StopSequencesOf(c);
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
        }
        for (size_t i = 0; i < x->ChildCount(); ++i) destroyHooks(x->Child(i));
    };
    destroyHooks(o);
    if (SceneObject* p = o->Parent()) {
        auto& list = p->children_;
        auto it = std::find_if(list.begin(), list.end(), [o](auto& q) { return q.get() == o; });
        if (it != list.end()) list.erase(it);
    } else if (Scene* s = o->GetScene()) {
        s->DetachRoot(o).reset();
    }
}

void Engine::FlushDestroys() {
    for (int guard = 0; guard < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++guard) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : comps)
            if (Component* c = r.Get()) DestroyComponentNow(c);
        std::vector<Ref<SceneObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& r : objs)
            if (SceneObject* o = r.Get()) DestroyNow(o);
    }
}

void Engine::RunFrame(float dt) {
    if (quit_ || Suspended()) return;
    Scope context(*this);
    Time::BeginFrame(dt);
    Input::BeginFrame();
    for (auto& hook : inputPhaseHooks) hook();
    background_->Deliver(config_.fixedStep);

    if (firstSceneWaiting_ && drawnOnce_) {
        auto parsed = std::move(firstSceneWaiting_);
        StartLoadOf(firstSceneWaitingName_, parsed->path, parsed);
    }
    ActivateLoadedScene();
    if (quit_) return;
    // Pictures made off the frame go on textures a few a frame; a scene behind its veil waits for its own.
    resources_->InstallRealised(reveal_->Active() ? 1.0 : 0.003);
    reveal_->Finish(*resources_, renderSystem_);
    UpdateFade(Time::unscaledDeltaTime());
    // A window run puts the pictures of a scene waiting for activation on textures a few per frame, so the
    // frame it arrives in only builds objects. A fixed-step run keeps its frames as they always were.
    constexpr double kUploadSecondsPerFrame = 0.004;
    if (!config_.fixedStep && std::any_of(asyncOps_.begin(), asyncOps_.end(), [](auto& op) { return op->parsed_ && !op->done_; }))
        resources_->UploadDecodedAhead(kUploadSecondsPerFrame);

    RunStarts();
    fixedAccumulator_ += Time::deltaTime();
    while (fixedAccumulator_ >= Time::fixedDeltaTime() && !quit_) {
        RunUpdates(true);
        fixedAccumulator_ -= Time::fixedDeltaTime();
    }
    if (!quit_) RunUpdates(false);
    if (!quit_) RunSequences();
    if (!quit_) RunAdvance(Time::deltaTime());
    FlushDestroys();
    CollectGarbageSequences();
}

void Engine::Render() {
    drawnOnce_ = true;
    if (!renderSystem_) return;
    Scope context(*this);
    if (reveal_->Active()) reveal_->Ask(*resources_, *renderSystem_);
    if (fadeCover_ >= 1 || reveal_->Active()) {
        // Nothing shows through a closed veil: the frame is one clear, the cheapest thing a screen can present.
        renderSystem_->Backend().SetTarget(nullptr);
        renderSystem_->Backend().Clear(veilColour_.value_or(RenderSystem::kEmptyScreen));
        return;
    }
    renderSystem_->Render();
    if (fadeCover_ > 0) renderSystem_->DrawVeil(fadeCover_, veilColour_.value_or(RenderSystem::kEmptyScreen));
}

void Engine::HandleAppEvent(AppEvent e) {
    Scope context(*this);
    enum : unsigned { kBackground = 1, kUnfocused = 2, kMinimised = 4 };
    const unsigned before = away_;
    switch (e) {
    case AppEvent::WillEnterBackground: away_ |= kBackground; break;
    case AppEvent::DidEnterForeground: away_ &= ~kBackground; break;
    case AppEvent::FocusLost: away_ |= kUnfocused; break;
    case AppEvent::FocusGained: away_ &= ~kUnfocused; break;
    case AppEvent::Minimised: away_ |= kMinimised; break;
    case AppEvent::Restored: away_ &= ~kMinimised; break;
    case AppEvent::Terminating: WritePending(); return;
    case AppEvent::Exposed: return;
    }
    if (!before && away_) {
        Log::Info(std::string("the game holds (") + AppEventName(e) + ")");
        Audio::SetSuspended(true);
        WritePending();
    } else if (before && !away_) {
        Log::Info(std::string("the game goes on (") + AppEventName(e) + ")");
        Audio::SetSuspended(false);
    }
}

void Engine::WritePending() {
    // Completions stay queued for the next frame, where the game takes them as it always does.
    background_->WaitIdle();
    if (prefs_) prefs_->Flush();
}

void Engine::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Engine::Fatal(const std::string& message) {
    Log::Error(message);
    if (fatalMessage_.empty()) fatalMessage_ = message;
    quit_ = true;
    exitCode_ = 1;
}

// ---------------------------------------------------------------- awaitables

void NextFrame::await_suspend(Sequence::Handle h) {
    int64_t frame = Time::frameCount();
    h.promise().ready = [frame] { return Time::frameCount() > frame; };
}

void WaitSeconds::await_suspend(Sequence::Handle h) {
    int64_t frame = Time::frameCount();
    double deadline = Time::timePrecise() + seconds;
    h.promise().ready = [frame, deadline] { return Time::frameCount() > frame && Time::timePrecise() >= deadline - 1e-9; };
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    int64_t frame = Time::frameCount();
    auto pred = predicate;
    h.promise().ready = [frame, pred] { return Time::frameCount() > frame && pred(); };
}

void Sequence::promise_type::unhandled_exception() noexcept { Log::Error("a timed sequence ended with an exception"); }
