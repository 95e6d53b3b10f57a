/*
 * Sets up a throwaway game for one test, then drives it either in this process or by starting the
 * game binary as a child. Open builds in dependency order, folder and config first, then store,
 * screen and engine, and Close takes them down with the engine first because it holds raw pointers
 * to the store and the renderer. The in-process helpers write scene files into the folder, queue
 * input and run frames on that engine. PlayGame shares only the folder with them: it writes a
 * script there and hands it to RunGame, which collects the child's output through a pipe.
 */
#include "TestWorld.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "ShippedData.h"
#include "app/Registration.h"
#include "platform/core/Application.h"
#include "platform/core/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

// POSIX leaves this declaration to the program; RunGame reads it to pass the current environment
// on.
extern char** environ;

namespace fs = std::filesystem;

LogCapture::LogCapture() {
    // The sink keeps `this`, so the capture has to stay at one address until its destructor
    // removes the sink.
    id_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines.push_back({level, text});
    });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

int LogCapture::Count(LogLevel level, const std::string& part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines) n += l.level == level && l.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}
int LogCapture::CountExact(LogLevel level, const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines) n += l.level == level && l.text == text ? 1 : 0;
    return n;
}
std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines.clear();
}

namespace {
// The game opens its shipped font before anything draws text; so does every test program that links this.
const bool kFontOpened = [] {
    // Runs before main, during static initialisation, when no test exists to fail, so a font error
    // goes to stderr and the program carries on.
    std::string error;
    const std::string fonts = ShippedDataDir() + "/fonts/";
    if (FontRenderer::Open(fonts + "Comfortaa-Regular.ttf", fonts + "Comfortaa-Bold.ttf", error)) return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}();

// <tmp>/atelier-<suite>.<test>-<pid>, with a number after it for a second world in the same test.
fs::path FolderForTest() {
    std::string name = "world";
    // Outside a running test there is no test info and the name stays "world".
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would make nested folders:
    // "Sizes/Grid.Fits/0" becomes "Sizes_Grid.Fits_0".
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path base = fs::temp_directory_path() / ("atelier-" + name + "-" + std::to_string(getpid()));
    fs::path dir = base;
    // Tries base, base-2, base-3 and so on. Only the name is chosen here; Open creates the folder
    // before another world can ask.
    for (int n = 2; fs::exists(dir); ++n) dir = base.string() + "-" + std::to_string(n);
    return dir;
}
}  // namespace

ProcessResult RunGame(const std::vector<std::string>& args, const std::string& cwd, const std::vector<std::string>& env,
                      const std::string& killAt) {
    std::vector<std::string> argv = {ATELIER_BINARY_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    // The pointers go into the strings of `argv`, so that vector must be complete before this loop
    // and unchanged until the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    std::vector<char*> cenv;
    cenv.reserve(envStrings.size());
    // The caller's variables go ahead of the inherited ones, so for a name present in both, a
    // lookup that takes the first match finds the caller's value.
    for (auto& e : envStrings) cenv.push_back(e.data());
    for (char** e = environ; *e; ++e) cenv.push_back(*e);
    cenv.push_back(nullptr);

    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams share one pipe, which keeps their text in the order it was written.
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report the end of output after
    // the child exits.
    close(pipefd[1]);
    ProcessResult result;
    // posix_spawn returns its error code. There is no child to wait for, and exitCode keeps its
    // -1.
    if (rc != 0) {
        close(pipefd[0]);
        return result;
    }
    char buf[4096];
    ssize_t n;
    // The whole output so far is searched before each read, so a `killAt` text split across two
    // reads is still found, and no further read can block once it is there.
    while ((killAt.empty() || result.output.find(killAt) == std::string::npos) && (n = read(pipefd[0], buf, sizeof buf)) > 0)
        result.output.append(buf, static_cast<size_t>(n));
    // Also reached when the output ended without the text. The child has not been waited for yet,
    // so the pid still belongs to it.
    if (!killAt.empty()) kill(pid, SIGKILL);
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal's death is reported as shells do: SIGKILL is 9, so a killed game gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

TestWorld::TestWorld(WorldOptions o) : options(std::move(o)) { Open(); }

TestWorld::~TestWorld() { Finish(); }

void TestWorld::Open() {
    dir = FolderForTest();
    userDir = dir / "user";
    fs::create_directories(userDir);
    // Reopening starts from default settings, dropping whatever the test changed in `config`.
    config = EngineConfig{};
    // The shipped folder wins over `options.assets`. Otherwise "" gives `dir` itself and "data"
    // gives dir/data.
    config.assetsDir = options.shippedData ? ShippedDataDir() : (options.assets.empty() ? dir : dir / options.assets).string();
    config.randomSeed = std::mt19937::default_seed;  // every test's engine draws the same numbers
    fs::create_directories(config.assetsDir);
    if (options.components) RegisterComponentTypes();
    if (options.store) store = std::make_unique<PreferenceStore>((userDir / "prefs.sqlite3").string());
    // Has to come before MakeEngine, which attaches a renderer only if one exists by then.
    if (options.screen.width > 0 && options.screen.height > 0) OpenScreen();
    if (options.engine) MakeEngine();
    open_ = true;
}

void TestWorld::OpenScreen() {
    PlatformOptions po;
    po.headless = true;
    po.width = options.screen.width;
    po.height = options.screen.height;
    platform = std::make_unique<SdlPlatform>();
    std::string error;
    if (!platform->Init(po, error)) {
        // The test is marked failed but goes on: `render` stays null and the engine is made
        // without a screen.
        ADD_FAILURE() << "no headless screen: " << error;
        platform.reset();
        return;
    }
    render = std::make_unique<RenderSystem>(platform->Renderer());
}

void TestWorld::Finish() {
    // Closing first releases the store's file before its folder goes. The error_code form of
    // remove_all reports a failed removal without throwing, which matters because the destructor
    // comes through here.
    Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Users go before what they use: the engine before the renderer and store, the renderer before the
// platform whose renderer it was built on. Resetting an empty pointer does nothing, so a second
// call, as from TearDown and then the destructor, is harmless.
void TestWorld::Close() {
    engine.reset();
    render.reset();
    store.reset();
    platform.reset();
    open_ = false;
}

// The engine comes first because the wiring at the end takes no engine argument and acts on the
// current one.
void TestWorld::MakeEngine() {
    engine = std::make_unique<Engine>(config);
    Application::SetPersistentDataPath(userDir.string());
    if (store) engine->SetPreferenceStore(store.get());
    if (render) {
        engine->SetRenderSystem(render.get());
        engine->GetResources().SetBackend(&platform->Renderer());
    }
    // This wiring installs the event system too, so `options.ui` counts only without the shipped
    // data.
    if (options.shippedData) WireShippedGame();
    else if (options.ui) EventSystem::Install();
}

void TestWorld::RestartEngine() {
    // Without this reset the new engine would be built while the old one was still alive, since
    // the assignment destroys the old one last.
    engine.reset();
    MakeEngine();
}

void TestWorld::NewStore() {
    // The engine points at the old store, which the next line destroys. The first call opens
    // prefs1.sqlite3; the earlier file stays in the folder.
    engine.reset();
    store = std::make_unique<PreferenceStore>((userDir / ("prefs" + std::to_string(++stores_) + ".sqlite3")).string());
    if (options.engine) MakeEngine();
}

ProcessResult TestWorld::PlayGame(const std::string& script, const std::vector<std::string>& args, const std::string& killAt) {
    // The counter gives each run its own file, run1.script, then run2.script. The child is not
    // told about `userDir`; a test that wants it used passes it in `args`.
    const std::string file = Write("run" + std::to_string(++plays_) + ".script", script);
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--script", file});
    return RunGame(all, "", {}, killAt);
}

std::string TestWorld::Write(const std::string& relative, const std::string& text) const {
    const fs::path p = dir / relative;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

void TestWorld::CopyFixture(const std::string& fromTests, const std::string& relative) const {
    const fs::path from = fs::path(ATELIER_SOURCE_DIR) / "tests" / fromTests;
    const fs::path to = (dir / relative).lexically_normal();
    // A folder's contents land directly in `to`, while a single file needs only its parent made. A
    // missing fixture makes the copy throw.
    fs::create_directories(fs::is_directory(from) ? to : to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string TestWorld::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> TestWorld::Files(const fs::path& folder) {
    std::vector<fs::path> out;
    // With an error code, a missing folder yields an empty walk instead of an exception. The order
    // of the files is unspecified.
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

bool TestWorld::LoadScene(const std::string& sceneJson, const std::string& name) {
    return engine->LoadFirstScene(Write("scenes/" + name + ".json", sceneJson));
}
void TestWorld::StartScene(const std::string& name, const std::string& sceneJson) {
    // A failed ASSERT leaves only this function; the calling test continues unless it checks for a
    // fatal failure.
    ASSERT_TRUE(LoadScene(sceneJson, name)) << engine->FatalMessage();
}
bool TestWorld::LoadSceneNamed(const std::string& name) { return engine->LoadFirstScene(engine->SceneFile(name)); }

void TestWorld::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->RunFrame(dt);
}

bool TestWorld::Active(const std::string& path) const {
    SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
}

void TestWorld::Click(const std::string& path) {
    SceneObject* o = Find(path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path << " is not shown";
    Button* b = o->GetComponent<Button>();
    ASSERT_TRUE(b) << path;
    // Calls the button directly, with no touch or raycast, so a window covering it makes no
    // difference here. Tap sends the press through the input queue.
    b->Click();
}

void TestWorld::Tap(const std::string& path) { Hold(path, 0); }

void TestWorld::Hold(const std::string& path, float seconds) {
    SceneObject* o = Find(path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
    Graphic* g = o->GetComponent<Graphic>();
    ASSERT_TRUE(g) << path;
    // Measured once: the finger stays at this point even if the control moves during the hold.
    const Vec2 at = g->ScreenRect().Center();
    Input::QueueTouchDown(0, at);
    Frames(1);
    // Holding for 0.04 s runs three frames (t = 0, 0.017, 0.033), besides the one after the touch
    // down and the one after the touch up.
    for (float t = 0; t < seconds; t += 1.0f / 60) Frames(1);
    Input::QueueTouchUp(0, at);
    Frames(1);
}
