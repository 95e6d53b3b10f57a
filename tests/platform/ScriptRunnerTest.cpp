/*
 * Feeds short text scripts to a ScriptRunner over a small JSON scene and checks what comes back:
 * the exit code, the text on the two output streams, the stored prefs and the touches and clicks
 * the game saw. A World writes its scene and template files first, then makes the runner. Its Run
 * parses the whole script and, if that succeeds, hands the runner a callback that loads the scene,
 * hooks the button and adds a TouchProbe. The runner chooses when to call it, so lines can take
 * effect before the game exists. The probe and the counters in World are the shared state the
 * assertions read afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "app/Registration.h"
#include "app/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Permissions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

namespace fs = std::filesystem;

namespace {

// Records every touch the game sees, and offers bound methods of each argument kind.
class TouchProbe : public Component {
    // The probe is added in code by StartGame, not named in the scene text, so its updates count
    // from the start of the game and the test keeps a direct pointer to it.
    COMPONENT_TYPE(TouchProbe)
public:
    // One entry for each touch in each Update, not one for each tap: a finger held for 30 frames
    // leaves 30 entries, and with a single finger the index tells the frame of the touch.
    std::vector<Touch> seen;
    std::string note;
    int count = 0;
    // Not owned. It points at a scene object after an object: argument and at what the template
    // gave after a template: argument, so read it while the World is alive.
    SceneObject* picked = nullptr;
    // showAt is a value of updates, not a delay. Its 0 means nothing is planned, since updates is
    // already 1 when the first comparison is made.
    int updates = 0, showAt = 0;
    void Update() override {
        for (auto& t : Input::touches()) seen.push_back(t);
        // Equality makes this fire once. A count of 0 given to ShowLater would never fire, because
        // updates has already reached that value and the next Update moves past it. A second
        // ShowLater before the first has fired replaces it.
        if (++updates == showAt) {
            Engine::Current().FindPath("Canvas/Hidden")->SetActive(true);
            // The frame number is stored, so a script can check the exact frame. The object, the
            // pref and the log line all change in this one Update, which lets each kind of
            // wait-until be tried on the same event.
            store->SetInt("shown", updates);
            Log::Info("shown later");
        }
    }
    // Something the game does later: `n` frames on, Canvas/Hidden shows, the pref "shown" is set and it is logged.
    void ShowLater(int n) { showAt = updates + n; }
    // Borrowed from the World and set by StartGame just after the probe is added. It must be set
    // before a planned ShowLater comes due, as Update uses it without a check.
    PreferenceStore* store = nullptr;
    void Note(std::string s) { note = std::move(s); }
    void Count(int n) { count = n; }
    void Pick(SceneObject* o) { picked = o; }
};
// The strings here are the names a script's call line uses, so renaming one breaks the scripts
// below. Between them the methods take a string, an int and an object, and Pick serves both
// object: and template: arguments.
DEFINE_TYPE(TouchProbe, TypeBuilder<TouchProbe>("TouchProbe")
                            .Base<Component>()
                            .Method("Note", &TouchProbe::Note)
                            .Method("Count", &TouchProbe::Count)
                            .Method("Pick", &TouchProbe::Pick)
                            .Method("ShowLater", &TouchProbe::ShowLater))

// Screen 540x960, canvas 360x640 (scale 1.5). "Go" is 80x40 canvas units centred at (280, 120): screen
// (420, 180) from the bottom-left, (420, 780) from the top-left. "Star" sits at world (1, 2): with the camera at
// the origin and orthographicSize 5 that is 96 px per unit, screen (366, 672).
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Star", "transform": {"position": [1, 2, 0]}},
  {"name": "Controller", "components": [{"type": "Game"}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "rect": {"pos": [100, -200], "size": [80, 40]}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Hidden", "active": false, "rect": {"size": [10, 10]}},
    {"name": "Strip", "rect": {"pos": [0, 100], "size": [100, 40]}, "components": [{"type": "RectMask"}], "children": [
      {"name": "Half", "rect": {"pos": [50, 0], "size": [40, 40]}},
      {"name": "Most", "rect": {"pos": [40, 0], "size": [40, 40]}},
      {"name": "Gone", "rect": {"pos": [200, 0], "size": [40, 40]}}]}
  ]}
]})";

// The world with a runner on it; the engine reads assets/ under the folder.
struct World : TestWorld {
    std::unique_ptr<ScriptRunner> runner;
    // Failure messages and refused scripts go to err, the dump of prefs to out. A run that passes
    // leaves err empty.
    std::ostringstream out, err;
    // The path StartGame loads. A test may change it between making the World and calling Run, to
    // have the start fail.
    std::string scene;
    // starts tells whether the script got as far as the game: it stays 0 when the text is refused.
    int starts = 0, clicks = 0;
    bool prefAtStart = false;
    // Null until StartGame has loaded the scene, so TouchesIn and the probe checks need a run that
    // started. The scene's object owns it.
    TouchProbe* probe = nullptr;

    World() : TestWorld({.assets = "assets"}) {
        // A call line finds its component by name, so the type has to be registered before a
        // script runs. Each World does this again.
        TypeRegistry::Register(TouchProbe::Type());
        scene = Write("assets/scenes/Main.json", kScene);
        Write("assets/templates/Thing.json", R"({"name": "Thing"})");
        // The scene and template files are written before this, and the output is set before Run,
        // so the first message already lands in err.
        runner = std::make_unique<ScriptRunner>(*engine, *store, nullptr);
        runner->SetOutput(out, err);
    }
    // Members die in reverse order, which would destroy out and err before the runner that was
    // given them. Resetting it here ends it while the streams, the engine and the store still
    // exist.
    ~World() override { runner.reset(); }

    // The runner's start callback. False makes the run fail with exit code 1 and a message that
    // the game did not start.
    bool StartGame() {
        ++starts;
        // Read before the scene loads, so it is true only if a set-pref line ran ahead of the
        // start.
        prefAtStart = store->HasKey("before");
        if (!engine->LoadFirstScene(scene)) return false;
        // The listener holds this World's address, so the World must not move or end while the
        // button can still be clicked. Its log line is what the expect-log tests look for.
        engine->FindPath("Canvas/Go")->GetComponent<Button>()->AddListener([this] {
            ++clicks;
            Log::Info("Go clicked");
        });
        probe = engine->FindPath("Controller")->AddComponent<TouchProbe>();
        probe->store = store.get();
        return true;
    }

    // What main does: a refused script exits 2 with its message.
    int Run(const std::string& script) {
        std::string error;
        // "t.script" is just the name put at the head of messages; no such file is opened.
        // StartGame isn't reached when this fails, so a bad script leaves the game and the store
        // alone.
        if (!runner->LoadText(script, "t.script", error)) {
            err << error << "\n";
            return ScriptRunner::kBadScript;
        }
        return runner->Run([this] { return StartGame(); });
    }

    // Gives copies in the order seen. Callers that take front or back elements must know the phase
    // occurred.
    std::vector<Touch> TouchesIn(TouchPhase phase) const {
        std::vector<Touch> out;
        for (auto& t : probe->seen)
            if (t.phase == phase) out.push_back(t);
        return out;
    }
};

// Positions are in pixels from the bottom-left, while tap-at and drag count y from the top: a
// script's y of 100 is expected here as 960 - 100 = 860.
void ExpectAt(const Touch& t, float x, float y) {
    EXPECT_NEAR(t.position.x, x, 0.01f);
    EXPECT_NEAR(t.position.y, y, 0.01f);
}

TEST(ScriptRunner, RefusesABadScriptAtItsLineBeforeRunningAnything) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"jump 3", 1, "unknown command 'jump'"},
        {"# comment\n\n   \nwait abc", 4, "'abc' is not a number"},
        {"wait", 1, "wait takes 1 argument"},
        {"wait 1 2", 1, "wait takes 1 argument"},
        {"wait -1", 1, "seconds must be from 0"},
        {"frames 1.5", 1, "whole number"},
        {"tap-at 10", 1, "tap-at takes 2 arguments"},
        {"drag 1 2 3 4 x", 1, "'x' is not a number"},
        {"key F13", 1, "unknown key 'F13'"},
        {"permission camera maybe", 1, "granted or denied"},
        {"set-pref k double 1", 1, "int, float or string"},
        {"set-pref k int 1.5", 1, "not a whole number"},
        {"set-pref k int 2147483648", 1, "not a whole number"},
        {"expect-pref k float nan", 1, "not a finite float"},
        {"set-pref k int", 1, "takes one int value"},
        {"expect-log", 1, "needs the text"},
        {"tap \"Canvas/Go", 1, "closing"},
        {"call Canvas/Go Button", 1, "call needs an object, a component and a method"},
        {"call A B C int:x", 1, "'x' is not a whole number"},
        {"call A B C weird:1", 1, "an argument is int:N"},
        {"call A B C bool:yes", 1, "bool:true or bool:false"},
        {"call A B C int:1 int:2", 1, "at most one argument"},
        {"quit now", 1, "quit takes 0 arguments"},
        {"wait-until 5", 1, "wait-until needs a time limit in seconds and a condition"},
        {"wait-until x scene Main", 1, "'x' is not a number"},
        {"wait-until 5 weather sunny", 1, "scene, active, inactive, pref or log, not 'weather'"},
        {"wait-until 5 active", 1, "wait-until takes 1 argument"},
        {"wait-until 5 pref k int", 1, "takes one int value"},
        {"wait-until 5 log", 1, "needs the text"},
        {"set-pref a int 1\r\nframes 2\r\nbogus", 3, "unknown command 'bogus'"},
    };
    for (auto& [script, line, message] : cases) {
        SCOPED_TRACE(script);
        World w;
        EXPECT_EQ(w.Run(script), ScriptRunner::kBadScript);
        // rfind with position 0 can only match at the start, so this tests that the message begins
        // with the file and line.
        EXPECT_EQ(w.err.str().rfind("t.script:" + std::to_string(line) + ": ", 0), 0u) << w.err.str();
        EXPECT_NE(w.err.str().find(message), std::string::npos) << w.err.str();
        EXPECT_EQ(w.starts, 0);
        EXPECT_FALSE(w.store->HasKey("a"));  // no line of a bad script runs
    }
}

// A failure reads "expected / seen". The cases fix several rules: a pref's type must match as well
// as its value, an absent int is not 0, trailing spaces belong to a string, and floats may differ
// a little (0.50009 passes for 0.5, 0.5002 does not). After quit the remaining lines are ignored,
// while a game that ends by itself with lines left is a failure; comments and blank lines don't
// count as left. ShowLater 90 is too late for a 1 s wait, which is 60 frames.
TEST(ScriptRunner, OutcomesOfPrefsStateChecksAndCalls) {
    // Each script runs in a fresh world; `seen` is part of the failure line when the exit is 1.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"set-pref n int -7\nexpect-pref n int -7", 0, ""},
        {"set-pref s string two  words \nexpect-pref s string two  words ", 0, ""},
        {"set-pref s string two words\nexpect-pref s string two words ", 1, "pref 's' = string 'two words ' / string 'two words'"},
        {"set-pref e string\nexpect-pref e string", 0, ""},
        {"set-pref f float 0.5\nexpect-pref f float 0.50009", 0, ""},
        {"set-pref f float 0.5\nexpect-pref f float 0.5002", 1, "pref 'f' = float 0.5002 / float 0.5"},
        {"set-pref n int 5\nexpect-pref n float 5", 1, "pref 'n' = float 5 / int 5"},
        {"set-pref s string 5\nexpect-pref s int 5", 1, "/ string '5'"},
        {"expect-pref missing int 0", 1, "t.script:1: pref 'missing' = int 0 / absent"},
        {"set-pref n int 1\ndelete-pref n\nexpect-pref-absent n", 0, ""},
        {"set-pref n int 1\nexpect-pref-absent n", 1, "no pref 'n' / int 1"},
        {"expect-scene Main\nexpect-active \"Main Camera\"\nexpect-active Canvas/Go\nexpect-inactive Canvas/Hidden\nexpect-inactive Nope",
         0, ""},
        {"expect-active Canvas/Hidden", 1, "'Canvas/Hidden' active in the hierarchy / it is inactive"},
        {"expect-active //Nope", 1, "an object at '//Nope' / none"},
        {"expect-inactive //Go", 1, "'//Go' inactive / it is active"},
        {"tap Canvas/Hidden", 1, "'Canvas/Hidden' active in the hierarchy / it is inactive"},
        {"tap-at 541 10", 1, "a point on the 540x960 screen / (541, 10)"},
        {"call Canvas/Go Button Click int:5", 1, "Button.Click on 'Canvas/Go' with no argument / int:5"},
        {"call Controller TouchProbe Count float:1", 1, "with an int: argument / float:1"},
        {"call Controller TouchProbe Pick", 1, "with an object: or template: argument / no argument"},
        {"call Controller TouchProbe Pick object:Nope", 1, "an object at 'Nope' for the argument / none"},
        {"call Controller TouchProbe Pick template:Missing", 1, "no template named 'Missing'"},
        {"call Canvas/Go Button Nope", 1, "a bound method 'Nope' of Button / none"},
        {"call Canvas/Go Camera Click", 1, "a Camera component on 'Canvas/Go' / none"},
        {"call Canvas/Go Bogus Click", 1, "a component type named 'Bogus' / no such type"},
        {"screenshot shot.png", 1, "this run draws nothing"},
        // The back key ends the run: fine after the last line, a failure with lines left.
        {"frames 1\nkey Escape", 0, ""},
        {"key Escape\n# the end\n\n", 0, ""},
        {"key Escape\nframes 1", 1, "t.script:2: the game running for this line / it quit during line 1"},
        {"call Controller Game OnClosePressed\nexpect-scene Main", 1, "it quit during line 1"},
        {"quit\nexpect-scene Nope", 0, ""},
        {"wait-until 0.5 scene Nope", 1, "t.script:1: scene 'Nope' within 0.5 s / scene 'Main' after 0.5 s"},
        {"wait-until 1 inactive //Go", 1, "'//Go' inactive within 1 s / it is active after 1 s"},
        {"set-pref n int 1\nwait-until 1 pref n string 1", 1, "pref 'n' = string '1' within 1 s / int 1 after 1 s"},
        {"frames 1\nkey Escape\nwait-until 1 active Canvas/Hidden", 1, "it quit during line 2"},
        {"call Controller TouchProbe ShowLater int:90\nwait-until 1 log shown later", 1,
         "t.script:2: a log line containing 'shown later' within 1 s / no log lines since the last expect-log after 1 s"},
    };
    for (auto& [script, code, seen] : cases) {
        SCOPED_TRACE(script);
        World w;
        EXPECT_EQ(w.Run(script), code) << w.err.str();
        // An empty text means the exit code and the silence checked below are the whole
        // expectation.
        if (!seen.empty()) {
            EXPECT_NE(w.err.str().find(seen), std::string::npos) << w.err.str();
        }
        if (code == 0) {
            EXPECT_EQ(w.err.str(), "");
        }
    }
}

TEST(ScriptRunner, FailureLineHasFileLineExpectedAndSeen) {
    World w;
    EXPECT_EQ(w.Run("# check the scene\nframes 1\nexpect-scene Nope\nframes 1"), 1);
    EXPECT_EQ(w.err.str(), "t.script:3: scene 'Nope' / scene 'Main'\n");
}

// Each world is a fresh run: its engine keeps what its script set, and the next world starts without it.
// A script or a stored value can hold terminal control sequences; the messages print them as escapes, and
// keep UTF-8 text (Cyrillic here) as it is.
TEST(ScriptRunner, MessagesEscapeControlBytes) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"jump\x1b[2J", 2, "t.script:1: unknown command 'jump\\x1b[2J'\n"},
        {"frames 1\nexpect-scene \"\x1b]0;owned\x07\"", 1, "t.script:2: scene '\\x1b]0;owned\\x07' / scene 'Main'\n"},
        {"set-pref s string \xd0\xbf\xd1\x80\xc2\x9b\x7f\xff\tx\r\nexpect-pref s string y", 1,
         "t.script:2: pref 's' = string 'y' / string '\xd0\xbf\xd1\x80\\u009b\\x7f\\xff\\tx'\n"},
    };
    for (auto& [script, code, message] : cases) {
        SCOPED_TRACE(script);
        World w;
        EXPECT_EQ(w.Run(script), code);
        EXPECT_EQ(w.err.str(), message);
    }
}

TEST(ScriptRunner, LinesBeforeTheFirstFrameSetUpTheStart) {
    {
        World w;
        // The first two lines need no frame, so they run before StartGame. frames 2 then starts
        // the game, and the set-pref after it adds no frame, which leaves the count at exactly 2.
        EXPECT_EQ(w.Run("set-pref before int 1\npermission camera denied\nframes 2\nset-pref after int 1"), 0);
        EXPECT_EQ(w.starts, 1);
        EXPECT_TRUE(w.prefAtStart);
        EXPECT_EQ(Time::frameCount(), 2);
        EXPECT_FALSE(Permissions::HasUserAuthorizedPermission("camera"));
        EXPECT_TRUE(Permissions::HasUserAuthorizedPermission("storage"));  // unset answers stay granted
        // Starts as true so that only the callback can make it false, and it must have been called
        // by the time the request returns.
        bool answer = true;
        Permissions::RequestUserPermission("camera", [&](bool granted) { answer = granted; });
        EXPECT_FALSE(answer);
    }
    // A script that never needs the game still starts it and runs one frame.
    World quiet;
    EXPECT_EQ(quiet.Run("set-pref before int 1\n"), 0);
    EXPECT_EQ(quiet.starts, 1);
    // The count is 1, not 3: a new World starts counting frames afresh.
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST(ScriptRunner, TapsLandOnTheObjectsScreenCentre) {
    World w;
    // The first two taps are the same point said in two ways: 780 from the top is 960 - 780 = 180
    // from the bottom. Star has no rect, so its point comes through the camera.
    EXPECT_EQ(w.Run("tap Canvas/Go\ntap-at 420 780\ntap-at 10 10\ntap Star"), 0) << w.err.str();
    EXPECT_EQ(w.clicks, 2);  // the tap at (10, 10) hits nothing
    auto began = w.TouchesIn(TouchPhase::Began);
    ASSERT_EQ(began.size(), 4u);
    ExpectAt(began[0], 420, 180);
    ExpectAt(began[1], 420, 180);
    ExpectAt(began[2], 10, 950);
    ExpectAt(began[3], 366, 672);
    // As many ends as beginnings: the last tap is also released before the run finishes.
    EXPECT_EQ(w.TouchesIn(TouchPhase::Ended).size(), 4u);
}

TEST(ScriptRunner, ATapLandsOnThePartOfTheObjectInViewAndFailsWhenNoneIs) {
    // "Strip" masks canvas x 130 to 230 at y 420. "Half" spans 210 to 250: its centre is on the mask's edge, so
    // the tap goes to its visible part, centred at 220 (screen 330, 630). "Most" spans 200 to 240: its centre
    // (220) is in view, so it is tapped there as ever, not at its visible part's centre (215). "Gone" is wholly
    // outside: a tap at its centre would have landed on nothing, silently.
    World w;
    EXPECT_EQ(w.Run("tap Canvas/Strip/Half"), 0) << w.err.str();
    ASSERT_EQ(w.TouchesIn(TouchPhase::Began).size(), 1u);
    ExpectAt(w.TouchesIn(TouchPhase::Began)[0], 330, 630);
    World most;
    EXPECT_EQ(most.Run("tap Canvas/Strip/Most"), 0) << most.err.str();
    ASSERT_EQ(most.TouchesIn(TouchPhase::Began).size(), 1u);
    // The same point as for "Half", reached by the other rule: the centre, 220 x 1.5 = 330. Aiming
    // at the visible part would give 215 x 1.5 = 322.5, far outside the 0.01 tolerance.
    ExpectAt(most.TouchesIn(TouchPhase::Began)[0], 330, 630);
    World gone;
    EXPECT_EQ(gone.Run("tap Canvas/Strip/Gone"), 1);
    EXPECT_NE(gone.err.str().find("a part of 'Canvas/Strip/Gone' in view / it is off the screen or scrolled out of its list"),
              std::string::npos)
        << gone.err.str();
}

TEST(ScriptRunner, HoldAndDragKeepTheFingerDownForTheirTime) {
    World w;
    EXPECT_EQ(w.Run("hold Canvas/Go 0.5\ndrag 100 100 200 300 0.05"), 0) << w.err.str();
    // The click comes from the hold, whose finger goes up over the button. The drag begins and
    // ends away from it and adds none.
    EXPECT_EQ(w.clicks, 1);
    // hold: down for 30 frames (the first sees it begin), released on the next.
    ASSERT_GE(w.probe->seen.size(), 31u);
    EXPECT_EQ(w.probe->seen[0].phase, TouchPhase::Began);
    for (size_t i = 1; i < 30; ++i) EXPECT_EQ(w.probe->seen[i].phase, TouchPhase::Stationary) << i;
    EXPECT_EQ(w.probe->seen[30].phase, TouchPhase::Ended);
    // drag: begins at the start, three moves along the line (0.05 s), ends at the end.
    auto moved = w.TouchesIn(TouchPhase::Moved);
    ASSERT_EQ(moved.size(), 3u);
    // A third of the way: x is 100 + 100 / 3 = 133.33, and y is 100 + 200 / 3 = 166.67 from the
    // top, so 793.33 from the bottom.
    ExpectAt(moved[0], 133.33f, 793.33f);
    ExpectAt(moved[2], 200, 660);
    ExpectAt(w.TouchesIn(TouchPhase::Began).back(), 100, 860);
    ExpectAt(w.TouchesIn(TouchPhase::Ended).back(), 200, 660);
}

TEST(ScriptRunner, ExpectLogSeesOnlyLinesSinceTheLastOne) {
    {
        World w;
        // Logged after the World is made but before Run, and still found by the first expect-log
        // of the script.
        Log::Info("logged before the game starts");
        EXPECT_EQ(
            w.Run("expect-log before the game\ntap Canvas/Go\ntap Canvas/Go\nexpect-log Go clicked\ntap Canvas/Go\nexpect-log Go clicked"),
            0)
            << w.err.str();
    }
    {
        World w;
        // One tap logs one line and the first expect-log uses it up, so the same text isn't found
        // twice.
        EXPECT_EQ(w.Run("tap Canvas/Go\nexpect-log Go clicked\nexpect-log Go clicked"), 1);
        EXPECT_EQ(w.err.str(), "t.script:3: a log line containing 'Go clicked' / no log lines since the last expect-log\n");
    }
    World w;
    EXPECT_EQ(w.Run("tap Canvas/Go\nexpect-log Stop clicked"), 1);
    // When there were new lines but none matched, the message quotes the last of them in place of
    // saying there were none.
    EXPECT_NE(w.err.str().find("the last: 'Go clicked'"), std::string::npos) << w.err.str();
}

TEST(ScriptRunner, ConsecutiveExpectLogsCheckTheLinesOfOneMomentInOrder) {
    {
        World w;
        Log::Info("the first of two");
        Log::Info("the second of two");
        EXPECT_EQ(w.Run("expect-log first of two\nexpect-log second of two"), 0) << w.err.str();
        // The full lines are kept, in the order found, not the shorter texts searched for.
        EXPECT_EQ(w.runner->GetContext().FoundLogLines(), (std::vector<std::string>{"the first of two", "the second of two"}));
    }
    {
        // In the order logged: what came before the line found is used up.
        World w;
        Log::Info("the first of two");
        Log::Info("the second of two");
        EXPECT_EQ(w.Run("expect-log second of two\nexpect-log first of two"), 1);
        EXPECT_EQ(w.err.str(), "t.script:2: a log line containing 'first of two' / no log lines since the last expect-log\n");
    }
    // Any other line between lets the rest go, as before.
    World w;
    Log::Info("the first of two");
    Log::Info("the second of two");
    EXPECT_EQ(w.Run("expect-log first of two\nframes 1\nexpect-log second of two"), 1);
    EXPECT_NE(w.err.str().find("t.script:3: a log line containing 'second of two'"), std::string::npos) << w.err.str();
}

TEST(ScriptRunner, CallPassesEachArgumentKind) {
    World w;
    // A string: argument runs to the end of its line as written: the double space, the quotes and
    // the trailing space all reach Note.
    EXPECT_EQ(w.Run("call Canvas/Go Button Click\n"
                    "call Controller TouchProbe Note string:two  \"words\" \n"
                    "call Controller TouchProbe Count int:-3\n"
                    "call Controller TouchProbe Pick object:Canvas/Go"),
              0)
        << w.err.str();
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(w.probe->note, "two  \"words\" ");
    EXPECT_EQ(w.probe->count, -3);
    // Compared by address: the method gets the scene's own object, not a copy.
    EXPECT_EQ(w.probe->picked, w.engine->FindPath("Canvas/Go"));
}

// The wait ends on the first frame that meets the condition, and a condition met already costs no frame.
TEST(ScriptRunner, WaitUntilStopsAtTheFrameTheConditionHolds) {
    World w;
    // The first two waits hold at once, so updates is still 0 when ShowLater sets 30; the next
    // calls make it 30 + 12 = 42 and 42 + 20 = 62. The expect-log in the middle is needed: without
    // it the last wait would be met by a line logged earlier and end at frame 42, with the pref
    // not yet 62.
    EXPECT_EQ(w.Run("wait-until 1 scene Main\n"
                    "wait-until 1 active Canvas/Go\n"
                    "call Controller TouchProbe ShowLater int:30\n"
                    "wait-until 2 active Canvas/Hidden\n"
                    "expect-pref shown int 30\n"
                    "call Controller TouchProbe ShowLater int:12\n"
                    "wait-until 2 pref shown int 42\n"
                    "expect-log shown later\n"
                    "call Controller TouchProbe ShowLater int:20\n"
                    "wait-until 2 log shown later\n"
                    "expect-pref shown int 62\n"),
              0)
        << w.err.str();
    // Exactly the frames waited for. One more would mean that a call, a check or an already met
    // wait had cost a frame.
    EXPECT_EQ(w.probe->updates, 62);
}

TEST(ScriptRunner, CallPassesATemplate) {
    World t;
    // The name is that of the file World writes under assets/templates, without its extension.
    EXPECT_EQ(t.Run("call Controller TouchProbe Pick template:Thing"), 0) << t.err.str();
    ASSERT_NE(t.probe->picked, nullptr);
    EXPECT_EQ(t.probe->picked->name, "Thing");
}

TEST(ScriptRunner, DumpPrefsPrintsOneSortedLinePerKey) {
    World w;
    EXPECT_EQ(w.Run("set-pref b float 0.1\nset-pref a int 3\nset-pref c string x\ty\ndump-prefs"), 0);
    // Sorted by key, not by the order set. Tabs part the key, the type and the value, so a tab
    // inside a string is printed as \t to keep three fields to a line.
    EXPECT_EQ(w.out.str(), "a\tint\t3\nb\tfloat\t0.1\nc\tstring\tx\\ty\n");
}

TEST(ScriptRunner, AFirstSceneThatFailsEndsTheRun) {
    World w;
    w.scene = (w.dir / "assets/scenes/Absent.json").string();
    EXPECT_EQ(w.Run("set-pref a int 1\nframes 1"), 1);
    EXPECT_NE(w.err.str().find("t.script:2: the game starting / it did not start: "), std::string::npos) << w.err.str();
    EXPECT_NE(w.err.str().find("Absent.json"), std::string::npos);
}

}  // namespace
