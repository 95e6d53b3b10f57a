// The tappable background: its reaction, its rest, and presses that belong to the UI.
#include "../appearance/DressUpFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "sound/SoudsStarter.h"
#include "sound/backg.h"

namespace {

// Screen 540 x 960 and a camera 10 units tall at the origin: the picture (8 x 8 units) spans the screen's
// middle; the button sits over its lower-left part.
const Vec2 kOnPicture{270, 600};
const Vec2 kOnButton{150, 330};
const Vec2 kOffPicture{270, 920};

class BackgTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        EventSystem::Install();
        SceneObject* cam = Make("Main Camera");
        cam->tag = "MainCamera";
        cam->GetTransform().localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }

    backg* MakeBackground(bool withAnimator, bool withParticle) {
        SceneObject* o = Make("City1(Clone)", nullptr, false);
        o->AddComponent<BoxCollider2D>()->size = {8, 8};
        auto* bg = o->AddComponent<backg>();
        if (withAnimator) {
            auto* anim = o->AddComponent<Animator>();
            anim->parameters = {{"Show", false}};
            bg->interactAnim = Ref<Animator>(anim);
        }
        if (withParticle) {
            bg->particle = Ref<ParticleEffect>(o->AddComponent<ParticleEffect>());
            backClip = MakeClip("back");
            auto* source = Make("BackSound", o)->AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->clip = backClip;
            o->AddComponent<SoudsStarter>()->pairs = {{"back", Ref<AudioSource>(source)}};
        }
        o->SetActive(true);
        return bg;
    }
    // A screen-space button over the lower-left part of the picture.
    Button* MakeButton() {
        SceneObject* canvas = Make("Canvas", nullptr, false, true);
        canvas->AddComponent<Canvas>();
        SceneObject* b = Make("BtnItem0", canvas, true, true);
        auto* rt = b->GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {180, 240};  // canvas units: 2/3 of the screen's pixels
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        canvas->SetActive(true);
        return button;
    }
    // A press seen in the frame that runs here; its release waits for the next frame the test runs, since
    // one frame can't see a finger both lift and land.
    void Click(Vec2 at) {
        FlushRelease();
        Input::QueueMouseDown(at);
        Frames(1);
        Input::QueueMouseUp(at);
        releasePending = true;
    }
    void Touch(Vec2 at, int finger = 3) {
        FlushRelease();
        Input::QueueTouchDown(finger, at);
        Frames(1);
        Input::QueueTouchUp(finger, at);
        releasePending = true;
    }
    void FlushRelease() {
        if (releasePending) Frames(1);
        releasePending = false;
    }
    static bool Show(backg* bg) { return bg->interactAnim->GetBool("Show"); }

    std::shared_ptr<AudioClip> backClip;
    int clicks = 0;
    bool releasePending = false;
};

TEST_F(BackgTest, AnimatorFlagIsRaisedForOneFrameThenThePictureRests) {
    backg* bg = MakeBackground(true, false);
    Frames(1);
    Click(kOffPicture);
    EXPECT_FALSE(bg->animShow);

    Click(kOnPicture);
    EXPECT_TRUE(Show(bg));
    EXPECT_TRUE(bg->animShow);
    Frames(1);
    EXPECT_FALSE(Show(bg));

    // Taps during the rest do nothing.
    for (int i = 0; i < 10; ++i) {
        Frames(50);
        Click(kOnPicture);
        EXPECT_FALSE(Show(bg)) << i;
    }
    Frames(120);
    EXPECT_FALSE(bg->animShow);
    Touch(kOnPicture);
    EXPECT_TRUE(Show(bg));
}

TEST_F(BackgTest, PictureWithoutAnimatorBurstsParticlesWithItsSound) {
    backg* bg = MakeBackground(false, true);
    Frames(1);
    Touch(kOnPicture);
    EXPECT_TRUE(bg->particle->IsPlaying());
    EXPECT_EQ(Plays(backClip), 1);
    Frames(2);
    Touch(kOnPicture);
    EXPECT_EQ(Plays(backClip), 1);
}

TEST_F(BackgTest, PressesOnTheUserInterfaceNeverReachThePicture) {
    backg* bg = MakeBackground(true, false);
    MakeButton();
    Frames(1);
    Click(kOnButton);
    FlushRelease();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(bg->animShow);

    Touch(kOnButton);
    FlushRelease();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(bg->animShow);

    // A second finger resting on the button blocks a tap elsewhere on the picture too.
    Input::QueueTouchDown(1, kOnButton);
    Frames(1);
    Input::QueueTouchDown(2, kOnPicture);
    Frames(1);
    EXPECT_FALSE(bg->animShow);
    Input::QueueTouchUp(1, kOnButton);
    Input::QueueTouchUp(2, kOnPicture);
    Frames(1);

    Click(kOnPicture);
    EXPECT_TRUE(bg->animShow);
}

TEST_F(BackgTest, PictureWithNeitherIgnoresTaps) {
    backg* bg = MakeBackground(false, false);
    Frames(1);
    Click(kOnPicture);
    EXPECT_FALSE(bg->animShow);
}

TEST_F(BackgTest, ADollOrAWornItemInFrontTakesThePress) {
    backg* bg = MakeBackground(true, false);
    bg->Owner()->AddComponent<SpriteRenderer>()->sortingOrder = -100;
    // A doll standing on the picture, with an item over her body; each a unit square under its own point.
    const Vec2 onBody{270, 600}, onItem{270, 504}, onPictureOnly{400, 300};
    Camera* cam = Camera::Main();
    auto place = [&](const char* name, Vec2 screen, int order, SceneObject* parent) {
        SceneObject* o = Make(name, parent);
        const Vec2 w = cam->ScreenToWorldPoint(screen).XY();
        o->GetTransform().localPosition = Vec3{w.x, w.y, 0} - parent->GetTransform().Position();
        o->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o;
    };
    SceneObject* girl = Make("Girl1(Clone)");
    place("Body", onBody, 0, girl);
    place("Dress1(Clone)", onItem, 10, girl);
    Frames(1);

    Click(onBody);
    EXPECT_FALSE(bg->animShow) << "a tap on the doll's body";
    Touch(onItem);
    EXPECT_FALSE(bg->animShow) << "a tap on a worn item";
    Click(onPictureOnly);
    EXPECT_TRUE(bg->animShow) << "the picture itself";
}

}  // namespace
