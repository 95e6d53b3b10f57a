/*
 * Plays small JSON clips through an Animator in a loaded scene and checks what they do to
 * transforms, sprites, component fields and bound methods. The clip and scene texts below are
 * written as files into a test world, the scene loads them, and each fixture test then advances
 * game time in fixed steps and compares values worked out by hand. A probe component on the
 * animated object records the events that fired and takes the field tracks. The last two tests
 * need no fixture: one feeds broken clips to the scene loader, the other reads a clip from the
 * source tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestWorld.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneLoader.h"

namespace {

// Sits beside the Animator on Panel, because events find their target by component type on the
// animated object. Its int and float fields differ on purpose: a track can drive the float but
// must leave the int alone.
class AnimProbe : public Component {
    COMPONENT_TYPE(AnimProbe)
public:
    // Events add 1 or 10, so the total tells which fired: 12 is two of the first and one of the
    // second.
    int count = 0;
    float level = 0;
    // Left out of the type description below, so data can't name it; tests read it directly.
    std::vector<std::string> notes;
    void Count(int n) { count += n; }
    void Note(std::string s) { notes.push_back(std::move(s)); }
};
// The strings here are the names clip files use for fields and methods. An event naming a method
// that isn't bound is refused when the scene loads, so a renamed string must be changed in the
// clips too.
DEFINE_TYPE(AnimProbe, TypeBuilder<AnimProbe>("AnimProbe")
                           .Base<Component>()
                           .Field("count", &AnimProbe::count)
                           .Field("level", &AnimProbe::level)
                           .Method("Count", &AnimProbe::Count)
                           .Method("Note", &AnimProbe::Note))

const char* kPulse = R"({"loop": true,
  "tracks": [{"path": "Icon", "property": "scale", "keys": [[0, 1], [0.5, 2], [1, 1]]}],
  "events": [{"time": 0, "component": "AnimProbe", "method": "Count", "arg": 1},
             {"time": 0.5, "component": "AnimProbe", "method": "Count", "arg": 10}]})";

// Has neither "loop" nor "length", and its last key and its event are both at 0.4. An empty path
// means the Animator's own object, Panel.
const char* kShow = R"({
  "tracks": [{"path": "Icon", "property": "color.a", "keys": [[0, 0], [0.4, 1]]},
             {"path": "Icon/Glow", "property": "active", "keys": [[0, false], [0.25, true]]},
             {"path": "", "property": "position.x", "keys": [[0, 0], [0.4, 40]]}],
  "events": [{"time": 0.4, "component": "AnimProbe", "method": "Note", "arg": "shown"}]})";

// The first event switches state, so the second (at the same time) must not fire.
const char* kSwitch = R"({"length": 1, "events": [
  {"time": 0.25, "component": "Animator", "method": "Play", "arg": "Idle"},
  {"time": 0.25, "component": "AnimProbe", "method": "Note", "arg": "late"}]})";

// A component's float field as a track; an int field and an absent component are not animated.
const char* kField = R"({"length": 1, "tracks": [
  {"path": "", "property": "AnimProbe.level", "keys": [[0, 0], [0.5, 1]]},
  {"path": "", "property": "AnimProbe.count", "keys": [[0, 7]]},
  {"path": "Icon", "property": "AnimProbe.level", "keys": [[0, 3]]}]})";

// Idle comes first, which makes it the default state. Show can be entered from any state as soon
// as its flag is true, but it goes back to Idle only at its end and with the flag false. No
// transition leads to Switch or Field, so tests enter them with Play. Glow starts inactive, so
// seeing it active proves the track worked.
const char* kScene = R"({"objects": [
  {"name": "Panel", "components": [
     {"type": "AnimProbe"},
     {"type": "Animator", "parameters": ["Show"],
      "states": [{"name": "Idle", "clip": "animations/pulse.json"}, {"name": "Show", "clip": "animations/show.json"},
                 {"name": "Switch", "clip": "animations/switch.json"}, {"name": "Field", "clip": "animations/field.json"}],
      "transitions": [{"from": "Any", "to": "Show", "conditions": [{"parameter": "Show", "value": true}]},
                      {"from": "Show", "to": "Idle", "atEnd": true, "conditions": [{"parameter": "Show", "value": false}]}]}],
   "children": [
     {"name": "Icon", "components": [{"type": "SpriteRenderer"}], "children": [{"name": "Glow", "active": false}]}]}
]})";

constexpr float kStep = 0.125f;  // exact in binary: play-head times land on the keys

// Each test gets a new fixture, so state, parameters and probe counts start afresh.
class AnimatorTest : public ::testing::Test {
protected:
    // The probe type and the four clips must be in place before LoadScene, which resolves the
    // names in them. A failed ASSERT here keeps the test body from running, so tests use the
    // pointers without checking them.
    void SetUp() override {
        TypeRegistry::Register(AnimProbe::Type());
        world.Write("animations/pulse.json", kPulse);
        world.Write("animations/show.json", kShow);
        world.Write("animations/switch.json", kSwitch);
        world.Write("animations/field.json", kField);
        ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
        anim = world.Get<Animator>("Panel");
        probe = world.Get<AnimProbe>("Panel");
        icon = world.Find("Panel/Icon");
        ASSERT_TRUE(anim && probe && icon);
    }
    void Steps(int n) { world.Frames(n, kStep); }
    float Scale() const { return icon->GetTransform().localScale.x; }

    SceneTestWorld world;
    // These three point into the loaded scene and don't own what they point to.
    Animator* anim = nullptr;
    AnimProbe* probe = nullptr;
    SceneObject* icon = nullptr;
};

TEST_F(AnimatorTest, LoopingClipInterpolatesAndFiresEachEventOncePerPass) {
    EXPECT_EQ(anim->CurrentState(), "Idle") << "the first state is the default";
    struct Step {
        int frames;
        float scale;
        int count;  // 1 per pass for the event at 0, 10 for the one at 0.5
    };
    // Times reached are 0.25, 0.5, 0.875, 1.0 and 1.5. At 0.875 the scale is three quarters of the
    // way from 2 back to 1, so 1.25. At 1.0 the clip wraps to its start and the event at 0 fires
    // again, taking the count from 11 to 12.
    for (Step s : {Step{2, 1.5f, 1}, Step{2, 2.0f, 11}, Step{3, 1.25f, 11}, Step{1, 1.0f, 12}, Step{4, 2.0f, 22}}) {
        Steps(s.frames);
        SCOPED_TRACE(anim->StateTime());
        EXPECT_NEAR(Scale(), s.scale, 1e-5f);
        EXPECT_EQ(probe->count, s.count);
    }
    // Stays true during the second pass, half a second after the wrap.
    EXPECT_TRUE(anim->StateFinished()) << "one pass done";
}

TEST_F(AnimatorTest, SetBoolTakesTransitionsAndTheClipDrivesItsTracks) {
    Steps(1);
    anim->SetBool("Show", true);
    EXPECT_TRUE(anim->GetBool("Show"));
    // The frame that takes the transition also advances the new state by a whole step, to 0.125.
    // That is 0.3125 of the way to the key at 0.4, hence the alpha below and 40 * 0.3125 = 12.5
    // for the position.
    Steps(1);
    ASSERT_EQ(anim->CurrentState(), "Show");
    auto* glow = world.Find("Panel/Icon/Glow");
    auto* sprite = icon->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(sprite->color.a, 0.3125f, 1e-5f);
    EXPECT_NEAR(world.Find("Panel")->GetTransform().localPosition.x, 12.5f, 1e-4f);
    EXPECT_FALSE(glow->ActiveSelf()) << "active steps: still the key at 0";
    Steps(1);
    EXPECT_TRUE(glow->ActiveSelf());

    // Brings the state to 1.0, well past 0.4. The event falls between the steps at 0.375 and 0.5
    // and still fires, once.
    Steps(6);
    EXPECT_EQ(anim->CurrentState(), "Show") << "Any never restarts the playing state";
    EXPECT_NEAR(sprite->color.a, 1.0f, 1e-6f) << "held after the last key";
    EXPECT_EQ(probe->notes, std::vector<std::string>{"shown"});

    anim->SetBool("Show", false);
    // One frame is enough because the clip has already ended; earlier, atEnd would have held the
    // transition back.
    Steps(1);
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, DisablingStopsPlayAndEnablingRestartsTheDefaultStateKeepingParameters) {
    Steps(2);
    anim->SetEnabled(false);
    Steps(3);
    EXPECT_NEAR(Scale(), 1.5f, 1e-5f) << "a disabled animator doesn't advance";
    anim->SetBool("Show", true);
    anim->SetEnabled(true);
    // Checked before any frame runs: enabling itself resets the state and applies its pose, and
    // the transition waits for the next frame.
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f) << "the default state's pose at time 0";
    Steps(1);
    EXPECT_EQ(anim->CurrentState(), "Show") << "the flag set while disabled counts";
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
    anim->Play("Switch");
    // Play-head times are 0.125, 0.25 and 0.375, so both events come due in the second step.
    Steps(3);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_TRUE(probe->notes.empty());
}

TEST_F(AnimatorTest, AFieldTrackDrivesAFloatFieldAndWarnsOnceAboutAnythingElse) {
    world.log.Clear();
    anim->Play("Field");
    // At 0.25 the level is halfway to the key at 0.5. The next four steps reach 0.75, past that
    // key but inside the clip's length of 1.
    Steps(2);
    EXPECT_NEAR(probe->level, 0.5f, 1e-5f);
    Steps(4);
    EXPECT_EQ(probe->level, 1.0f) << "held exactly at the last key";
    // Six frames have run by now, so a warning given per frame would show up as a larger count.
    const int warnings = world.log.Count(LogLevel::Warning, "float field");
    EXPECT_EQ(probe->count, 0) << "an int field is not a float track";
    EXPECT_EQ(warnings, 2) << "once for the int field, once for the object without the component";
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    world.log.Clear();
    anim->SetBool("Nope", true);
    // The second call repeats the unknown parameter to show that it isn't reported again.
    anim->SetBool("Nope", false);
    EXPECT_FALSE(anim->GetBool("Nope"));
    anim->Play("Nope");
    const int warnings = world.log.Count(LogLevel::Warning, "'Nope'");
    EXPECT_EQ(warnings, 2) << "one for the parameter, one for the state";
    EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST(AnimationClipFiles, ABrokenClipRefusesTheSceneNamingTheFileAndTheFault) {
    struct Case {
        const char* clip;
        const char* expected;
    };
    // Each clip has one fault, paired with a piece of the message it must cause. The last one
    // breaks on its second line, so the message must carry that line number.
    const Case cases[] = {
        {R"({"tracks": [{"property": "scale", "keys": [[0.5, 1], [0.2, 2]]}]})", "ascending"},
        {R"({"tracks": [{"property": "colour", "keys": [[0, 1]]}]})", "unknown property 'colour'"},
        {R"({"events": [{"time": 0, "component": "Animator", "method": "Fly"}]})", "no bound method 'Fly'"},
        {R"({"tracks": [{"property": "active", "keys": [[0, 1]]}]})", "true or false"},
        {R"({"tracks": [], "lenght": 1})", "unknown key \"lenght\""},
        {"{\"tracks\": [\n  oops]}", "bad.json:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // A new world per case, so that one refusal can't affect the next.
        SceneTestWorld world;
        world.Write("animations/bad.json", c.clip);
        EXPECT_FALSE(
            world.LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "clips": ["animations/bad.json"]}]}]})"));
        const std::string& message = world.engine->FatalMessage();
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST(AnimationClipFiles, TheExamplePulseLoadsAsALoopingScale) {
    std::string error;
    auto parsed = SceneLoader::Parse(std::string(ATELIER_SOURCE_DIR) + "/data/animations/example_pulse.json");
    auto clip = AnimationClip::FromValue(parsed->root, "example_pulse.json", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_TRUE(clip->loop);
    // Has to be an ASSERT, since the next line indexes the first track.
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_NEAR(clip->tracks[0].Evaluate(0.2f), 1.04f, 1e-5f);
}

}  // namespace
