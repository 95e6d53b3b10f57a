// The tutorial driver and its steps on a small scene: a list that scrolls, a real button in a closed panel with
// a fake one over it, a skip button, and the hint window.
#include <algorithm>
#include <fstream>

#include "../appearance/DressUpFixture.h"
#include "app/Registration.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/scene/ObjectActivator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "tutorial/SimpleTutor.h"
#include "tutorial/SkipTutorButton.h"
#include "tutorial/TutoPartPressButton.h"
#include "tutorial/TutoPartScroll.h"
#include "tutorial/TutoPartShowAnimUntilEnd.h"
#include "tutorial/TutoPartShowOneTimeInCount.h"
#include "tutorial/TutorBrain.h"

namespace {

// The scene that the step tests run on, with objects for just two of the tutorial's steps,
// SlideDolls and PressOK. The list's content, 1200 x 800 in a view 360 wide and 100 tall, can
// scroll both ways. The real button's action shows Marker, so an active Marker proves that the
// action ran, while the fake button's click goes to the press step. The panel holding both buttons
// starts closed, and both animators start disabled, so that the steps have to switch them on.
const char* kScene = R"({"objects": [
 {"name": "Ctl", "components": [{"type": "ObjectActivator", "target": "Marker"}]},
 {"name": "Marker", "active": false},
 {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": [
  {"name": "List", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 100]},
   "components": [{"type": "ScrollView", "content": "Canvas/List/Content", "horizontal": true, "vertical": true, "inertia": false}],
   "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [1200, 800]}}]},
  {"name": "Hand", "active": false, "rect": {}, "components": [{"type": "Animator", "parameters": ["SlideDolls"], "clips": ["animations/still.json"], "enabled": false}]},
  {"name": "Panel", "active": false, "rect": {}, "children": [
   {"name": "RealBtn", "rect": {"pos": [40, -60], "size": [80, 40]}, "components": [{"type": "Button", "onClick": [{"target": "Ctl", "component": "ObjectActivator", "method": "Show"}]}]},
   {"name": "Fake", "active": false, "rect": {"size": [80, 40]},
    "components": [{"type": "Button", "onClick": [{"target": "Steps/PressOK", "component": "TutoPartPressButton", "method": "PressFackeButton"}]},
                   {"type": "Animator", "parameters": ["PressOK"], "clips": ["animations/still.json"], "enabled": false}]}]},
  {"name": "Extra", "rect": {}},
  {"name": "Skip", "rect": {}, "components": [{"type": "SkipTutorButton", "deactivateObjects": ["Canvas/Extra"]}]}]},
 {"name": "Steps", "children": [
  {"name": "SlideDolls", "components": [{"type": "TutoPartScroll", "myName": "SlideDolls", "myObjects": ["Canvas/Hand"], "myAnimator": "Canvas/Hand",
    "scrollRect": "Canvas/List", "ItemPosOnRect": 0.6, "horisontal": true, "vertical": false, "speed": 1}]},
  {"name": "PressOK", "components": [{"type": "TutoPartPressButton", "myName": "PressOK", "myObjects": ["Canvas/Panel/Fake"], "myAnimator": "Canvas/Panel/Fake",
    "fakeButton": "Canvas/Panel/Fake", "originalButton": "Canvas/Panel/RealBtn"}]}]}
]})";

// The brain is a singleton that keeps its step number across scene loads, while step objects come
// and go with their scene. Most tests therefore start the tutorial first and load the scene
// second, and those that start it more than once reset the brain in between.
class TutorialTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        // Types must be registered before a scene is loaded, as the scene data names its
        // components by type. The still clip is written because both animators refer to it.
        RegisterComponentTypes();
        std::filesystem::create_directories(dir / "animations");
        std::ofstream(dir / "animations" / "still.json") << R"({"length": 1, "loop": true, "tracks": []})";
        std::ofstream(dir / "Tutorial.json") << kScene;
    }
    TutorBrain& Brain() { return TutorBrain::inst(); }
    // The tutorial started as the preloader starts it, before any step object exists.
    void StartTutorial() {
        // The start routine is a sequence that needs a component to run it, so a throwaway object
        // carries it; two frames let it get as far as waiting for a step object.
        SceneObject* starter = Make("Starter");
        starter->AddComponent<ObjectActivator>()->StartSequence(Brain().StartTutor());
        Frames(2);
    }
    void LoadScene() {
        // A failed assertion here leaves only this helper, and the calling test carries on. The
        // frame after the load lets the step objects register with the brain.
        ASSERT_TRUE(engine->LoadFirstScene((dir / "Tutorial.json").string())) << engine->FatalMessage();
        Frames(1);
    }
    SceneObject* Obj(const std::string& path) { return engine->FindPath(path); }
    template <class T>
    T* Part(const std::string& name) {
        // Uses the lookup's result unchecked, so the scene must be loaded and the step present
        // under Steps.
        return Obj("Steps/" + name)->GetComponent<T>();
    }
    // Reads the object's own flag, not its parents': the fake button counts as shown even while
    // its panel is closed. A missing object counts as not shown.
    bool Shown(const std::string& path) { return Obj(path) && Obj(path)->ActiveSelf(); }
};

TEST_F(TutorialTest, FreshInstallWaitsForTheFirstStepObjectAndStartsItWhenItRegisters) {
    StartTutorial();
    EXPECT_TRUE(Brain().tutorPause);
    EXPECT_EQ(Brain().tutorSequence, TutorBrain::StepNames());
    // Fourteen names give valid step numbers 0 to 13; 14 means that the list has been finished.
    ASSERT_EQ(Brain().tutorSequence.size(), 14u);
    EXPECT_EQ(Brain().tutorSequence.front(), "SlideDolls");
    EXPECT_EQ(Brain().tutorSequence.back(), "PressEndRateBtn");

    LoadScene();
    // Registering the object of the current step is what ends the pause; nothing else is called
    // between the load and this check.
    EXPECT_FALSE(Brain().tutorPause);
    EXPECT_TRUE(Part<TutoPartScroll>("SlideDolls")->iWork);
    EXPECT_TRUE(Shown("Canvas/Hand"));
    Frames(2);
    EXPECT_TRUE(Obj("Canvas/Hand")->GetComponent<Animator>()->GetBool("SlideDolls"));
    EXPECT_FALSE(Part<TutoPartPressButton>("PressOK")->iWork);
    EXPECT_FALSE(Shown("Canvas/Panel/Fake"));
    EXPECT_EQ(Preferences::GetInt("TutorStep", -1), -1) << "advancing never stores the step";
}

TEST_F(TutorialTest, ANegativeStoredStepStartsFromTheFirstStepAndOnePastTheListEndsTheTutorial) {
    // A number below the list is reported once and replaced by step 0 instead of being used as an
    // index.
    Preferences::SetInt("TutorStep", -3);
    StartTutorial();
    EXPECT_EQ(Brain().numberStep, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "TutorStep -3 names no step"), 1);

    TutorBrain::inst().Reset();
    // One past the last index, 13. The tutorial is marked complete and the scroll step stays idle
    // even though its object loads.
    Preferences::SetInt("TutorStep", 14);
    StartTutorial();
    LoadScene();
    EXPECT_EQ(Preferences::GetInt("Tutor_Complete"), 1);
    EXPECT_FALSE(Part<TutoPartScroll>("SlideDolls")->iWork);
}

TEST_F(TutorialTest, ScrollStepsMoveAFifthOfTheRangePerSecondAtSpeedOneThenReport) {
    // The time expected is distance / (0.2 x speed). From 0 to 0.6 at speed 1 that is 0.6 / 0.2 =
    // 3 s, at speed 2 it is 0.6 / 0.4 = 1.5 s, and from 1 down to 0.3 it is 0.7 / 0.2 = 3.5 s.
    struct Case {
        bool horizontal;
        float start, target, speed, seconds;
    };
    // The last two: a list the player has scrolled past the mark moves back to it, at the same rate.
    for (const Case& c : {Case{true, 0.0f, 0.6f, 1, 3.0f}, Case{false, 1.0f, 0.3f, 1, 3.5f}, Case{true, 0.0f, 0.6f, 2, 1.5f},
                          Case{true, 0.9f, 0.6f, 1, 1.5f}, Case{false, 0.1f, 0.3f, 1, 1.0f}}) {
        // Each case starts over from step 0 with a newly loaded scene; without the reset the brain
        // would still be on step 1 from the case before.
        TutorBrain::inst().Reset();
        StartTutorial();
        LoadScene();
        auto* step = Part<TutoPartScroll>("SlideDolls");
        auto* view = Obj("Canvas/List")->GetComponent<ScrollView>();
        step->horisontal = c.horizontal;
        step->vertical = !c.horizontal;
        step->ItemPosOnRect = c.target;
        step->speed = c.speed;
        view->SetNormalizedPosition({c.horizontal ? c.start : 0.0f, c.horizontal ? 1.0f : c.start});
        // Loading the scene already started the step with the values from its data. Ending and
        // starting it again makes the timing begin from this case's position, target and speed.
        step->endAnimation();
        step->StartAnimPart();
        int frames = 0;
        // The step's report moves the brain to step 1 and ends the loop. The limit of 600 frames,
        // 10 s, turns a step that never reports into a failure instead of a hang.
        while (Brain().numberStep == 0 && frames < 600) {
            Frames(1);
            ++frames;
        }
        const float seconds = static_cast<float>(frames) / 60.0f;
        // Frames are counted at 60 per second, and three of them, 0.05 s, are allowed either way
        // for starting and for overshooting the mark.
        EXPECT_NEAR(seconds, c.seconds, 3.0f / 60) << (c.horizontal ? "horizontal" : "vertical") << " speed " << c.speed;
        const float pos = c.horizontal ? view->HorizontalNormalizedPosition() : view->VerticalNormalizedPosition();
        // The step reports only once the list has gone past the mark, so the final position lies
        // strictly beyond it in the direction of travel.
        if (c.start <= c.target) EXPECT_GT(pos, c.target);
        else EXPECT_LT(pos, c.target);
        EXPECT_EQ(Brain().numberStep, 1);
    }
    // The horizontal cases run for about 180 + 90 + 90 = 360 frames. Bounds of 100 and 50 show
    // that the lines repeat while the list moves and are not logged once per step.
    EXPECT_GT(log.Count(LogLevel::Info, "Horiz pos = "), 100);
    EXPECT_GT(log.CountExact(LogLevel::Info, "need = 0.6"), 50);
}

TEST_F(TutorialTest, AStepThePlayerCannotDoFromTheScreenGoesBackToTheStepNamedInItsData) {
    StartTutorial();
    LoadScene();
    auto* press = Part<TutoPartPressButton>("PressOK");
    // The panel is closed in the scene, so the condition for this step is unmet from the moment it
    // starts.
    press->needs = {Obj("Canvas/Panel")};
    press->backTo = "SlideDolls";
    // Moves from step 0 to step 1 without waiting for the scroll to finish.
    Brain().NextStep();
    ASSERT_TRUE(press->iWork);
    // Its screen (the closed panel) is not shown: after a moment's grace the scroll step runs again.
    Frames(12);
    // Twelve frames, 0.2 s, fall within the grace period; the loop below then allows up to 60 more
    // for the return to step 0.
    EXPECT_EQ(Brain().numberStep, 1) << "a screen that is changing is not a stray";
    int frames = 0;
    while (Brain().numberStep == 1 && frames++ < 60) Frames(1);
    EXPECT_EQ(Brain().numberStep, 0);
    EXPECT_TRUE(Part<TutoPartScroll>("SlideDolls")->iWork);
    EXPECT_FALSE(press->iWork);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Tutorial back to step 0"), 1);

    // With its screen shown, the step stays. Names from the data that are not behind the current step change nothing.
    Obj("Canvas/Panel")->SetActive(true);
    // The scroll step runs again and finishes by itself, which brings the brain back to step 1.
    // The 60 frames that follow outlast the grace period, so a wrong return would show.
    frames = 0;
    while (Brain().numberStep == 0 && frames++ < 600) Frames(1);
    Frames(60);
    EXPECT_EQ(Brain().numberStep, 1);
    // An unknown name, the current step and a later one: each is refused with an error, and the
    // working step is not disturbed.
    for (const char* name : {"NoSuchStep", "PressOK", "PressGo"}) Brain().GoBack(name);
    EXPECT_EQ(Brain().numberStep, 1);
    EXPECT_TRUE(press->iWork);
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot go back to"), 3);
}

TEST_F(TutorialTest, AScrollStepOverAListThatFitsItsViewStillReports) {
    StartTutorial();
    LoadScene();
    // Content no wider than the view: the position can't move, the step must not wait for it.
    Obj("Canvas/List/Content")->GetRectTransform()->sizeDelta = {10, 10};
    // The step is already working when the content shrinks. 200 frames, about 3.3 s, is more than
    // the 3 s that a normal scroll from 0 to 0.6 takes.
    Frames(200);
    EXPECT_EQ(Brain().numberStep, 1);
}

TEST_F(TutorialTest, PressStepWaitsForItsClosedPanelThenRunsTheRealActionAndMovesOn) {
    StartTutorial();
    // Has to be set before the load, because a step object starts on registering only if its step
    // is the current one.
    Brain().numberStep = 1;  // PressOK
    LoadScene();
    auto* step = Part<TutoPartPressButton>("PressOK");
    auto* anim = Obj("Canvas/Panel/Fake")->GetComponent<Animator>();
    ASSERT_TRUE(step->iWork);
    Frames(3);
    // The step counts as working from the start, but its animation waits until the real button can
    // be seen.
    EXPECT_FALSE(anim->Enabled()) << "the real button's panel is closed";
    step->PressFackeButton();
    EXPECT_EQ(Brain().numberStep, 1) << "a press while the real button is hidden is ignored";
    EXPECT_FALSE(Obj("Marker")->ActiveSelf());
    Obj("Canvas/Panel")->SetActive(true);
    Frames(2);
    EXPECT_TRUE(anim->Enabled());
    EXPECT_TRUE(anim->GetBool("PressOK"));
    // Laid over the real button.
    EXPECT_NEAR(Obj("Canvas/Panel/Fake")->GetTransform().Position().x, Obj("Canvas/Panel/RealBtn")->GetTransform().Position().x, 1e-3);

    // Clicks through the scene's own wiring: the fake button calls the step, the step runs the
    // real button's action, and that action shows Marker. The step then cleans up after itself and
    // the brain moves on.
    Obj("Canvas/Panel/Fake")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Obj("Marker")->ActiveSelf()) << "the real button's action ran";
    EXPECT_EQ(Brain().numberStep, 2);
    EXPECT_FALSE(step->iWork);
    EXPECT_FALSE(Shown("Canvas/Panel/Fake"));
    EXPECT_TRUE(Brain().tutorPause) << "PressGo has no step object here";
}

TEST_F(TutorialTest, AStepObjectCreatedAfterItsStepHasPassedStaysIdle) {
    StartTutorial();
    // Step 2 lies past both objects in the scene. They register, but neither is the current step,
    // so nothing starts and the brain keeps waiting.
    Brain().numberStep = 2;
    LoadScene();
    EXPECT_FALSE(Part<TutoPartScroll>("SlideDolls")->iWork);
    EXPECT_FALSE(Part<TutoPartPressButton>("PressOK")->iWork);
    EXPECT_FALSE(Shown("Canvas/Hand"));
    EXPECT_TRUE(Brain().tutorPause);
}

TEST_F(TutorialTest, SkipStopsEveryStepHidesTheTutorialObjectsAndCompletesIt) {
    StartTutorial();
    LoadScene();
    ASSERT_TRUE(Part<TutoPartScroll>("SlideDolls")->iWork);
    ASSERT_TRUE(Shown("Canvas/Extra"));
    // One click must undo what the working step set up, its hand and animator flag included, as
    // well as hide the skip button and the objects listed in its data.
    Obj("Canvas/Skip")->GetComponent<SkipTutorButton>()->ClickButton();
    EXPECT_FALSE(Part<TutoPartScroll>("SlideDolls")->iWork);
    EXPECT_FALSE(Shown("Canvas/Hand"));
    EXPECT_FALSE(Obj("Canvas/Hand")->GetComponent<Animator>()->GetBool("SlideDolls"));
    EXPECT_FALSE(Shown("Canvas/Extra"));
    EXPECT_FALSE(Shown("Canvas/Skip"));
    EXPECT_EQ(Preferences::GetInt("Tutor_Complete"), 1);
    // Skipping stores step 0 next to the completion mark, unlike ordinary progress, which leaves
    // this key unwritten.
    EXPECT_EQ(Preferences::GetInt("TutorStep", -1), 0);
    // Reports after the skip change nothing.
    const int step = Brain().numberStep;
    // 400 frames, about 6.7 s, is over twice what the scroll needs, so a step that was still
    // running would have reported by now. The direct call then tries the same from outside.
    Frames(400);
    Brain().NextStep();
    EXPECT_EQ(Brain().numberStep, step);
}

TEST_F(TutorialTest, TheReportOfTheLastStepCompletesTheTutorialAndHidesTheSkipButtons) {
    StartTutorial();
    LoadScene();
    SceneObject* last = Make("EndRate");
    auto* part = last->AddComponent<TutoPartShowAnimUntilEnd>();
    // The name must be the last one in the brain's list and is set before the next frame runs,
    // since it ties this object to its step.
    part->myName = "PressEndRateBtn";
    part->myAnimator = Obj("Canvas/Hand")->GetComponent<Animator>();
    Frames(1);
    // Jumps to the last step but one, so that the call below enters step 13 in the ordinary way
    // and starts the part made above.
    Brain().numberStep = 12;
    Brain().NextStep();
    ASSERT_TRUE(part->iWork);
    EXPECT_NE(Preferences::GetInt("Tutor_Complete"), 1);
    part->EndAnimation();
    // The report takes the number from 13 to 14, past the end of the list, and that is what
    // completes the tutorial. The stored step goes to 0, as it does after a skip.
    EXPECT_EQ(Brain().numberStep, 14);
    EXPECT_EQ(Preferences::GetInt("Tutor_Complete"), 1);
    EXPECT_EQ(Preferences::GetInt("TutorStep", -1), 0);
    EXPECT_FALSE(Shown("Canvas/Skip"));
}

TEST_F(TutorialTest, AWorkingStepWhoseSceneGoesAwayStartsAgainWhenItsScreenComesBack) {
    StartTutorial();
    LoadScene();
    ASSERT_TRUE(Part<TutoPartScroll>("SlideDolls")->iWork);
    LoadScene();  // the scene is entered anew: its step objects are new ones
    Frames(1);
    // The brain is still on step 0 after the reload. The new object has to be started when it
    // registers, or the tutorial would wait for the one that went away.
    EXPECT_TRUE(Part<TutoPartScroll>("SlideDolls")->iWork);
    EXPECT_EQ(Brain().numberStep, 0);
}

TEST_F(TutorialTest, ACompletedTutorialHidesSkipButtonsAndTheirObjectsAndStartsNothing) {
    // The tutorial is never started here, so the skip button has to hide itself and its objects
    // from the stored mark alone.
    Preferences::SetInt("Tutor_Complete", 1);
    LoadScene();
    Frames(5);
    EXPECT_FALSE(Shown("Canvas/Skip"));
    EXPECT_FALSE(Shown("Canvas/Extra"));
    EXPECT_FALSE(Part<TutoPartScroll>("SlideDolls")->iWork);
    EXPECT_EQ(Brain().allTutorPart.size(), 2u) << "step objects still register";
}

TEST_F(TutorialTest, HintWindowShowsOnceOnTheCountedActivationAndIsThenLeftAlone) {
    SceneObject* window = Make("HintWin");
    // Made inactive so that the window is assigned before the first activation, which already
    // counts.
    SceneObject* screen = Make("Screen", nullptr, false);
    auto* hint = screen->AddComponent<TutoPartShowOneTimeInCount>();
    hint->tutorWindow = window;
    // The count is stored under the window's name. The first activation hides the window, the
    // second shows it, the third hides it, and from then on the count stays at 3. The first three
    // rows start the window in the opposite state, to prove that it was changed; the last two
    // start it in the expected state, to prove that it was left alone.
    const struct {
        bool windowBefore;
        bool windowAfter;
        int stored;
    } activations[] = {{true, false, 1}, {false, true, 2}, {true, false, 3}, {true, true, 3}, {false, false, 3}};
    for (const auto& a : activations) {
        window->SetActive(a.windowBefore);
        screen->SetActive(true);
        EXPECT_EQ(window->ActiveSelf(), a.windowAfter) << "stored " << a.stored;
        EXPECT_EQ(Preferences::GetInt("HintWin"), a.stored);
        // Switching the screen off lets the next pass activate it again, as it is the activation
        // that is counted.
        screen->SetActive(false);
    }
}

TEST_F(TutorialTest, SimpleTutorPlaysOnlyOnTheVeryFirstVisitAndItsEndCompletesTheTutorial) {
    const struct {
        int complete, firstL;
        bool plays;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    // Both settings are written anew on each pass, because the case that plays ends by storing the
    // completion mark. The tutorial plays only when both are 0; either one alone stops it.
    for (const auto& c : cases) {
        Preferences::SetInt("Tutor_Complete", c.complete);
        Preferences::SetInt("first_l", c.firstL);
        SceneObject* area = Make("Area", nullptr, false);
        SceneObject* plane = Make("Plane", nullptr, false);
        SceneObject* holder = Make("Simple", nullptr, false);
        auto* anim = holder->AddComponent<Animator>();
        // Switched off beforehand so that an enabled animator can only be the tutor's doing.
        anim->SetEnabled(false);
        auto* tutor = holder->AddComponent<SimpleTutor>();
        tutor->areaForClick = area;
        tutor->blockingPlane = plane;
        holder->SetActive(true);
        EXPECT_EQ(area->ActiveSelf(), c.plays);
        EXPECT_EQ(plane->ActiveSelf(), c.plays);
        EXPECT_EQ(anim->Enabled(), c.plays);
        if (c.plays) {
            // Called directly in place of the event at the end of the animation. It must undo all
            // three changes made at the start and store the completion mark.
            tutor->AnimEventEndOfTutor();
            EXPECT_FALSE(area->ActiveSelf());
            EXPECT_FALSE(plane->ActiveSelf());
            EXPECT_FALSE(anim->Enabled());
            EXPECT_EQ(Preferences::GetInt("Tutor_Complete"), 1);
        }
    }
}

}  // namespace
