// The girl list of the shipped dressing room is a carousel: the girl at its centre stands larger and in front,
// and the arrows bring the next one there.
#include "ShippedDataFixture.h"
#include "platform/core/SceneObject.h"

namespace {

const std::string kContent = "Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content";

class GirlCarouselTest : public ShippedDataFixture {
protected:
    void Run(const std::string& script) {
        std::string err;
        ASSERT_EQ(RunOn("GameDressUp", script, err), 0) << err;
    }
    float Scale(const std::string& girl) const { return engine->FindPath(kContent + "/" + girl)->GetTransform().localScale.x; }
    std::string Front() const { return engine->FindPath(kContent)->Children().back()->name; }
};

TEST_F(GirlCarouselTest, TheGirlAtTheCentreStandsInFrontAndTheArrowsMoveHer) {
    // No couples yet: the girl list opens, on the middle girl.
    Run("frames 10\nexpect-active Canvas/PanelDollSelection/GirlsList\n");
    EXPECT_EQ(Front(), "Girl2");
    EXPECT_FLOAT_EQ(Scale("Girl2"), 1.0f);
    EXPECT_LT(Scale("Girl1"), 0.9f);
    EXPECT_LT(Scale("Girl3"), 0.9f);

    Run("frames 10\ntap Canvas/PanelDollSelection/GirlsList/BtnNext\nwait 2\n");
    EXPECT_EQ(Front(), "Girl3");
    EXPECT_GT(Scale("Girl3"), Scale("Girl2"));

    Run("frames 10\ntap Canvas/PanelDollSelection/GirlsList/BtnPrev\nwait 1\ntap Canvas/PanelDollSelection/GirlsList/BtnPrev\nwait 2\n");
    EXPECT_EQ(Front(), "Girl1");
    EXPECT_GT(Scale("Girl1"), Scale("Girl2"));
}

}  // namespace
