// The engine is the run's context: a new engine is a fresh run, and two engines alive in one process, each driven
// in turn, never see each other's scene, instances, language, preference store, clock, input or settings.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "../TestWorld.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Permissions.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/WorkerThread.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/Localization.h"

namespace {

// A component that registers itself in its engine, as the game's single instances do (GameDressUp::Instance()).
class ContextProbe : public Component {
    COMPONENT_TYPE(ContextProbe)
public:
    static ContextProbe* Instance() { return Engine::Current().Registered<ContextProbe>(); }
    int updates = 0;
    void Awake() override { Engine::Current().Registered<ContextProbe>() = this; }
    void Update() override { ++updates; }
    void OnDestroy() override {
        if (ContextProbe*& instance = Engine::Current().Registered<ContextProbe>(); instance == this) instance = nullptr;
    }
};
DEFINE_TYPE(ContextProbe, TypeBuilder<ContextProbe>("ContextProbe").Base<Component>())

// Run-wide state of a kind the engine does not know, as the game keeps it in the engine's slots.
struct Tally {
    int value = 0;
};

std::string SceneWith(const std::string& objectName) {
    return R"({"objects": [{"name": ")" + objectName + R"(", "components": [{"type": "ContextProbe"}]}]})";
}

// Everything one world sets in its own engine.
void Furnish(TestWorld& world, const std::string& name, const std::string& lang, const std::string& greeting, int owner) {
    world.StartScene(name, SceneWith("OnlyIn" + name));
    ASSERT_TRUE(Localization::LoadTableFromText(lang, R"({"greeting": ")" + greeting + R"("})"));
    Settings::LoadFromText(R"({"productName": "Engine )" + name + R"("})");
    Permissions::SetAnswer("camera", owner == 1);
    Preferences::SetInt("owner", owner);
    Engine::Current().State<Tally>().value = owner;
}

TEST(EngineContext, TwoEnginesInOneProcessNeverSeeEachOther) {
    TypeRegistry::Register(ContextProbe::Type());
    TestWorld a({.components = false});
    Furnish(a, "A", "en", "Hello", 1);
    ContextProbe* probeA = ContextProbe::Instance();
    ASSERT_NE(probeA, nullptr);

    TestWorld b({.components = false});  // the thread now works in b
    ASSERT_EQ(&Engine::Current(), b.engine.get());
    Furnish(b, "B", "ru", "Привет", 2);
    ContextProbe* probeB = ContextProbe::Instance();
    ASSERT_NE(probeB, nullptr);
    EXPECT_NE(probeA, probeB);

    // Driving b: its clock, its scene, its input.
    Input::QueueTouchDown(0, {10, 10});
    b.Frames(30);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_EQ(probeB->updates, 30);
    EXPECT_EQ(Input::touchCount(), 1);

    {
        Engine::Scope inA(*a.engine);
        EXPECT_EQ(Time::frameCount(), 0) << "a was never driven";
        EXPECT_EQ(Time::time(), 0.0f);
        EXPECT_EQ(probeA->updates, 0);
        EXPECT_EQ(ContextProbe::Instance(), probeA);
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_EQ(Localization::Language(), "en");
        EXPECT_EQ(Localization::Get("greeting"), "Hello");
        EXPECT_EQ(Application::productName(), "Engine A");
        EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("camera"));
        EXPECT_EQ(Preferences::GetInt("owner"), 1);
        EXPECT_EQ(Application::persistentDataPath(), a.userDir.string());
        EXPECT_EQ(Engine::Current().State<Tally>().value, 1);
        EXPECT_NE(a.engine->FindPath("OnlyInA"), nullptr);
        EXPECT_EQ(a.engine->FindPath("OnlyInB"), nullptr);
    }
    ASSERT_EQ(&Engine::Current(), b.engine.get()) << "the scope put b back";

    // Driving a runs a in its own context and leaves the thread in b.
    {
        Engine::Scope inA(*a.engine);
        Input::QueueKey(KeyCode::Space);
    }
    a.Frames(1);
    {
        Engine::Scope inA(*a.engine);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    }
    a.Frames(4);
    EXPECT_EQ(probeA->updates, 5);
    EXPECT_EQ(&Engine::Current(), b.engine.get());
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_EQ(probeB->updates, 30);
    EXPECT_EQ(ContextProbe::Instance(), probeB);
    EXPECT_EQ(Localization::Language(), "ru");
    EXPECT_EQ(Localization::Get("greeting"), "Привет");
    EXPECT_EQ(Application::productName(), "Engine B");
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("camera"));
    EXPECT_EQ(Preferences::GetInt("owner"), 2);
    EXPECT_EQ(Application::persistentDataPath(), b.userDir.string());
    EXPECT_EQ(Engine::Current().State<Tally>().value, 2);
    EXPECT_EQ(b.engine->FindPath("OnlyInA"), nullptr);
    b.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space)) << "the key went to a";

    // A thread the engine's code starts works in the engine that started it.
    const Engine* seen = nullptr;
    std::thread worker = WorkerThread::Start([&] { seen = &Engine::Current(); });
    if (worker.joinable()) worker.join();
    EXPECT_EQ(seen, b.engine.get());

    // One engine ending leaves the other whole.
    b.Close();
    Engine::SetCurrent(a.engine.get());
    EXPECT_EQ(ContextProbe::Instance(), probeA);
    a.Frames(1);
    EXPECT_EQ(probeA->updates, 6);
    EXPECT_EQ(Preferences::GetInt("owner"), 1);
}

TEST(EngineContext, ANewEngineIsAFreshRun) {
    TypeRegistry::Register(ContextProbe::Type());
    TestWorld world({.components = false});
    Furnish(world, "A", "ru", "Привет", 1);
    Time::SetTimeScale(3);
    EventSystem::pixelDragThreshold() = 99;
    Input::QueueTouchDown(0, {1, 1});
    world.Frames(10);
    const int drawn = Random::Range(0, 1 << 30);
    Application::SetPicturesPath(world.dir.string());

    world.RestartEngine();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(EventSystem::pixelDragThreshold(), EventSystem::kDefaultDragThreshold);
    EXPECT_EQ(Localization::Language(), "");
    EXPECT_EQ(Settings::GetString("productName"), "");
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("camera"));
    EXPECT_EQ(Application::picturesPath(), "");
    EXPECT_EQ(Engine::Current().State<Tally>().value, 0);
    EXPECT_EQ(ContextProbe::Instance(), nullptr);
    EXPECT_EQ(world.engine->ActiveScene(), nullptr);
    EXPECT_EQ(Preferences::GetInt("owner"), 1) << "the store is the application's, kept across engines";
    EXPECT_EQ(Random::Range(0, 1 << 30), drawn) << "the same seed draws the same numbers again";
}

// A slot goes with its engine: after the scene's components are gone (so they can still reach it as they end), in
// the reverse order of making.
std::vector<std::string>& Ends() {
    static std::vector<std::string> ends;
    return ends;
}
struct First {
    ~First() { Ends().push_back("first"); }
};
struct Second {
    Second() { Engine::Current().State<First>(); }  // made while Second is made: it outlives Second
    ~Second() { Ends().push_back("second"); }
};
class EndProbe : public Component {
    COMPONENT_TYPE(EndProbe)
public:
    void OnDestroy() override {
        Engine::Current().State<Tally>().value = 7;  // the slots are still there
        Ends().push_back("component");
    }
};
DEFINE_TYPE(EndProbe, TypeBuilder<EndProbe>("EndProbe").Base<Component>())

TEST(EngineContext, SlotsEndWithTheirEngineAfterItsScenesNewestFirst) {
    TypeRegistry::Register(EndProbe::Type());
    Ends().clear();
    TestWorld world({.store = false, .components = false});
    world.StartScene("Ends", R"({"objects": [{"name": "Probe", "components": [{"type": "EndProbe"}]}]})");
    Engine::Current().State<Second>();
    EXPECT_EQ(&Engine::Current().State<First>(), &Engine::Current().State<First>()) << "one per engine";
    world.Close();
    EXPECT_EQ(Ends(), (std::vector<std::string>{"component", "second", "first"}));
    EXPECT_FALSE(Engine::HasCurrent()) << "an engine that ends leaves no engine running";
}

}  // namespace
