// The portrait-view button flips its camera's animation flag on every press, and says so when the camera has
// no animator to flip.
#include "../TestWorld.h"
#include "core/CamSize.h"
#include "platform/anim/Animator.h"

namespace {

class CamSizeTest : public WorldTest {};

TEST_F(CamSizeTest, EachPressFlipsTheCamerasFlagAndABareCameraIsReported) {
    StartScene("Main", R"({"objects": [
      {"name": "Cam", "components": [{"type": "Animator", "parameters": ["camSize"]}]},
      {"name": "Bare"},
      {"name": "BtnView", "components": [{"type": "CamSize", "cam": "Cam"}]},
      {"name": "BtnBare", "components": [{"type": "CamSize", "cam": "Bare"}]}]})");
    auto* view = Get<CamSize>("BtnView");
    auto* animator = Get<Animator>("Cam");
    ASSERT_TRUE(view && animator);
    for (bool expected : {true, false, true}) {
        view->BtnPortret();
        EXPECT_EQ(animator->GetBool("camSize"), expected);
        EXPECT_EQ(view->portret, expected);
    }
    auto* bare = Get<CamSize>("BtnBare");
    bare->BtnPortret();
    EXPECT_TRUE(bare->portret);
    EXPECT_TRUE(log.Has(LogLevel::Error, "cam has no animator")) << testing::PrintToString(log.Errors());
}

}  // namespace
