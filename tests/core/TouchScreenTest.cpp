// The touch input of the dress-up scene: which events a touch or a mouse press raises, and how far a touch
// may wander on a scaled screen before it is a drag.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../platform/SceneTestWorld.h"
#include "core/TouchScreen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"

namespace {

// The screen is 540 x 960; a 270 x 480 canvas is scaled by 2. A UI panel covers x 0..200, y 0..200 pixels.
const char* kScene = R"({"objects":[
 {"name":"Touch","components":[{"type":"TouchScreen","rootUICanvas":"Canvas"}]},
 {"name":"Canvas","rect":{},"components":[{"type":"Canvas","referenceResolution":[270,480]}],"children":[
   {"name":"Panel","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],"pos":[0,0],"size":[100,100]},
    "components":[{"type":"Image"}]}]}]})";

// Runs a real scene with one TouchScreen and writes every callback into a single text stream. A
// test can then compare one string and so check which events came, in what order, how often and
// where.
class TouchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.LoadScene(kScene)) << world.engine->FatalMessage();
        touch = world.Get<TouchScreen>("Touch");
        ASSERT_NE(touch, nullptr);
        // Captured by copy in the callbacks, because they are called long after SetUp and its
        // locals are gone.
        auto at = [](Vec3 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); };
        touch->SubscribeTouchDown([this, at](Vec3 p) { events << "down@" << at(p) << " "; });
        touch->SubscribeTouchUp([this, at](Vec3 p) { events << "up@" << at(p) << " "; });
        touch->SubscribeTap([this, at](Vec3 p) { events << "tap@" << at(p) << " "; });
        // The movement is written before the position: drag21,0@321,300 is a step of 21 to the
        // right that ended at 321,300.
        touch->SubscribeDrag([this, at](Vec3 d, Vec3 p) { events << "drag" << at(d) << "@" << at(p) << " "; });
        touch->SubscribeCanceledTap([this] { events << "cancel "; });
    }
    SceneTestWorld world;
    TouchScreen* touch = nullptr;
    std::ostringstream events;
};

// The canvas scale is 540 / 270 = 2, so 20 screen pixels are 10 canvas units.
TEST_F(TouchScreenTest, ToleranceFollowsTheCanvasScaleAndBecomesTheUiDragThreshold) {
    EXPECT_FLOAT_EQ(touch->tapTolerancePixels, 20.0f);
    EXPECT_FLOAT_EQ(EventSystem::pixelDragThreshold(), 20.0f);
}

TEST_F(TouchScreenTest, TouchesAndMousePressesRaiseTheirEvents) {
    enum Kind { Down, Move, Up, Cancel, MDown, MMove, MUp };
    struct Step {
        Kind kind;
        float x, y;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // one frame each
        const char* expected;
    };
    // 19 and 21 pixels lie on either side of the tolerance of 20. The first drag event carries the
    // whole way since the press, 321 - 300 = 21, and the next only its own step, 331 - 321 = 10.
    // After the up, a drag of 0,0 closes the movement. A press on the panel raises no down and no
    // tap, but a drag from there is still reported.
    const Case cases[] = {
        {"a tap", {{Down, 300, 300}, {Up, 300, 300}}, "down@300,300 up@300,300 tap@300,300 "},
        {"moving 19 pixels is still a tap", {{Down, 300, 300}, {Move, 319, 300}, {Up, 319, 300}}, "down@300,300 up@319,300 tap@319,300 "},
        {"moving 21 pixels is a drag",
         {{Down, 300, 300}, {Move, 321, 300}, {Move, 331, 300}, {Up, 331, 300}},
         "down@300,300 drag21,0@321,300 drag10,0@331,300 up@331,300 drag0,0@331,300 "},
        {"a cancelled touch", {{Down, 300, 300}, {Cancel, 300, 300}}, "down@300,300 cancel "},
        {"a touch on the UI", {{Down, 100, 100}, {Up, 100, 100}}, ""},
        {"a drag that starts on the UI",
         {{Down, 100, 100}, {Move, 250, 100}, {Up, 250, 100}},
         "drag150,0@250,100 up@250,100 drag0,0@250,100 "},
        {"a click", {{MDown, 300, 300}, {MUp, 300, 300}}, "down@300,300 up@300,300 tap@300,300 "},
        {"a mouse drag",
         {{MDown, 300, 300}, {MMove, 310, 300}, {MMove, 330, 300}, {MUp, 330, 300}},
         "down@300,300 drag30,0@330,300 up@330,300 drag0,0@330,300 "},
        {"a click on the UI", {{MDown, 100, 100}, {MUp, 100, 100}}, ""},
    };
    for (const Case& c : cases) {
        // The cases share one scene, so only the text is cleared; the touch state has to be idle
        // again by itself.
        events.str("");
        for (const Step& s : c.steps) {
            Vec2 p{s.x, s.y};
            switch (s.kind) {
            case Down: Input::QueueTouchDown(0, p); break;
            case Move: Input::QueueTouchMove(0, p); break;
            case Up: Input::QueueTouchUp(0, p); break;
            // The third argument turns the release into a cancel, which must raise neither an up
            // nor a tap.
            case Cancel: Input::QueueTouchUp(0, p, true); break;
            case MDown: Input::QueueMouseDown(p); break;
            case MMove: Input::QueueMouseMove(p); break;
            case MUp: Input::QueueMouseUp(p); break;
            }
            world.Frames(1);
        }
        // One frame without input, so that an event raised late would still land in the compared
        // text.
        world.Frames(1);
        EXPECT_EQ(events.str(), c.expected) << c.what;
        EXPECT_FALSE(touch->bIsDragging) << c.what;
    }
}

}  // namespace
