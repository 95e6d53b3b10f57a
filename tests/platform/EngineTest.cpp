// The engine's object model and frame loop: lifecycle hooks, deferred destruction, copies, lookups and
// scene switches, observed through a component that writes every hook it receives into one log.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Bindings.h"

namespace {

// One log for all probes, kept in a function-local static. It outlives each test, so the fixture
// clears it before and after.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// Per-test behaviour, keyed "<label>.<hook>".
std::map<std::string, std::function<void(class HookProbe&)>>& Scripts() {
    // A script is found by the label the probe has at the moment of the hook, so renaming or
    // relabelling a probe changes which script it runs.
    static std::map<std::string, std::function<void(HookProbe&)>> scripts;
    return scripts;
}

class HookProbe : public Component {
    COMPONENT_TYPE(HookProbe)
public:
    // A label from scene JSON is in place before Awake, but one assigned after AddComponent on an
    // active object comes too late for Awake and OnEnable, which log the object's name.
    std::string label;  // defaults to the object's name
    int value = 0;
    // The link fields cover an object, a component and a list of components. A Ref tests false
    // once its target is destroyed, which the tests use to see when destruction happens.
    Ref<SceneObject> other;
    Ref<HookProbe> peer;
    std::vector<Ref<HookProbe>> peers;

    // Worked out at each call, so a copied object logs under its new name, such as "Orig(Clone)".
    std::string Label() const { return label.empty() ? Name() : label; }
    void SetValue(int v) { value = v; }
    void Awake() override { Hook("Awake"); }
    void OnEnable() override { Hook("OnEnable"); }
    void OnDisable() override { Hook("OnDisable"); }
    void Start() override { Hook("Start"); }
    void Update() override { Hook("Update"); }
    void FixedUpdate() override { Hook("FixedUpdate"); }
    void Advance(float) override { Hook("Advance"); }
    void OnDestroy() override { Hook("OnDestroy"); }

    // The hook is logged before its script runs, so whatever the script logs or sets off comes
    // after the hook's own line. A hook without a script is only logged.
    void Hook(const std::string& hook) {
        Calls().push_back(Label() + "." + hook);
        auto it = Scripts().find(Label() + "." + hook);
        if (it != Scripts().end()) it->second(*this);
    }
};
// The quoted names are the ones scene JSON and InvokeMethod use; changing one breaks the JSON in
// these tests, not the build.
DEFINE_TYPE(HookProbe, TypeBuilder<HookProbe>("HookProbe")
                           .Base<Component>()
                           .Field("label", &HookProbe::label)
                           .Field("value", &HookProbe::value)
                           .Field("other", &HookProbe::other)
                           .Field("peer", &HookProbe::peer)
                           .Field("peers", &HookProbe::peers)
                           .Method("SetValue", &HookProbe::SetValue))

// The same probe declared process-wide: the only kind of component an object that survives scene loads may carry.
class KeptProbe : public HookProbe {
    COMPONENT_TYPE(KeptProbe)
};
// The base brings the fields along and lets GetComponent<HookProbe> find a KeptProbe too. The
// ProcessWide flag is what lets DontDestroyOnLoad accept it.
DEFINE_TYPE(KeptProbe, TypeBuilder<KeptProbe>("KeptProbe").Base<HookProbe>().Flags(ProcessWide))

using Strings = std::vector<std::string>;

// The calls of some hooks (all when none are named).
Strings Only(const Strings& calls, const Strings& hooks) {
    Strings out;
    for (auto& c : calls) {
        bool keep = hooks.empty();
        // The dot is part of the match, so asking for "Update" does not also pick "F.FixedUpdate".
        for (auto& h : hooks)
            if (c.ends_with("." + h)) keep = true;
        if (keep) out.push_back(c);
    }
    return out;
}
// The calls since the last Take.
Strings Take(const Strings& hooks = {}) {
    Strings out = Only(Calls(), hooks);
    // Calls that the filter left out are dropped as well. To look at one frame through two
    // filters, take everything once and use Only on the result.
    Calls().clear();
    return out;
}

// The name is taken by value because the sequence is resumed a frame later, when a reference to
// the caller's temporary string would dangle.
Sequence LogAfterOneFrame(std::string name) {
    Calls().push_back(name + ".begin");
    co_await NextFrame();
    Calls().push_back(name + ".resumed");
}

class EngineTest : public EngineFixture {
protected:
    void SetUp() override {
        // The fixture registers no component types itself, so both probes must be known before a
        // test loads a scene that names them.
        TypeRegistry::Register(HookProbe::Type());
        TypeRegistry::Register(KeptProbe::Type());
        Calls().clear();
        Scripts().clear();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        // Scripts stay in place until the fixture has finished. The test body's locals are gone by
        // now, so a script that could still run here must not capture them by reference.
        EngineFixture::TearDown();
        Scripts().clear();
        Calls().clear();
    }
    SceneObject* Path(const std::string& p) { return engine->FindPath(p); }
    // Gives null both for a missing object and for an object without a probe. A KeptProbe counts
    // as a probe.
    HookProbe* ProbeAt(const std::string& p) {
        SceneObject* o = Path(p);
        return o ? o->GetComponent<HookProbe>() : nullptr;
    }
    SceneObject* MakeProbe(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = engine->CreateObject(name, parent);
        // On an active object AddComponent runs Awake and OnEnable before it returns, so the log
        // already holds both when MakeProbe ends.
        o->AddComponent<HookProbe>();
        return o;
    }
};

TEST_F(EngineTest, OneFrameRunsInputSwitchStartFixedUpdateSequencesAdvanceDestroy) {
    WriteScene("Second", R"({"objects": [{"name": "New", "components": [{"type": "HookProbe"}]}]})");
    StartScene("First", R"({"objects": [{"name": "Old", "components": [{"type": "HookProbe"}]}]})");
    EXPECT_EQ(Take(), (Strings{"Old.Awake", "Old.OnEnable"}));

    // 0.02 s frames make exactly one fixed step each.
    engine->RunFrame(0.02f);
    EXPECT_EQ(Take(), (Strings{"Old.Start", "Old.FixedUpdate", "Old.Update", "Old.Advance"}));

    // Added after the first frame, which is why "input" is missing from that frame's calls and
    // opens the later ones.
    engine->inputPhaseHooks.push_back([] { Calls().push_back("input"); });
    engine->sceneLoadedHooks.push_back([](Scene& s) { Calls().push_back("loaded " + s.Name()); });
    // A sequence runs up to its first co_await inside StartSequence, so its "begin" line falls
    // between New.Start and the fixed update.
    Scripts()["New.Start"] = [](HookProbe& p) { p.StartSequence(LogAfterOneFrame("New.sequence")); };
    // The count is 3 in the third RunFrame of this test, the one after the switch. The object asks
    // for its own end in Update and still gets Advance in that frame.
    Scripts()["New.Update"] = [](HookProbe& p) {
        if (Time::frameCount() == 3) Engine::Current().Destroy(p.Owner());
    };
    engine->LoadScene("Second");
    engine->RunFrame(0.02f);
    // The switch comes after input and before the start phase, so the new scene's object wakes,
    // starts and updates in the very frame that unloads the old one.
    EXPECT_EQ(Take(), (Strings{"input", "Old.OnDisable", "Old.OnDestroy", "loaded Second", "New.Awake", "New.OnEnable", "New.Start",
                               "New.sequence.begin", "New.FixedUpdate", "New.Update", "New.Advance"}));
    engine->RunFrame(0.02f);
    // The sequence waited for one frame and goes on after Update and before Advance; the
    // destruction asked for in Update comes last.
    EXPECT_EQ(Take(),
              (Strings{"input", "New.FixedUpdate", "New.Update", "New.sequence.resumed", "New.Advance", "New.OnDisable", "New.OnDestroy"}));
    EXPECT_EQ(engine->Find("New"), nullptr);
}

TEST_F(EngineTest, SceneObjectsAwakeAfterTheWholeSceneIsBuiltInHierarchyOrder) {
    bool peerSetAndAsleep = false;
    // B is listed last, so A can find it linked, filled with 5 and still asleep only if all
    // objects are built before the first Awake.
    Scripts()["A.Awake"] = [&](HookProbe& p) { peerSetAndAsleep = p.peer && !p.peer->HasAwoken() && p.peer->value == 5; };
    StartScene("Main", R"({"objects": [
      {"name": "A", "components": [{"type": "HookProbe", "peer": "B"}], "children": [
        {"name": "A1", "components": [{"type": "HookProbe"}]}]},
      {"name": "Hidden", "active": false, "components": [{"type": "HookProbe"}], "children": [
        {"name": "H1", "components": [{"type": "HookProbe"}]}]},
      {"name": "B", "components": [{"type": "HookProbe", "value": 5}]}
    ]})");
    EXPECT_TRUE(peerSetAndAsleep);
    EXPECT_EQ(Take(), (Strings{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));

    // An inactive object wakes at its first activation, then starts in the next frame's update phase.
    engine->FindAnywhere("Hidden")->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"Hidden.Awake", "Hidden.OnEnable", "H1.Awake", "H1.OnEnable"}));
    engine->RunFrame(0.01f);
    // Taken once and filtered twice, because Take empties the log.
    Strings calls = Take();
    EXPECT_EQ(Only(calls, {"Start"}), (Strings{"A.Start", "A1.Start", "B.Start", "Hidden.Start", "H1.Start"}));  // in waking order
    // Updates follow the hierarchy and not the waking order: Hidden comes before B although it
    // started after it.
    EXPECT_EQ(Only(calls, {"Update"}), (Strings{"A.Update", "A1.Update", "Hidden.Update", "H1.Update", "B.Update"}));
    // Switching an object off and on again must not wake or start it a second time.
    engine->FindAnywhere("Hidden")->SetActive(false);
    engine->FindAnywhere("Hidden")->SetActive(true);
    engine->RunFrame(0.01f);
    EXPECT_EQ(Take({"Awake", "Start"}), Strings{});
}

TEST_F(EngineTest, AnAwakeThatMovesItsOwnObjectLeavesNoOtherObjectAsleep) {
    // A surviving object that leaves the scene in its Awake, and a child that makes itself a root.
    Scripts()["Music.Awake"] = [](HookProbe& p) { Engine::Current().DontDestroyOnLoad(p.Owner()); };
    // Both scripts take an object out of a list while the scene is being woken. When Mover leaves
    // Parent, Sibling moves from index 1 to 0, so a plain walk by index would step over it and
    // leave it asleep.
    Scripts()["Mover.Awake"] = [](HookProbe& p) { p.Owner()->SetParent(nullptr); };
    StartScene("Main", R"({"objects": [
      {"name": "Music", "components": [{"type": "KeptProbe"}]},
      {"name": "Next", "components": [{"type": "HookProbe"}]},
      {"name": "Parent", "children": [
        {"name": "Mover", "components": [{"type": "HookProbe"}]},
        {"name": "Sibling", "components": [{"type": "HookProbe"}]}]}
    ]})");
    EXPECT_EQ(Take({"Awake"}), (Strings{"Music.Awake", "Next.Awake", "Mover.Awake", "Sibling.Awake"}));
    EXPECT_EQ(engine->PersistentScene().FindRoot("Music"), engine->Find("Music"));
    engine->RunFrame(0.01f);
    Strings starts = Take({"Start"});
    // Sorted because only the set of started objects matters here, not their order.
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (Strings{"Mover.Start", "Music.Start", "Next.Start", "Sibling.Start"}));
}

TEST_F(EngineTest, EnableAndDisableHooksFollowEveryChange) {
    StartScene("Main", R"({"objects": [{"name": "Shelf", "active": false}]})");
    SceneObject* p = MakeProbe("P");
    SceneObject* c = MakeProbe("C", p);
    HookProbe* probe = c->GetComponent<HookProbe>();
    SceneObject* shelf = engine->FindAnywhere("Shelf");
    EXPECT_EQ(Take(), (Strings{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));

    struct Step {
        const char* what;
        std::function<void()> act;
        Strings expected;
    };
    // The steps build on each other and can't be reordered. For example, C is switched off while P
    // is inactive, which logs nothing, and so bringing P back enables P alone.
    std::vector<Step> steps = {
        {"deactivate the parent", [&] { p->SetActive(false); }, {"P.OnDisable", "C.OnDisable"}},
        {"again", [&] { p->SetActive(false); }, {}},
        {"child off under an inactive parent", [&] { c->SetActive(false); }, {}},
        {"parent back", [&] { p->SetActive(true); }, {"P.OnEnable"}},
        {"child back", [&] { c->SetActive(true); }, {"C.OnEnable"}},
        {"component off", [&] { probe->SetEnabled(false); }, {"C.OnDisable"}},
        {"component off again", [&] { probe->SetEnabled(false); }, {}},
        {"component on", [&] { probe->SetEnabled(true); }, {"C.OnEnable"}},
        {"moved under an inactive object", [&] { c->SetParent(shelf); }, {"C.OnDisable"}},
        {"moved back", [&] { c->SetParent(p); }, {"C.OnEnable"}},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(Take(), s.expected) << s.what;
    }

    // A disabled component has woken but neither starts nor updates until it is enabled.
    probe->SetEnabled(false);
    // Drops the OnDisable that switching the component off has just logged.
    Take();
    Frames(2);
    // No frame has run before this, so P starts here as well: one Start and two Updates over two
    // frames, and nothing from C.
    EXPECT_EQ(Take({"Start", "Update"}), (Strings{"P.Start", "P.Update", "P.Update"}));
    probe->SetEnabled(true);
    Frames(1);
    // C starts only now, in its first frame enabled, and then updates after its parent.
    EXPECT_EQ(Take({"OnEnable", "Start", "Update"}), (Strings{"C.OnEnable", "C.Start", "P.Update", "C.Update"}));
    EXPECT_TRUE(probe->HasStarted());
}

TEST_F(EngineTest, FixedStepsRunFiftyTimesPerSecondOfGameTime) {
    struct Row {
        float dt, timeScale;
        int frames, fixedSteps;
    };
    // The expected count is frames * dt * scale * 50: 180 frames of 1/60 s make 3 s and 150 steps,
    // and 240 such frames at scale 0.25 make 1 s and 50 steps. Frames of 0.1 s need five steps
    // each, and scale 0 gives none.
    for (Row r : {Row{0.02f, 1, 50, 50}, Row{1.0f / 60, 1, 180, 150}, Row{1.0f / 30, 1, 90, 150}, Row{0.1f, 1, 10, 50},
                  Row{0.02f, 0.5f, 100, 50}, Row{1.0f / 60, 0.25f, 240, 50}, Row{0.02f, 0, 10, 0}}) {
        // A new engine for each row, so time left over from one row can't add a step to the next;
        // the time scale has to be set after it, since a restart puts it back to 1.
        RestartEngine();
        StartScene("Main", R"({"objects": [{"name": "F", "components": [{"type": "HookProbe"}]}]})");
        Time::SetTimeScale(r.timeScale);
        Take();
        Frames(r.frames, r.dt);
        EXPECT_EQ(static_cast<int>(Take({"FixedUpdate"}).size()), r.fixedSteps) << r.dt << " s frames at scale " << r.timeScale;
    }
}

TEST_F(EngineTest, ABrokenFrameDurationOrTimeScaleStopsTheClockForThatFrameOnly) {
    StartScene("Main", R"({"objects": [{"name": "F", "components": [{"type": "HookProbe"}]}]})");
    // None of the three may reach the clock: a single NaN or infinity added to it would spoil each
    // later sum.
    for (float dt : {std::nanf(""), -1.0f, INFINITY}) engine->RunFrame(dt);
    Time::SetTimeScale(std::nanf(""));
    engine->RunFrame(0.02f);
    // A scale that is not a number is stored as 0, so time stands still until a valid scale is
    // set.
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
    // 50 frames of 0.02 s make exactly 50 steps and 1 s in total, which shows that the broken
    // frames before them left nothing behind.
    Frames(50, 0.02f);
    EXPECT_EQ(Take({"FixedUpdate"}).size(), 50u);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    WriteTemplate("Shape", R"({"name": "Shape"})");
    StartScene("Main", R"({"objects": [
      {"name": "P", "components": [{"type": "HookProbe"}, {"type": "HookProbe", "label": "Extra"}], "children": [
        {"name": "C", "components": [{"type": "HookProbe"}]},
        {"name": "Sleeper", "active": false, "components": [{"type": "HookProbe"}]}]}
    ]})");
    Frames(1);
    SceneObject* p = Path("P");
    // Refs rather than plain pointers, so the test can ask after the destruction whether the
    // targets are gone.
    Ref<SceneObject> parent(p), child(Path("P/C"));
    Ref<HookProbe> extra(p->GetComponents<HookProbe>()[1]), childProbe(ProbeAt("P/C"));
    Take();

    // A component first: its object stays.
    bool aliveDuringFrame = false;
    // C updates after Destroy was called but within the same frame, so it sees whether the
    // component is still alive then.
    Scripts()["C.Update"] = [&](HookProbe&) { aliveDuringFrame = static_cast<bool>(extra); };
    engine->Destroy(extra.Get());
    // Asking twice must end the component once: the log below holds a single OnDisable and a
    // single OnDestroy.
    engine->Destroy(extra.Get());
    engine->Destroy(&p->GetTransform());  // refused: an object keeps its transform
    SceneObject* shape = engine->GetTemplates().Get("Shape");
    engine->Destroy(shape);  // refused: a template is not a scene's to destroy
    EXPECT_TRUE(extra);
    Frames(1);
    EXPECT_TRUE(aliveDuringFrame);
    EXPECT_FALSE(extra);
    EXPECT_TRUE(parent);
    EXPECT_EQ(p->GetComponents<HookProbe>().size(), 1u);
    EXPECT_EQ(Take({"OnDisable", "OnDestroy"}), (Strings{"Extra.OnDisable", "Extra.OnDestroy"}));
    EXPECT_EQ(engine->GetTemplates().Get("Shape"), shape);
    // One line for each of the two refusals; the repeated request for the same component adds
    // none.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 2u);

    // An object takes its children with it; only components that woke hear OnDestroy.
    engine->Destroy(p);
    EXPECT_TRUE(parent);
    EXPECT_TRUE(child);
    Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(childProbe);
    // The tree still goes through its last frame, then all its OnDisable hooks run before the
    // first OnDestroy, parents first. Sleeper never woke and so logs nothing.
    EXPECT_EQ(Take({"Update", "Advance", "OnDisable", "OnDestroy"}),
              (Strings{"P.Update", "C.Update", "P.Advance", "C.Advance", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_EQ(engine->FindAnywhere("Sleeper"), nullptr);
}

TEST_F(EngineTest, AComponentAddedByAnEndingHookEndsWithItsObject) {
    // The added probe gets a label of its own, so its OnDestroy looks up "AddedA.OnDestroy" and
    // finds no script. With the same label it would add another probe each time, without end. The
    // name is captured by value because it is a loop variable.
    for (std::string name : {"A", "B"})
        Scripts()[name + ".OnDestroy"] = [name](HookProbe& p) { p.Owner()->AddComponent<HookProbe>()->label = "Added" + name; };
    WriteScene("Empty", R"({"objects": []})");
    StartScene("Main", R"({"objects": [{"name": "A", "components": [{"type": "HookProbe"}]},
                                       {"name": "B", "components": [{"type": "HookProbe"}]}]})");
    // A ends through Destroy and B through a scene switch, so both ways out have to reach a
    // component that is added during the last hook.
    engine->Destroy(Path("A"));
    Frames(1);
    EXPECT_EQ(Take({"OnDestroy"}), (Strings{"A.OnDestroy", "AddedA.OnDestroy"}));
    engine->LoadScene("Empty");
    Frames(1);
    EXPECT_EQ(Take({"OnDestroy"}), (Strings{"B.OnDestroy", "AddedB.OnDestroy"}));
}

TEST_F(EngineTest, LoadingASceneDestroysTheOldOneExceptSurvivors) {
    WriteScene("Two", R"({"objects": [{"name": "Fresh", "components": [{"type": "HookProbe"}]}]})");
    StartScene("One", R"({"objects": [
      {"name": "Keep", "components": [{"type": "KeptProbe"}], "children": [{"name": "KeepChild"}]},
      {"name": "Drop", "components": [{"type": "HookProbe"}], "children": [
        {"name": "Asleep", "active": false, "components": [{"type": "HookProbe"}]}]},
      {"name": "Drop2", "components": [{"type": "HookProbe"}]}
    ]})");
    engine->DontDestroyOnLoad(Path("Keep/KeepChild"));  // a child: its root survives
    Ref<SceneObject> drop(Path("Drop"));
    Frames(1);
    Take();
    engine->LoadScene("Two");
    EXPECT_EQ(engine->ActiveScene()->Name(), "One");  // the switch waits for the next frame
    Frames(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Two");
    // All the old scene's OnDisable hooks run before its first OnDestroy, and both before the new
    // scene wakes. Asleep never woke, so it is absent, and Keep hears nothing of the switch.
    EXPECT_EQ(Take({"OnDisable", "OnDestroy", "Awake", "Start"}),
              (Strings{"Drop.OnDisable", "Drop2.OnDisable", "Drop.OnDestroy", "Drop2.OnDestroy", "Fresh.Awake", "Fresh.Start"}));
    EXPECT_FALSE(drop);
    ASSERT_NE(engine->Find("Keep"), nullptr);
    EXPECT_EQ(engine->FindPath("Keep/KeepChild"), engine->Find("KeepChild"));
    Frames(1);
    // The active scene updates before the survivors, although Keep is the older object.
    EXPECT_EQ(Take({"Update"}), (Strings{"Fresh.Update", "Keep.Update"}));
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 0u);
}

TEST_F(EngineTest, ASurvivorCarriesOnlyProcessWideComponentsAndIsReportedWhenItLinksIntoAScene) {
    WriteScene("Next", R"({"objects": [{"name": "Fresh"}]})");
    // Shared mixes both kinds of component on one object and Mixed has the wrong kind further
    // down, so both are refused. Alone is process-wide throughout but links to Panel, which stays
    // behind.
    StartScene("One", R"({"objects": [
      {"name": "Shared", "components": [{"type": "KeptProbe"}, {"type": "HookProbe", "label": "Controller"}]},
      {"name": "Mixed", "components": [{"type": "KeptProbe"}], "children": [{"name": "Part", "components": [{"type": "HookProbe"}]}]},
      {"name": "Alone", "components": [{"type": "KeptProbe", "peer": "Alone/Own", "other": "Panel/Deep", "peers": ["Alone/Own", "Panel"]}],
       "children": [{"name": "Own", "components": [{"type": "KeptProbe"}]}]},
      {"name": "Panel", "components": [{"type": "HookProbe"}], "children": [{"name": "Deep"}]}
    ]})");
    // Counts lines over the whole test so far, not since the last call, so later numbers include
    // earlier errors.
    auto errorsWith = [&](const std::string& text) {
        size_t n = 0;
        for (auto& line : log.Lines(LogLevel::Error)) n += line.find(text) != std::string::npos;
        return n;
    };

    // A scene's component beside the survivor, or below it, would outlive its scene: the object stays where it is.
    EXPECT_FALSE(engine->DontDestroyOnLoad(Path("Shared")));
    // Asked for a child, the check still covers the whole tree from its root, which is why the
    // error names Mixed first and then the path to the offending part.
    EXPECT_FALSE(engine->DontDestroyOnLoad(Path("Mixed/Part")));
    EXPECT_EQ(errorsWith("'Shared' of scene 'One' can't survive scene loads: HookProbe on 'Shared'"), 1u);
    EXPECT_EQ(errorsWith("'Mixed' of scene 'One' can't survive scene loads: HookProbe on 'Mixed/Part'"), 1u);
    EXPECT_EQ(engine->PersistentScene().Roots().size(), 0u);

    // A process-wide survivor may point into its own tree; each link into the scene it leaves is named.
    ASSERT_TRUE(engine->DontDestroyOnLoad(Path("Alone")));
    // Two refusals and two links into the scene; the links to Alone/Own stay inside the survivor's
    // tree and add nothing.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 4u);
    EXPECT_EQ(errorsWith("'Alone' is marked to survive scene loads, but a survivor refers into scene 'One': object 'Alone', "
                         "component KeptProbe, field other, target 'Panel/Deep'"),
              1u);
    EXPECT_EQ(errorsWith("object 'Alone', component KeptProbe, field peers, target 'Panel (HookProbe)'"), 1u);
    // The comma matters: without it the text would also match the line about the field peers.
    EXPECT_EQ(errorsWith("field peer,"), 0u);

    // Leaving the scene names the same links again, while they still point somewhere; then they test false.
    Ref<HookProbe> probe(ProbeAt("Alone"));
    engine->LoadScene("Next");
    Frames(1);
    EXPECT_EQ(errorsWith("scene 'One' is unloaded, but a survivor refers into scene 'One': object 'Alone'"), 2u);
    EXPECT_EQ(engine->Find("Shared"), nullptr);
    EXPECT_EQ(engine->Find("Part"), nullptr);
    ASSERT_TRUE(probe);
    EXPECT_FALSE(probe->other);
    // The link inside the survivor's own tree still works after the switch, unlike the one to
    // Panel/Deep.
    EXPECT_EQ(probe->peer.Get(), ProbeAt("Alone/Own"));
    size_t before = log.Lines(LogLevel::Error).size();
    // Loading the scene again makes a new Panel, but the old links are not tied to it by name, so
    // this switch has nothing to report.
    engine->LoadScene("One");
    Frames(1);
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), before) << "dead links point nowhere";
}

TEST_F(EngineTest, InstantiateCopiesATreeAndPointsInnerReferencesAtTheCopy) {
    // Orig reaches Inner through a relative path and a full one, and its list mixes an inner
    // target with an outer one, so the copy has to tell which links to redirect.
    StartScene("Main", R"({"objects": [
      {"name": "Orig", "transform": {"position": [1, 2, 0], "rotation": 30, "scale": [3, 3, 1]},
       "components": [{"type": "HookProbe", "value": 7, "other": "./Inner", "peer": "Orig/Inner", "peers": ["./Inner", "Outside"]}],
       "children": [{"name": "Inner", "components": [{"type": "HookProbe", "peer": "Orig"}]}]},
      {"name": "Outside", "components": [{"type": "HookProbe"}]},
      {"name": "Holder", "transform": {"position": [10, 0, 0], "scale": [2, 2, 1]}},
      {"name": "Closed", "active": false}
    ]})");
    SceneObject* orig = Path("Orig");
    Take();

    SceneObject* copy = engine->Instantiate(*orig, Path("Holder"));
    // Only the top object gets the "(Clone)" suffix; children keep their names, so paths below the
    // copy still work.
    EXPECT_EQ(Take(), (Strings{"Orig(Clone).Awake", "Orig(Clone).OnEnable", "Inner.Awake", "Inner.OnEnable"}));
    EXPECT_EQ(copy->name, "Orig(Clone)");
    EXPECT_EQ(copy->Parent(), Path("Holder"));
    EXPECT_EQ(copy->GetTransform().localPosition, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(copy->GetTransform().localRotation, 30);
    EXPECT_EQ(copy->GetTransform().localScale, (Vec3{3, 3, 1}));
    // The copy keeps its local values and not its world place: x = 10 + 2 * 1 = 12 and y = 0 + 2 *
    // 2 = 4 under Holder.
    EXPECT_NEAR(copy->GetTransform().Position().x, 12, 1e-5);
    EXPECT_NEAR(copy->GetTransform().Position().y, 4, 1e-5);

    SceneObject* inner = copy->FindChild("Inner");
    ASSERT_NE(inner, nullptr);
    auto* cp = copy->GetComponent<HookProbe>();
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(cp->other.Get(), inner);
    EXPECT_EQ(cp->peer.Get(), inner->GetComponent<HookProbe>());
    ASSERT_EQ(cp->peers.size(), 2u);
    EXPECT_EQ(cp->peers[0].Get(), inner->GetComponent<HookProbe>());
    // Outside is not part of the copied tree, so the copy shares this target with the original.
    EXPECT_EQ(cp->peers[1].Get(), ProbeAt("Outside"));
    EXPECT_EQ(inner->GetComponent<HookProbe>()->peer.Get(), cp);
    EXPECT_EQ(ProbeAt("Orig")->other.Get(), Path("Orig/Inner"));  // the original is untouched

    // A copy placed under an inactive object wakes at its first activation; a root copy joins the scene.
    SceneObject* closed = engine->Instantiate(*orig, Path("Closed"));
    // Nothing wakes under an inactive parent, so no hook is logged although the copy is already
    // made.
    EXPECT_EQ(Take(), Strings{});
    Path("Closed")->SetActive(true);
    EXPECT_EQ(Take({"Awake"}), (Strings{"Orig(Clone).Awake", "Inner.Awake"}));
    EXPECT_TRUE(closed->ActiveInHierarchy());
    SceneObject* root = engine->Instantiate(*orig);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->GetScene(), engine->ActiveScene());
}

TEST_F(EngineTest, LookupsFollowSceneOrderAndActivity) {
    StartScene("Main", R"({"objects": [
      {"name": "Root", "children": [
        {"name": "Same", "active": false, "tag": "T", "components": [{"type": "HookProbe", "label": "hidden"}]},
        {"name": "Mid", "children": [
          {"name": "Same", "tag": "T", "components": [{"type": "HookProbe", "label": "deep"}]},
          {"name": "Leaf"}]}]},
      {"name": "Same", "tag": "T", "components": [{"type": "HookProbe", "label": "root"}]},
      {"name": "Off", "active": false, "children": [{"name": "Deep"}]},
      {"name": "Dup", "components": [{"type": "HookProbe", "label": "scene dup"}]}
    ]})");
    SceneObject* survivor = engine->CreateObject("Dup");
    survivor->AddComponent<KeptProbe>()->label = "kept dup";
    SceneObject* survivorChild = engine->CreateObject("OnlyKept", survivor);
    ASSERT_TRUE(engine->DontDestroyOnLoad(survivor));
    // Read after the survivor has left: CreateObject had put it at the end of this scene's roots,
    // and only its move makes the scene's own Dup the last root again.
    SceneObject* sceneDup = engine->ActiveScene()->Roots().back().get();
    ASSERT_NE(sceneDup, survivor);
    SceneObject* root = Path("Root");
    SceneObject* deepSame = Path("Root/Mid/Same");

    struct Row {
        const char* query;
        SceneObject* found;
        SceneObject* expected;
    };
    // The lookups all run while the list is built, before the first comparison. Find goes depth
    // first and skips inactive objects, so "Same" is the one under Root/Mid: the first child is
    // inactive and the root of that name comes later.
    for (Row r : std::vector<Row>{
             {"Find active first match", engine->Find("Same"), deepSame},
             {"Find skips inactive", engine->Find("Deep"), nullptr},
             {"Find prefers the scene over survivors", engine->Find("Dup"), sceneDup},
             {"FindAnywhere active first", engine->FindAnywhere("Same"), deepSame},
             {"FindAnywhere inactive", engine->FindAnywhere("Deep"), engine->FindPath("Off/Deep")},
             {"FindWithTag", engine->FindWithTag("T"), deepSame},
             {"FindPath child path", engine->FindPath("Root/Mid/Leaf"), root->Child(1)->Child(1)},
             {"FindPath missing", engine->FindPath("Root/Nope"), nullptr},
             {"FindPath anywhere", engine->FindPath("//Deep"), engine->FindAnywhere("Deep")},
             {"FindPath root", engine->FindPath("Same"), engine->ActiveScene()->Roots()[1].get()},
             {"FindPath prefers the scene's root", engine->FindPath("Dup"), sceneDup},
             {"FindPath goes on to a survivor", engine->FindPath("Dup/OnlyKept"), survivorChild},
             {"FindPath anywhere reaches survivors", engine->FindPath("//OnlyKept"), survivorChild},
         })
        EXPECT_EQ(r.found, r.expected) << r.query;
    // The inactive object with the same tag is left out, and the rest come in scene order.
    EXPECT_EQ(engine->FindAllWithTag("T"), (std::vector<SceneObject*>{deepSame, engine->ActiveScene()->Roots()[1].get()}));

    EXPECT_EQ(root->GetComponentInChildren<HookProbe>()->label, "deep");
    // With true, inactive objects count too, so the hidden probe comes first as Root's first
    // child.
    EXPECT_EQ(root->GetComponentInChildren<HookProbe>(true)->label, "hidden");
    EXPECT_EQ(deepSame->GetComponentInChildren<HookProbe>()->label, "deep");  // the object itself first
    EXPECT_EQ(root->GetComponentsInChildren<HookProbe>(true).size(), 2u);
    // Leaf, Mid and Root carry no probe; the ones on Leaf's sibling and on Root's first child are
    // not on the way up.
    EXPECT_EQ(root->Child(1)->Child(1)->GetComponentInParent<HookProbe>(), nullptr);
    // The upward search begins with the object itself, just as the downward one does.
    EXPECT_EQ(deepSame->GetComponentInParent<HookProbe>()->label, "deep");
    auto* leafChild = engine->CreateObject("Below", deepSame);
    EXPECT_EQ(leafChild->GetComponentInParent<HookProbe>()->label, "deep");
    EXPECT_EQ(engine->FindComponent<HookProbe>()->label, "deep");
}

TEST_F(EngineTest, AWholeNumberArgumentOutOfRangeIsClampedWithAnErrorLine) {
    StartScene("Main", R"({"objects": [{"name": "Target", "components": [{"type": "HookProbe"}]}]})");
    struct Row {
        Value arg;
        int expected;
        size_t errors;
    };
    // The error count is a running total over the rows, so their order matters: 7 fits and adds
    // none, then 3e9, -1e300 and NaN add one each. 3e9 is above the int maximum of 2147483647.
    for (const Row& r : {Row{Value(7), 7, 0}, Row{Value(3e9, true), std::numeric_limits<int>::max(), 1},
                         Row{Value(-1e300), std::numeric_limits<int>::min(), 2}, Row{Value(std::nan("")), 0, 3}}) {
        MethodArg arg;
        arg.value = r.arg;
        std::string error;
        // A clamped argument is no failed call: the method still runs with the clamped value, and
        // the trouble shows only in the log.
        ASSERT_TRUE(InvokeMethod(Path("Target"), "HookProbe", "SetValue", arg, error)) << error;
        EXPECT_EQ(ProbeAt("Target")->value, r.expected);
        EXPECT_EQ(log.Lines(LogLevel::Error).size(), r.errors);
    }
    EXPECT_NE(log.Lines(LogLevel::Error)[0].find("SetValue"), std::string::npos);
}

TEST_F(EngineTest, TheGameHoldsWhileTheAppIsAwayForAnyReasonAndWritesWhatIsPendingAsItGoes) {
    StartScene("Main", R"({"objects": [{"name": "F", "components": [{"type": "HookProbe"}]}]})");
    Frames(6);
    const int64_t frame = Time::frameCount();
    // A portrait still on its way to the disk is written before the app is left to the system.
    std::atomic<bool> written{false};
    engine->Background().Submit([&written] {
        // The delay makes the check meaningful: if the event returned without waiting for the
        // work, written would most likely still be false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = true;
    });
    engine->HandleAppEvent(AppEvent::WillEnterBackground);
    EXPECT_TRUE(written);
    EXPECT_TRUE(Audio::IsSuspended());
    EXPECT_FALSE(Audio::IsPaused());  // the game's own sound switch is another matter
    Take();
    // While the game holds, a frame neither raises the count nor calls a hook.
    Frames(30);
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_TRUE(Take().empty());
    // Every reason has to end before the game goes on, in whatever order they end.
    engine->HandleAppEvent(AppEvent::FocusLost);
    engine->HandleAppEvent(AppEvent::DidEnterForeground);
    engine->HandleAppEvent(AppEvent::Exposed);
    Frames(3);
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_TRUE(engine->Suspended());
    engine->HandleAppEvent(AppEvent::FocusGained);
    EXPECT_FALSE(engine->Suspended());
    EXPECT_FALSE(Audio::IsSuspended());
    Frames(3);
    EXPECT_EQ(Time::frameCount(), frame + 3);
    EXPECT_EQ(Take({"Update"}).size(), 3u);
    // The second reason adds no line of its own: the log names the reason that began the hold and
    // the event that ended the last one, once each.
    EXPECT_EQ(log.Count(LogLevel::Info, "the game holds (background)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "the game goes on (focus-gained)"), 1);
}

}  // namespace
