// Timed sequences: where they run in the frame, how each wait resumes, nesting, stopping, and owners that
// go away (including from inside their own sequence).
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {

using Strings = std::vector<std::string>;

// One log shared by both owners and every test in the program. It outlives an engine restart, so
// SetUp empties it and the tests drain it with Take before the part they check.
Strings& Events() {
    static Strings events;
    return events;
}
// The frame number is part of the text, as in "s.step@1", so comparing lists checks both the order
// of the notes and the frame each was made in.
void Note(const std::string& what) { Events().push_back(what + "@" + std::to_string(Time::frameCount())); }

// Notes its Update so that a sequence's place in the frame shows.
class SequenceOwner : public Component {
    COMPONENT_TYPE(SequenceOwner)
public:
    bool noteUpdates = false;
    // Negative means never. Update only raises the flag, so a test that wants it low again has to
    // lower it itself.
    int flagAtFrame = -1;  // Update raises `flag` from this frame on
    bool flag = false;
    void Update() override {
        if (noteUpdates) Note("update");
        if (flagAtFrame >= 0 && Time::frameCount() >= flagAtFrame) flag = true;
    }

    // The name is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary would dangle after the first wait. With 0 frames no wait is reached, and
    // begin and end fall in the same frame.
    Sequence Steps(std::string name, int frames) {
        Note(name + ".begin");
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame();
            Note(name + ".step");
        }
        Note(name + ".end");
    }
    Sequence Wait(float seconds) {
        co_await WaitSeconds(seconds);
        Note("waited");
    }
    Sequence WaitFlag() {
        // The condition reads the flag through the owner each time it is asked, so the owner must
        // be alive for as long as this waits.
        co_await WaitUntil([this] { return flag; });
        Note("flag seen");
    }
    Sequence Outer(int innerFrames) {
        Note("outer.begin");
        co_await Steps("inner", innerFrames);
        Note("outer.after");
        co_await NextFrame();
        Note("outer.end");
    }
    // Deactivates (or destroys) its own object part way, then carries on to its next wait.
    Sequence PullsTheRug(int framesBefore, bool destroy) {
        for (int i = 0; i < framesBefore; ++i) co_await NextFrame();
        Note("rug.pull");
        if (destroy) Engine::Current().Destroy(Owner());
        else Owner()->SetActive(false);
        // Used again after the wait below, so it is kept in the coroutine's own state, which must
        // therefore still exist after the owner was pulled away.
        std::string local = "still running after the pull";
        Note("rug.after");
        co_await NextFrame();
        Note("rug.never " + local);
    }
};
DEFINE_TYPE(SequenceOwner, TypeBuilder<SequenceOwner>("SequenceOwner").Base<Component>())

class SequenceTest : public EngineFixture {
protected:
    void SetUp() override {
        // The scene text names the component by its type, so the type is registered before
        // StartScene builds the objects.
        TypeRegistry::Register(SequenceOwner::Type());
        Events().clear();
        EngineFixture::SetUp();
        StartScene("Main", R"({"objects": [{"name": "Shelf", "children": [{"name": "A", "components": [{"type": "SequenceOwner"}]}]},
                                           {"name": "B", "components": [{"type": "SequenceOwner"}]}]})");
        // Both pointers belong to this scene. Tests that restart the engine look their owner up
        // again instead of using them.
        a = engine->FindPath("Shelf/A")->GetComponent<SequenceOwner>();
        b = engine->FindPath("B")->GetComponent<SequenceOwner>();
    }
    Strings Take() {
        // A moved-from vector has no guaranteed contents, so it is cleared explicitly before the
        // next notes go in.
        Strings out = std::move(Events());
        Events().clear();
        return out;
    }
    SequenceOwner* a = nullptr;
    SequenceOwner* b = nullptr;
};

TEST_F(SequenceTest, RunsAtOnceToItsFirstWaitThenOnceAFrameAfterTheUpdates) {
    a->noteUpdates = true;
    SequenceId id = a->StartSequence(a->Steps("s", 2));
    EXPECT_EQ(Take(), (Strings{"s.begin@0"}));
    EXPECT_TRUE(a->IsSequenceRunning(id));
    // Two frames for the two steps and a third to show that only the update is left.
    Frames(3);
    EXPECT_EQ(Take(), (Strings{"update@1", "s.step@1", "update@2", "s.step@2", "s.end@2", "update@3"}));
    EXPECT_FALSE(a->IsSequenceRunning(id));

    // One that never waits is over before StartSequence returns.
    EXPECT_EQ(a->StartSequence(a->Steps("quick", 0)), 0);
    EXPECT_EQ(Take(), (Strings{"quick.begin@3", "quick.end@3"}));
}

TEST_F(SequenceTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheDeadlineInGameTime) {
    struct Row {
        float dt, timeScale, seconds;
        int framesBefore, resumeFrame;
    };
    // The frame is the wait divided by the scaled step, rounded up: 0.3 / 0.125 = 2.4 gives frame
    // 3, and at half speed 0.5 / 0.0625 gives 8. A wait of 0 still takes one frame. Steps of 0.1
    // and 1/60 have no exact float value, yet rounding must not cost an extra frame.
    for (Row r : {Row{0.125f, 1, 0.5f, 0, 4}, Row{0.125f, 1, 0.3f, 0, 3}, Row{0.125f, 0.5f, 0.5f, 0, 8}, Row{0.125f, 1, 0, 0, 1},
                  Row{0.1f, 1, 0.5f, 3, 8}, Row{1.0f / 60, 1, 1, 7, 67}, Row{1.0f / 60, 2, 1, 0, 30}}) {
        // Starts the frame count from zero again, since resumeFrame is counted from the start of
        // the run and not from the start of the wait.
        RestartEngine();
        StartScene("Main", R"({"objects": [{"name": "A", "components": [{"type": "SequenceOwner"}]}]})");
        auto* owner = engine->FindPath("A")->GetComponent<SequenceOwner>();
        Time::SetTimeScale(r.timeScale);
        Frames(r.framesBefore, r.dt);
        Take();
        owner->StartSequence(owner->Wait(r.seconds));
        // Goes two frames past the expected one, so a late resume shows up with its wrong frame
        // number. With 3 frames before and a resume at 8, this runs 7 frames, up to frame 10.
        Frames(r.resumeFrame - r.framesBefore + 2, r.dt);
        EXPECT_EQ(Take(), (Strings{"waited@" + std::to_string(r.resumeFrame)}))
            << r.seconds << " s in " << r.dt << " s frames at scale " << r.timeScale << " after " << r.framesBefore << " frames";
    }
}

TEST_F(SequenceTest, WaitUntilIsFirstAskedInTheNextFrame) {
    a->flag = true;
    a->StartSequence(a->WaitFlag());
    EXPECT_EQ(Take(), Strings{});
    Frames(1);
    EXPECT_EQ(Take(), (Strings{"flag seen@1"}));

    // The count stands at 1 here, so the five frames below are 2 to 6 and pass the frame where the
    // flag goes up.
    a->flag = false;
    a->flagAtFrame = 4;  // raised in that frame's Update, seen by the sequence phase of the same frame
    a->StartSequence(a->WaitFlag());
    Frames(5);
    EXPECT_EQ(Take(), (Strings{"flag seen@4"}));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceStartsItAtOnceAndGoesOnWhenItEnds) {
    a->StartSequence(a->Outer(1));
    EXPECT_EQ(Take(), (Strings{"outer.begin@0", "inner.begin@0"}));
    Frames(3);
    // The outer sequence goes on in the frame the inner one ends, frame 1; only its own NextFrame
    // moves it to frame 2.
    EXPECT_EQ(Take(), (Strings{"inner.step@1", "inner.end@1", "outer.after@1", "outer.end@2"}));

    // An inner sequence that never waits lets the outer one go straight on.
    a->StartSequence(a->Outer(0));
    EXPECT_EQ(Take(), (Strings{"outer.begin@3", "inner.begin@3", "inner.end@3", "outer.after@3"}));
    Frames(1);
    EXPECT_EQ(Take(), (Strings{"outer.end@4"}));
}

TEST_F(SequenceTest, StoppingOneOrAllOfAnOwnersSequences) {
    SequenceId first = a->StartSequence(a->Steps("first", 5));
    SequenceId nested = a->StartSequence(a->Outer(5));
    SequenceId other = b->StartSequence(b->Steps("other", 2));
    Frames(1);
    Take();
    a->StopSequence(first);
    EXPECT_FALSE(a->IsSequenceRunning(first));
    EXPECT_TRUE(a->IsSequenceRunning(nested));
    Frames(1);
    // Stopping the first left the nested pair and the other owner's sequence alone. The latter
    // ends by itself here, which is why it is no longer running at the end of the test.
    EXPECT_EQ(Take(), (Strings{"inner.step@2", "other.step@2", "other.end@2"}));
    a->StopAllSequences();
    Frames(3);
    EXPECT_EQ(Take(), Strings{});
    EXPECT_FALSE(a->IsSequenceRunning(nested));
    EXPECT_FALSE(b->IsSequenceRunning(other));
}

TEST_F(SequenceTest, AnOwnerThatGoesAwayStopsItsSequences) {
    struct Row {
        const char* what;
        std::function<void(SequenceOwner*)> act;
        bool atOnce;  // a destruction takes effect at the end of the frame that follows
    };
    for (const Row& r : std::vector<Row>{
             {"object deactivated", [](SequenceOwner* o) { o->Owner()->SetActive(false); }, true},
             {"parent deactivated", [](SequenceOwner* o) { o->Owner()->Parent()->SetActive(false); }, true},
             {"object destroyed", [](SequenceOwner* o) { Engine::Current().Destroy(o->Owner()); }, false},
             {"component destroyed", [](SequenceOwner* o) { Engine::Current().Destroy(o); }, false},
             {"scene unloaded", [](SequenceOwner*) { Engine::Current().LoadScene("Main"); }, true},
         }) {
        RestartEngine();
        StartScene("Main", R"({"objects": [{"name": "Shelf", "children": [{"name": "A", "components": [{"type": "SequenceOwner"}]}]}]})");
        auto* owner = engine->FindPath("Shelf/A")->GetComponent<SequenceOwner>();
        // Ten steps are more than the frames run below, so silence later means it was stopped and
        // not that it had finished.
        SequenceId id = owner->StartSequence(owner->Steps("s", 10));
        Frames(1);
        Take();
        r.act(owner);
        Frames(1);
        EXPECT_EQ(Take(), r.atOnce ? Strings{} : Strings{"s.step@2"}) << r.what;
        // Coming back does not bring them back.
        if (SceneObject* shelf = engine->FindPath("Shelf")) {
            // Undoes the parent's deactivation; the line below undoes the object's own. After a
            // destruction A is not found, and after a scene load these are new objects.
            shelf->SetActive(true);
            if (SceneObject* o = shelf->FindChild("A")) o->SetActive(true);
        }
        Frames(2);
        EXPECT_EQ(Take(), Strings{}) << r.what;
        // Asked of the engine by id, because the owner may no longer exist.
        EXPECT_FALSE(engine->IsSequenceRunning(id)) << r.what;
    }
}

TEST_F(SequenceTest, ASequenceThatRemovesItsOwnOwnerFinishesItsStepSafely) {
    struct Row {
        int framesBefore;
        bool destroy;
    };
    // (A destruction asked for between frames would take effect at the end of the next one, so the
    // destroying rows pull from inside a frame.)
    for (Row r : {Row{0, false}, Row{1, false}, Row{1, true}, Row{2, true}}) {
        RestartEngine();
        StartScene("Main", R"({"objects": [{"name": "A", "components": [{"type": "SequenceOwner"}]}]})");
        auto* owner = engine->FindPath("A")->GetComponent<SequenceOwner>();
        Take();
        // With no frames before, the pull happens inside StartSequence itself, before it returns.
        owner->StartSequence(owner->PullsTheRug(r.framesBefore, r.destroy));
        // Even a pull in frame 2 leaves a further frame in which "rug.never" would show.
        Frames(3);
        std::string f = std::to_string(r.framesBefore);
        EXPECT_EQ(Take(), (Strings{"rug.pull@" + f, "rug.after@" + f})) << r.framesBefore << (r.destroy ? " destroy" : " deactivate");
    }
}

TEST_F(SequenceTest, AnInactiveOwnerCantStartOne) {
    a->Owner()->SetActive(false);
    EXPECT_EQ(a->StartSequence(a->Steps("s", 1)), 0);
    Frames(2);
    // Not even "s.begin" is noted: calling Steps only creates the sequence, and its body does not
    // run until it is started.
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);
}

}  // namespace
