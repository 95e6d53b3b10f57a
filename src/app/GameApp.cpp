#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#include "app/AppPaths.h"
#include "app/DesktopServices.h"
#include "app/Registration.h"
#include "app/ScriptContext.h"
#include "app/ScriptRunner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/RenderBackend.h"
#include "platform/core/Time.h"
#include "platform/core/WorkerThread.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/scene/RasterCache.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDesktopLoop.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Localization.h"
#include "platform/web/WebPage.h"
#include "saves/StoreNotice.h"

namespace fs = std::filesystem;

namespace {
// Taken while the program starts, before main: the launch figure counts everything up to the first frame.
const auto kLaunched = std::chrono::steady_clock::now();
// A path of thousands of bytes would bury the message it is quoted in.
std::string Shortened(const std::string& path) {
    constexpr size_t kShown = 120;
    if (path.size() <= kShown) return path;
    return path.substr(0, kShown) + "... (" + std::to_string(path.size()) + " bytes)";
}
}  // namespace

GameApp::GameApp(CommandLineOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    script_.reset();
    if (engine_) {
        Engine::Scope context(*engine_);
        if (platform_) SdlAudio::Close();  // the engine's sound device, before the engine and SDL go
    }
    // The world goes first: its components may still write preferences or hold textures.
    engine_.reset();
    render_.reset();
    store_.reset();
    if (platform_) platform_->Shutdown();
}

bool GameApp::Init(std::string& error) {
    Log::SetVerbose(options_.verbose);
    bool headless = options_.headless || !options_.script.empty();

    auto services = std::make_shared<DesktopServices>(headless);
    assetsDir_ = !options_.assetsDir.empty() ? options_.assetsDir : services->AssetsDir();
    std::error_code ec;
    if (!fs::is_directory(assetsDir_, ec)) {
        error = "the designer data folder " + Shortened(assetsDir_) + " " +
                (ec ? "cannot be used: " + ec.message() : std::string("does not exist")) + " (use --assets DIR)";
        return false;
    }

    PlatformOptions po;
    po.headless = headless;
    po.windowWidth = options_.windowWidth;
    po.windowHeight = options_.windowHeight;
    po.fullscreen = options_.fullscreen;
    // The game screen is always 9:16; the window letterboxes it, and draws it at its own pixels (the size here is
    // the guess the first scene's pictures are drawn for, right unless a full screen or a dense display says else).
    // A browser draws it for the pixels the page has for it.
    po.matchOutput = !headless;
    const int pageHeight = headless ? 0 : WebPage::ScreenHeight();
    if (headless) {
        po.height = options_.windowHeight;
        po.width = options_.windowHeight * 9 / 16;
    } else if (pageHeight > 0) {
        po.height = std::clamp(pageHeight, 320, 4096);
        po.width = po.height * 9 / 16;
    } else {
        SdlPlatform::FitScreen(options_.windowWidth, options_.windowHeight, 9, 16, po.width, po.height);
    }
    // The engine is the run's context: the services, folders, settings and language set below are its own.
    EngineConfig cfg;
    cfg.assetsDir = assetsDir_;
    cfg.screenWidth = po.width;
    cfg.screenHeight = po.height;
    cfg.fixedStep = headless;
    if (options_.hasSeed) cfg.randomSeed = options_.seed;
    engine_ = std::make_unique<Engine>(cfg);
    Application::SetServices(services);

    // Without its font every label would be blank: the run stops with the file's name instead, before the window
    // opens. The files are read and checked beside the rest of the start, in this run's engine.
    auto font =
        std::async(WorkerThread::kAvailable ? std::launch::async : std::launch::deferred, [dir = assetsDir_, engine = engine_.get()] {
            Engine::Scope context(*engine);
            std::string why;
            const bool ok = FontRenderer::Open(dir + "/fonts/Comfortaa-Regular.ttf", dir + "/fonts/Comfortaa-Bold.ttf", why);
            if (WorkerThread::kAvailable) SdlPlatform::ReleaseThreadState();
            return ok ? std::string() : why;
        });

    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
        if (options_.fresh && !AppPaths::EmptyDataDir(dataDir_, error)) return false;
    } else {
        // --fresh without a folder never touches the player's real data.
        // In a browser the page mounts its lasting storage at a folder of its own before the game starts.
        dataDir_ = options_.fresh ? AppPaths::MakeTempDataDir() : WebPage::Active() ? WebPage::DataFolder() : services->DataDir();
        if (dataDir_.empty()) {
            error =
                "no home folder (HOME is not set and the password database has none) to keep the game's data in: "
                "set XDG_DATA_HOME or use --data-dir DIR";
            return false;
        }
    }
    // Checked before anything is written there: a store SQLite cannot open would quietly turn the whole run into
    // one that saves nothing.
    const fs::path storePath = fs::absolute(fs::path(dataDir_) / "prefs.sqlite3", ec);
    if (ec || storePath.string().size() > PreferenceStore::MaxPathBytes()) {
        error = "the data folder path " + Shortened(dataDir_) + " is too long: the store inside it may have at most " +
                std::to_string(PreferenceStore::MaxPathBytes()) + " bytes of path (use a shorter --data-dir)";
        return false;
    }
    // From here on the folder is absolute, and every file in it is named through Application::PersistentFile.
    Application::SetPersistentDataPath(dataDir_);
    dataDir_ = Application::persistentDataPath();
    fs::create_directories(dataDir_, ec);
    if (ec) {
        error = "can't create the data folder " + Shortened(dataDir_) + ": " + ec.message();
        return false;
    }
    AppPaths::RemoveStaleTempFiles(dataDir_);
    Log::AttachFile(Application::PersistentFile("game.log"));
    Log::Info("designer data: " + assetsDir_);

    // No cache folder (no home): the pictures are drawn anew at every start, and a photo is written in its album.
    // A browser's files outside the data folder last only as long as the page: a raster cache there would be
    // written at every visit, held in memory, and never read at the next.
    if (std::string cache = WebPage::Active() ? std::string() : services->CacheDir(); !cache.empty()) {
        RasterCache::SetFolder(cache + "/rasters");
        ScreenCapture::SetWorkFolder(cache + "/photos");
    }
    Settings::Load(assetsDir_ + "/settings.json");
    if (!options_.picturesDir.empty()) {
        Application::SetPicturesPath(options_.picturesDir);
    } else {
        // Found on the first photo: finding it may start a process, which a launch need not wait for.
        Application::SetPicturesPathResolver([services, album = Settings::GetString("galleryAlbum", "Atelier Duo")] {
            std::string folder = services->PicturesDir(album);
            ScreenCapture::RemoveStaleTemporaries(folder);
            return folder;
        });
    }
    // --lang, else the first of the system's languages the game speaks, else English.
    Localization::SetLocaleFolder(assetsDir_ + "/locale");
    const std::string pageLang = WebPage::Language();
    Localization::SetLanguage(Localization::ChooseLanguage(
        options_.lang, !pageLang.empty() ? std::vector<std::string>{pageLang} : SdlPlatform::PreferredLanguages()));

    po.title = Application::productName();
    // The window takes the longest to appear; everything that does not need it starts first and runs beside
    // it: the preference store opens on a thread, and a window run reads its first scene and draws that
    // scene's pictures on the loading thread meanwhile.
    auto store = std::async(WorkerThread::kAvailable ? std::launch::async : std::launch::deferred,
                            [file = Application::PersistentFile("prefs.sqlite3")] { return std::make_unique<PreferenceStore>(file); });
    engine_->GetResources().globalRasterScale = static_cast<float>(po.height) / 960.0f;
    // A photo cut short by a kill (or a power cut) left its temporary behind: cleared on a worker, beside the
    // first frames, not before them. The default album is found, and cleared, on the first photo.
    if (!options_.picturesDir.empty())
        engine_->Background().Submit([album = options_.picturesDir] { ScreenCapture::RemoveStaleTemporaries(album); });
    // Before anything may draw a label.
    if (std::string why = font.get(); !why.empty()) {
        error = why;
        return false;
    }
    if (!headless && !engine_->LoadFirstSceneInBackground(assetsDir_ + "/scenes/Preloader.json")) {
        error = engine_->FatalMessage();
        return false;
    }

    platform_ = std::make_unique<SdlPlatform>();
    if (!platform_->Init(po, error)) return false;
    // Never fails the run: without a sound device the game plays silently on the null output. A window
    // run opens the device beside its first frames instead of before them.
    // Without threads (the browser) it opens once the first scene is on screen, on the page's thread (the only
    // one that may); until then the clips load on the null output, and each is decoded on its first play.
    if (headless) SdlAudio::Open(headless);
    else if (WorkerThread::kAvailable) SdlAudio::OpenInBackground();

    store_ = store.get();
    RenderBackend* backend = &platform_->Renderer();
    if (!headless) {
        recorder_ = std::make_unique<FrameRecorder>(platform_->Renderer());
        backend = recorder_.get();
    }
    render_ = std::make_unique<RenderSystem>(*backend);
    engine_->SetRenderSystem(render_.get());
    engine_->SetPreferenceStore(store_.get());
    engine_->GetResources().SetBackend(backend);
    EventSystem::Install();
    RegisterComponentTypes();
    StoreNotice::Install(*engine_);
    if (!headless && WebPage::Active()) {
        WebPage::Attach(*store_);
        WebPage::SetInspector([this](const std::string& request) { return Inspect(request); });
    }
    return true;
}

std::string GameApp::Inspect(const std::string& request) {
    // The automation script's view of the game: where a finger would touch an object, what is on screen, what
    // is stored.
    script::Context context(*engine_, *store_, render_.get());
    const size_t space = request.find(' ');
    const std::string verb = request.substr(0, space);
    const std::string argument = space == std::string::npos ? "" : request.substr(space + 1);
    script::Failure failure;
    if (verb == "tap") {
        Vec2 point;
        if (!context.ScreenPointOf(argument, point, failure)) return "";
        Vec2 screen = context.ScreenSize();
        // From the top-left, as the page counts.
        return FloatChars::Shortest(point.x) + " " + FloatChars::Shortest(screen.y - point.y) + " " + FloatChars::Shortest(screen.x) + " " +
               FloatChars::Shortest(screen.y);
    }
    if (verb == "active") return context.ActiveObject(argument, failure) ? "1" : "0";
    if (verb == "scene") return engine_->ActiveScene() ? engine_->ActiveScene()->Name() : "";
    if (verb == "prefs") {
        std::string out;
        for (const auto& e : store_->All()) {
            out += e.key + "\t";
            switch (e.kind) {
            case PreferenceStore::Kind::Int: out += "int\t" + std::to_string(e.intValue); break;
            case PreferenceStore::Kind::Float: out += "float\t" + FloatChars::Shortest(e.floatValue); break;
            case PreferenceStore::Kind::String: out += "string\t" + e.stringValue; break;
            case PreferenceStore::Kind::None: out += "none\t"; break;
            }
            out += "\n";
        }
        return out;
    }
    return "";
}

namespace {
int MillisecondsSinceLaunch() {
    return static_cast<int>(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunched).count());
}
}  // namespace

bool GameApp::StartGame() { return engine_->LoadFirstScene(assetsDir_ + "/scenes/Preloader.json"); }

int GameApp::Run(MainLoop* loop) {
    if (!options_.script.empty()) {
        int code = 0;
        if (!BeginScript(code)) return code;
        HeadlessLoop headless;
        return (loop ? *loop : static_cast<MainLoop&>(headless)).Run(*this);
    }
    if (options_.headless) {
        std::cerr << "--headless runs need --script FILE\n";
        return 2;
    }
    lastFrame_ = SdlPlatform::NowSeconds();
    std::unique_ptr<MainLoop> platformLoop = MakePlatformLoop(*platform_);
    return (loop ? *loop : *platformLoop).Run(*this);
}

bool GameApp::BeginScript(int& exitCode) {
    script_ = std::make_unique<ScriptRunner>(*engine_, *store_, render_.get());
    std::string error;
    if (!script_->Load(options_.script, error)) {
        std::cerr << error << "\n";
        exitCode = ScriptRunner::kBadScript;
        return false;
    }
    script_->Begin([this] { return StartGame(); });
    return true;
}

bool GameApp::Iterate(double now) {
    if (!script_) return IterateWindow(now);
    const bool more = script_->Step();
    // A headless launch's figure: the first scene has run its first frame (tools/launch/headless_times.sh).
    if (!presented_ && engine_->ActiveScene() && Time::frameCount() > 0) {
        presented_ = true;
        Log::Info("first frame run " + std::to_string(MillisecondsSinceLaunch()) + " ms after launch");
    }
    return more;
}

void GameApp::Event(AppEvent e) {
    if (e == AppEvent::Exposed) exposed_ = true;
    const bool wasHeld = engine_->Suspended();
    engine_->HandleAppEvent(e);
    // The time spent away is not played: the first frame back starts the clock afresh.
    if (wasHeld && !engine_->Suspended()) lastFrame_ = -1;
}

double GameApp::IdleSeconds() const {
    // A held game changes nothing on the screen: only an event (coming back, an expose) wakes it.
    if (engine_->Suspended()) return kNoTimer;
    // Nothing changed on the screen: the next frame is due in a frame's time, sooner if an event comes.
    return unchanged_ ? 1.0 / 60.0 : 0;
}

int GameApp::Quit() {
    if (script_) return script_->Result();
    frameStats_.Flush();
    return engine_->ExitCode();
}

bool GameApp::IterateWindow(double now) {
    // The first scene is on its way since Init: the window shows its colour until its art fades in.
    if (engine_->QuitRequested()) return false;
    if (engine_->Suspended()) {
        // Held: the same picture, presented again only when the window lost it.
        if (exposed_) {
            recorder_->BeginFrame();
            engine_->Render();
            if (recorder_->EndFrame(true)) platform_->Renderer().Present();
        }
        exposed_ = false;
        return true;
    }
    // A long stall (a dragged window, a page in the background) must not fast-forward the game.
    float dt = lastFrame_ < 0 ? 0.0f : static_cast<float>(std::min(now - lastFrame_, 0.1));
    lastFrame_ = now;
    if (SdlAudio::InstallIfReady())
        engine_->ForEachObject([](SceneObject* o) {
            for (auto* source : o->GetComponents<AudioSource>()) source->MoveToCurrentOutput();
        });
    const auto workStart = std::chrono::steady_clock::now();
    engine_->RunFrame(dt);
    if (engine_->QuitRequested()) return false;
    recorder_->BeginFrame();
    engine_->Render();
    unchanged_ = !recorder_->EndFrame(exposed_);
    exposed_ = false;
    frameStats_.Add(engine_->ActiveScene() ? engine_->ActiveScene()->Name() : std::string("(no scene yet)"),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - workStart).count());
    if (unchanged_) return true;
    platform_->Renderer().Present();
    if (!presented_) {
        presented_ = true;
        LaunchMilestone("first frame", MillisecondsSinceLaunch());
    }
    if (!scenePresented_ && engine_->ActiveScene()) {
        scenePresented_ = true;
        LaunchMilestone("first scene", MillisecondsSinceLaunch());
        // Opened at once (no thread to open it on) and taken up at the next frame's start, like a device
        // that a thread opened.
        if (!WorkerThread::kAvailable) SdlAudio::OpenInBackground();
    }
    return true;
}
