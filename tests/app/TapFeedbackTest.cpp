// Every tap of the dressing room is heard: the doll tabs, the groups, the items and the eye variants (their
// buttons and the stubs the rows are copied from) play the tap sound, which has a clip.
#include "ShippedDataFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"

namespace {

class TapFeedbackTest : public ShippedDataFixture {};

TEST_F(TapFeedbackTest, TabsGroupsItemsAndVariantsPlayTheTapSound) {
    ASSERT_TRUE(LoadSceneNamed("GameDressUp")) << engine->FatalMessage();
    Frames(2);
    SceneObject* sound = Find("Canvas/TapSound");
    ASSERT_TRUE(sound);
    auto* source = sound->GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip);
    for (const char* path : {"Canvas/TopBar/BtnGirl", "Canvas/TopBar/BtnBoy", "Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup0",
                             "Canvas/ScrollRectItems/PanelItems/BtnItem0", "Canvas/PanelVariants/VariantButtons/BtnVariant"}) {
        SCOPED_TRACE(path);
        SceneObject* o = engine->FindPath(path);
        if (!o) {
            // The stubs are inactive: find them among their parent's children.
            const std::string p(path);
            SceneObject* parent = Find(p.substr(0, p.rfind('/')));
            ASSERT_TRUE(parent);
            o = parent->FindChild(p.substr(p.rfind('/') + 1));
        }
        ASSERT_TRUE(o);
        auto* button = o->GetComponent<Button>();
        ASSERT_TRUE(button);
        bool heard = false;
        for (const Binding& b : button->onClick) heard |= b.target.Get() == sound && b.component == "AudioSource" && b.method == "Play";
        EXPECT_TRUE(heard);
    }
}

}  // namespace
