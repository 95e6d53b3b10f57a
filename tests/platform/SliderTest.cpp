/*
 * Loads a one-slider scene and checks how touches and direct calls change its value, its handle
 * and fill, and who is told. Touches are queued in screen pixels, one frame apart, while layout is
 * checked in canvas units; 1.5 pixels make one unit. Notifications are recorded twice: by a probe
 * component bound in the scene's JSON and by a listener added in code.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestWorld.h"
#include "platform/ui/Slider.h"

namespace {

// The receiving end of the scene's onValueChanged binding, which names this component and its Take
// method as strings; both names must match the type definition below.
class SliderProbe : public Component {
    COMPONENT_TYPE(SliderProbe)
public:
    std::vector<float> seen;
    void Take(float v) { seen.push_back(v); }
};
DEFINE_TYPE(SliderProbe, TypeBuilder<SliderProbe>("SliderProbe").Base<Component>().Method("Take", &SliderProbe::Take))

// A 200x20 track centred on the canvas: canvas x 80..280, y 310..330; screen x 120..420, y 465..495.
const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "SliderProbe"}]},
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Hue", "rect": {"size": [200, 20]},
     "components": [{"type": "Image"},
                    {"type": "Slider", "fillRect": "Canvas/Hue/Fill Area/Fill", "handleRect": "Canvas/Hue/Handle Area/Handle",
                     "onValueChanged": [{"target": "Probe", "component": "SliderProbe", "method": "Take"}]}],
     "children": [
       {"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
         {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [0, 0]}, "components": [{"type": "Image"}]}]},
       {"name": "Handle Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
         {"name": "Handle", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "size": [20, 0]}, "components": [{"type": "Image"}]}]}]}
  ]}
]})";

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before LoadScene, since the scene creates the probe by its type name.
        TypeRegistry::Register(SliderProbe::Type());
        ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
        slider = world.Get<Slider>("Canvas/Hue");
        probe = world.Get<SliderProbe>("Probe");
        ASSERT_TRUE(slider && probe);
        slider->AddListener([this](float v) { heard.push_back(v); });
        world.Frames(1);
    }
    // One whole gesture with finger 0: a press at the first x, a move to each further x, then a
    // release where the last one ended. Each event gets its own frame. The default y is the middle
    // of the track.
    void Touch(std::initializer_list<float> xs, float y = 480) {
        bool first = true;
        float last = 0;
        for (float x : xs) {
            if (first) Input::QueueTouchDown(0, {x, y});
            else Input::QueueTouchMove(0, {x, y});
            first = false;
            last = x;
            world.Frames(1);
        }
        Input::QueueTouchUp(0, {last, y});
        world.Frames(1);
    }
    // In canvas units, so it compares with 80..280 and not with the pixels given to Touch.
    float HandleCentre() { return world.Find("Canvas/Hue/Handle Area/Handle")->GetRectTransform()->CanvasRect().Center().x; }

    SceneTestWorld world;
    Slider* slider = nullptr;
    SliderProbe* probe = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderTest, PressOnTheTrackJumpsThereAndNotifiesOnce) {
    Touch({345});  // canvas x 230: three quarters along
    EXPECT_NEAR(slider->GetValue(), 0.75f, 1e-4f);
    ASSERT_EQ(probe->seen.size(), 1u) << "a binding without an argument receives the value";
    EXPECT_NEAR(probe->seen[0], 0.75f, 1e-4f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(HandleCentre(), 230.0f, 1e-3f);
    auto* fill = world.Find("Canvas/Hue/Fill Area/Fill")->GetRectTransform();
    // 0.75 of the 200-unit track.
    EXPECT_NEAR(fill->CanvasRect().w, 150.0f, 1e-3f);

    slider->interactable = false;
    // Canvas x 100, which would give 0.1 if the press counted.
    Touch({150});
    EXPECT_NEAR(slider->GetValue(), 0.75f, 1e-4f) << "a slider that isn't interactable ignores the finger";
}

TEST_F(SliderTest, DraggingTheHandleKeepsTheGripAndStopsAtTheEnds) {
    slider->SetValue(0.75f);
    // SetValue has already notified the listener; only the drag's calls should count below.
    heard.clear();
    // Grabbed 4 units right of the handle's centre, moved 40 units left: 0.75 - 0.2.
    Touch({351, 321, 291});
    EXPECT_NEAR(slider->GetValue(), 0.55f, 1e-3f);
    EXPECT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), slider->GetValue(), 1e-6f);

    // The handle's centre is now at 190, pixel 285, so 291 grips it 4 units off again; pixel 10
    // lies far left of the track, and the value stops at 0.
    Touch({291, 200, 10});
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_NEAR(HandleCentre(), 80.0f, 1e-3f);
}

TEST_F(SliderTest, CodeSetsTheValueWithinRangeWithOrWithoutNotifying) {
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_TRUE(heard.empty());
    EXPECT_NEAR(HandleCentre(), 120.0f, 1e-3f) << "the handle follows at once";
    slider->SetValue(0.2f);
    EXPECT_TRUE(heard.empty()) << "no change, no call";
    // Beyond the default maximum, so it is clamped to 1 and reported once.
    slider->SetValue(5);
    EXPECT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(heard.size(), 1u);

    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Three quarters of 0..10 is 7.5.
    Touch({345});
    EXPECT_EQ(slider->GetValue(), 8.0f) << "7.5 rounds to a whole number";
    EXPECT_NEAR(slider->NormalizedValue(), 0.8f, 1e-5f);
}

}  // namespace
