#include "TestWorld.h"

#include <unistd.h>

#include <fstream>

#include "ShippedData.h"
#include "app/Registration.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/ProcessState.h"

namespace fs = std::filesystem;

LogCapture::LogCapture() {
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
// <tmp>/atelier-<suite>.<test>-<pid>, with a number after it for a second world in the same test.
fs::path FolderForTest() {
    std::string name = "world";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path base = fs::temp_directory_path() / ("atelier-" + name + "-" + std::to_string(getpid()));
    fs::path dir = base;
    for (int n = 2; fs::exists(dir); ++n) dir = base.string() + "-" + std::to_string(n);
    return dir;
}
}  // namespace

TestWorld::TestWorld(WorldOptions o) : options(std::move(o)) { Open(); }

TestWorld::~TestWorld() { Finish(); }

void TestWorld::Open() {
    ProcessState::Reset();
    dir = FolderForTest();
    userDir = dir / "user";
    fs::create_directories(userDir);
    config = EngineConfig{};
    config.assetsDir = options.shippedData ? ShippedDataDir() : (options.assets.empty() ? dir : dir / options.assets).string();
    fs::create_directories(config.assetsDir);
    Application::SetPersistentDataPath(userDir.string());
    if (options.components) RegisterComponentTypes();
    if (options.store) store = std::make_unique<PreferenceStore>((userDir / "prefs.sqlite3").string());
    MakeEngine();
}

void TestWorld::Finish() {
    Close();
    ProcessState::Reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void TestWorld::Close() {
    engine.reset();
    store.reset();
}

void TestWorld::MakeEngine() {
    engine = std::make_unique<Engine>(config);
    if (store) engine->SetPreferenceStore(store.get());
    if (options.shippedData) WireShippedGame();
    else if (options.ui) EventSystem::Install();
}

void TestWorld::RestartEngine() {
    engine.reset();
    MakeEngine();
}

std::string TestWorld::Write(const std::string& relative, const std::string& text) const {
    const fs::path p = dir / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

void TestWorld::CopyFixture(const std::string& fromTests, const std::string& relative) const {
    const fs::path from = fs::path(ATELIER_SOURCE_DIR) / "tests" / fromTests;
    const fs::path to = (dir / relative).lexically_normal();
    fs::create_directories(fs::is_directory(from) ? to : to.parent_path());
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

bool TestWorld::LoadScene(const std::string& sceneJson, const std::string& name) {
    return engine->LoadFirstScene(Write("scenes/" + name + ".json", sceneJson));
}
void TestWorld::StartScene(const std::string& name, const std::string& sceneJson) {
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
    b->Click();
}

void TestWorld::Tap(const std::string& path) { Hold(path, 0); }

void TestWorld::Hold(const std::string& path, float seconds) {
    SceneObject* o = Find(path);
    ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
    Graphic* g = o->GetComponent<Graphic>();
    ASSERT_TRUE(g) << path;
    const Vec2 at = g->ScreenRect().Center();
    Input::QueueTouchDown(0, at);
    Frames(1);
    for (float t = 0; t < seconds; t += 1.0f / 60) Frames(1);
    Input::QueueTouchUp(0, at);
    Frames(1);
}
