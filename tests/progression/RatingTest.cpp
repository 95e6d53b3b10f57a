// The rating and the items earned with stars, on a small rate panel built in code: the judge (first rating,
// the rounding, the cap, the achievement and city flags), the reveal's timing, the booking on the bar, the
// bar's per-star fill and the unlock it shows.
#include "../appearance/DressUpFixture.h"
#include "appearance/CheckItemComplect.h"
#include "core/Doll.h"
#include "core/DollVoice.h"
#include "core/EquippableItem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "progression/ItemForStars.h"
#include "progression/MotionEventHangler.h"
#include "progression/Rate.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/RestoringDollState.h"

namespace {

constexpr int kCouple = 3;

class RatingTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        game = FakeGame(kCouple);
        Prefs::current_save(kCouple);
    }

    // The panel, the outfit check and the bar, with `items` star-locked items; the store holds what the test set.
    void Build(int items = 3, bool openAll = false) {
        stars.clear();
        outlines.clear();
        locked.clear();
        panel = Make("PanelRate", nullptr, false, true);
        for (int i = 0; i < 5; ++i) {
            stars.push_back(Make("Star" + std::to_string(i), panel, false, true));
            outlines.push_back(Make("Outline" + std::to_string(i), panel, false, true));
        }
        SceneObject* fillObject = Make("Fill", panel, true, true);
        fill = fillObject->AddComponent<Image>();
        unlockPanel = Make("UnlockItemPanel", panel, true, true);
        unlockAnim = unlockPanel->AddComponent<Animator>();
        unlockAnim->parameters = {{"Unlock", false}};
        icon = Make("ItemIcon", unlockPanel, true, true)->AddComponent<Image>();
        SceneObject* barObject = Make("ProgressBar", panel, true, true);
        barAnim = barObject->AddComponent<Animator>();
        barAnim->parameters = {{"AddStarToProgressBar", false}};
        relay = barObject->AddComponent<MotionEventHangler>();
        for (int i = 0; i < items; ++i) {
            SceneObject* o = Make("Locked" + std::to_string(i), nullptr, false);
            auto* item = o->AddComponent<EquippableItem>();
            item->inProgres = true;
            item->iconSprite = MakeSprite("icon" + std::to_string(i));
            locked.push_back(item);
        }

        SceneObject* ctrl = Make("GameController", nullptr, false);
        check = ctrl->AddComponent<CheckItemComplect>();
        bar = ctrl->AddComponent<ItemForStars>();
        bar->openAll = openAll;
        bar->fill = fill;
        bar->unlockItemPanel = unlockPanel;
        bar->lockItemImage = icon;
        for (auto* item : locked) bar->lockedItems.emplace_back(item);
        bar->myanim = barAnim;
        relay->itemForStars = bar;
        rate = ctrl->AddComponent<Rate>();
        rate->panel_RATE = panel;
        for (auto* s : stars) rate->stars.emplace_back(s);
        for (auto* s : outlines) rate->stars_r.emplace_back(s);
        rate->itemComplect = check;
        rate->itemForStars = bar;
        allOpen = Make("AllOpen", panel, false, true);
        bar->allOpenNote = allOpen;
        SceneObject* hintObject = Make("Hint", panel, true, true);
        hintObject->AddComponent<Text>();
        hint = hintObject->AddComponent<LocalizedText>();
        rate->hint = hint;
        scoreText = Make("Score", panel, true, true)->AddComponent<Text>();
        rate->scoreText = scoreText;
        ctrl->SetActive(true);
    }

    // A rated player: the judge reads the score and the cap.
    void Judge(float score, int maxStar = 5) {
        Preferences::SetInt(PrefKeys::First_L, 1);
        Prefs::amountrate(score);
        check->maxStar = maxStar;
        rate->BtnRate();
    }
    int Shown(const std::vector<SceneObject*>& v) const {
        int n = 0;
        for (auto* o : v) n += o->ActiveSelf() ? 1 : 0;
        return n;
    }
    // A rating's bar animation as the clip plays it: one event per star it offers, then its end.
    void PlayBarAnimation(int events = 5) {
        for (int i = 0; i < events; ++i) {
            relay->OnAnimationEvent();
            Frames(15);
        }
        relay->OnAnimationEnd();
    }
    // A whole rating of `starsGiven` stars as the player sees it: judged, revealed, the bar filled.
    void RateAndShow(float score) {
        Judge(score);
        Frames(90);
        PlayBarAnimation();
        rate->BtnCloseRate();
    }

    GameDressUp* game = nullptr;
    SceneObject* panel = nullptr;
    std::vector<SceneObject*> stars, outlines;
    Image* fill = nullptr;
    Image* icon = nullptr;
    SceneObject* unlockPanel = nullptr;
    Animator* unlockAnim = nullptr;
    Animator* barAnim = nullptr;
    MotionEventHangler* relay = nullptr;
    std::vector<EquippableItem*> locked;
    CheckItemComplect* check = nullptr;
    ItemForStars* bar = nullptr;
    Rate* rate = nullptr;
    SceneObject* allOpen = nullptr;
    LocalizedText* hint = nullptr;
    Text* scoreText = nullptr;
};

TEST_F(RatingTest, ScoresBecomeStarsWithHalvesToEvenThenTheCap) {
    struct Case {
        float score;
        int maxStar, achievements, stars;
        bool achievement, cityCounted;
    };
    const Case cases[] = {
        {3.0f, 5, 0, 2, false, false},
        {3.5f, 5, 0, 3, false, false},
        {4.0f, 5, 0, 4, false, true},
        {5.0f, 5, 0, 4, false, true},
        {5.2f, 5, 0, 5, true, true},
        {0.8f, 5, 0, 1, false, false},
        {1.0f, 5, 0, 1, false, false},
        {7.0f, 3, 0, 3, false, false},
        {6.0f, 4, 0, 4, false, true},
        // A save with twelve achievements or more never counts a city visit.
        {5.2f, 5, 12, 5, true, false},
        {4.0f, 5, 13, 4, false, false},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        Preferences::SetInt(PrefKeys::NewAchive(kCouple), 0);
        Preferences::SetInt(PrefKeys::SaveAchive(kCouple), c.achievements);
        Prefs::break_city_(1);
        Judge(c.score, c.maxStar);
        Frames(90);
        EXPECT_EQ(Shown(stars), c.stars);
        EXPECT_EQ(Shown(outlines), 5);
        EXPECT_EQ(bar->starCount, c.stars);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::NewAchive(kCouple)), c.achievement ? 1 : 0);
        EXPECT_EQ(Prefs::break_city_(), c.cityCounted ? 0 : 1);
        EXPECT_TRUE(panel->ActiveSelf());
    }
}

TEST_F(RatingTest, TheFirstRatingEverGivesFiveStarsAndStoresWhatWasRated) {
    Build();
    SceneObject* rateButton = Make("BtnRate", nullptr, true, true);
    check->btnRate = rateButton;
    check->maxStar = 2;
    check->girlClothes = {"Top4(Clone)", "Skirt2(Clone)", "Shoes3(Clone)"};
    Prefs::amountrate(0.8f);
    Prefs::break_city_(1);
    RestoringDollState::Inst().tempSave = {RestoringDollState::Item("Tops_girl_1/Top4"), RestoringDollState::Item("Skirts_girl_1/Skirt2")};
    rate->BtnRate();
    Frames(90);
    EXPECT_EQ(Shown(stars), 5);
    EXPECT_EQ(rate->LastRate(), 10);
    EXPECT_FLOAT_EQ(Prefs::amountrate(), 10.0f);
    // The jury reads the score as a whole number: the whole part of the stored float.
    EXPECT_EQ(Preferences::GetInt(PrefKeys::amountrate), 10);
    EXPECT_TRUE(Prefs::GetNewAchiveExist(kCouple));
    EXPECT_EQ(Prefs::break_city_(), 0);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::First_L), 1);
    EXPECT_EQ(Preferences::GetString(PrefKeys::GirlItems(kCouple)), "Shoes3(Clone)/Skirt2(Clone)/Top4(Clone)/");
    EXPECT_EQ(RestoringDollState::Inst().GetSavedCount(kCouple), 2);
    EXPECT_EQ(Preferences::GetString(PrefKeys::AlstElement(PrefKeys::OutfitListName(kCouple), 1)), "Skirts_girl_1/Skirt2");
    EXPECT_EQ(log.CountExact(LogLevel::Info, "MakePicture 3"), 1);
    // Mend: the outfit just rated is not offered for rating again.
    EXPECT_FALSE(rateButton->ActiveSelf());

    // The next rating is judged: the same low score is one star now, and an empty outfit stores the empty string.
    check->girlClothes.clear();
    Judge(0.8f);
    EXPECT_EQ(rate->Count(), 1);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::amountrate), 0);
    Prefs::amountrate(5.9f);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::amountrate), 5);
    EXPECT_EQ(Preferences::GetString(PrefKeys::GirlItems(kCouple), "unset"), "");
}

TEST_F(RatingTest, OutlinesEveryTenthStarsEveryFifthAndTheBarAfterTheLast) {
    Build();
    SceneObject* girlObject = Make("Girl", nullptr, false);
    auto funClip = MakeClip("fun");
    girlObject->AddComponent<AudioSource>()->playOnAwake = false;
    auto* voice = girlObject->AddComponent<DollVoice>();
    voice->fun.audios = {funClip};
    voice->fun.timer = 3;
    auto* girl = girlObject->AddComponent<Doll>();
    girlObject->SetActive(true);
    game->is_active_doll = {Ref<Doll>(girl)};
    Frames(1);

    Judge(3.5f);  // three stars
    // At 60 frames a second: an outline every 0.1 s, a star every 0.2 s, the bar 0.4 s after the last star.
    Frames(5);
    EXPECT_EQ(Shown(outlines), 0);
    Frames(2);
    EXPECT_EQ(Shown(outlines), 1);
    EXPECT_EQ(Shown(stars), 0);
    Frames(7);
    EXPECT_EQ(Shown(outlines), 2);
    EXPECT_EQ(Shown(stars), 1);
    Frames(26);
    EXPECT_EQ(Shown(stars), 3);
    EXPECT_EQ(Shown(outlines), 5);
    Frames(15);
    EXPECT_FALSE(barAnim->GetBool("AddStarToProgressBar"));
    Frames(15);
    EXPECT_TRUE(barAnim->GetBool("AddStarToProgressBar"));
    EXPECT_EQ(Plays(funClip), 0);

    // Closing mid-reveal stops it: the next rating starts from no star.
    rate->BtnCloseRate();
    Judge(5.2f);
    Frames(30);
    rate->BtnCloseRate();
    Frames(60);
    EXPECT_EQ(Shown(stars), 0);
    EXPECT_EQ(Shown(outlines), 0);

    // Five stars: the girl laughs as the bar starts.
    Judge(5.2f);
    Frames(90);
    EXPECT_EQ(Shown(stars), 5);
    EXPECT_EQ(Plays(funClip), 1);
}

TEST_F(RatingTest, FourFiveStarRatingsOpenTheFirstItemAndCarryTheRest) {
    Build();
    EXPECT_TRUE(bar->AddtoLokerItem(locked[0]));
    for (int i = 0; i < 3; ++i) RateAndShow(5.2f);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen), 0);
    EXPECT_NEAR(Preferences::GetFloat(PrefKeys::progessOpen), 0.885f, 1e-4f);
    EXPECT_FALSE(unlockAnim->GetBool("Unlock"));
    // The bar shows the stored progress plus this rating's stars, in whole hundredths per frame.
    EXPECT_NEAR(fill->fillAmount, 0.59f + 0.30f, 1e-3f);

    Judge(5.2f);
    // Booked at once: the item opens with the rating, before the bar shows it.
    EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen), 1);
    EXPECT_NEAR(Preferences::GetFloat(PrefKeys::progessOpen), 0.18f, 1e-3f);
    EXPECT_FALSE(bar->AddtoLokerItem(locked[0]));
    EXPECT_TRUE(bar->AddtoLokerItem(locked[1]));
    EXPECT_EQ(icon->sprite, locked[0]->iconSprite);  // the item being earned is the one this rating opens
    EXPECT_NEAR(fill->fillAmount, 0.885f, 1e-4f);
    Frames(90);
    PlayBarAnimation();
    // The bar went past full: the unlock played, and the rest of the stars filled the bar from empty.
    EXPECT_TRUE(unlockAnim->GetBool("Unlock"));
    EXPECT_NEAR(fill->fillAmount, 0.18f, 0.021f);
    EXPECT_FALSE(barAnim->GetBool("AddStarToProgressBar"));
}

TEST_F(RatingTest, EachStarFillsTheBarInHundredthsOneAFrame) {
    struct Case {
        int stars;
        float score;
        int frames;
    };
    // 0.037 is 4 frames of 0.01, 0.018 is 2, 0.065 is 7, 0.059 is 6.
    const Case cases[] = {{1, 1.5f, 4}, {2, 2.5f, 2}, {3, 3.5f, 4}, {4, 4.5f, 7}, {5, 5.5f, 6}};
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        Judge(c.score);
        EXPECT_FLOAT_EQ(bar->PriceForStar(), ItemForStars::PriceForStars(c.stars));
        Frames(90);
        const float before = fill->fillAmount;
        relay->OnAnimationEvent();
        Frames(20);
        EXPECT_NEAR(fill->fillAmount - before, 0.01f * static_cast<float>(c.frames), 1e-4f);
        // Events beyond the rating's stars add nothing.
        for (int i = 1; i < 8; ++i) relay->OnAnimationEvent();
        Frames(20);
        EXPECT_NEAR(fill->fillAmount - before, 0.01f * static_cast<float>(c.frames * c.stars), 1e-4f);
        relay->OnAnimationEnd();
        rate->BtnCloseRate();
    }
}

TEST_F(RatingTest, AFourStarRatingAtEightTenthsOpensTheNextItem) {
    Preferences::SetInt(PrefKeys::alreadyOpen, 1);
    Preferences::SetFloat(PrefKeys::progessOpen, 0.8f);
    Build();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.8f);
    EXPECT_FALSE(bar->AddtoLokerItem(locked[0]));
    EXPECT_TRUE(bar->AddtoLokerItem(locked[1]));
    Judge(4.5f);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen), 2);
    EXPECT_NEAR(Preferences::GetFloat(PrefKeys::progessOpen), 0.06f, 1e-3f);
    EXPECT_FALSE(bar->AddtoLokerItem(locked[1]));
    EXPECT_TRUE(bar->AddtoLokerItem(locked[2]));
}

// Mend: the bar moves in whole hundredths and may run ahead of the booking. From 0.73 a four-star rating books
// 0.99, and its bar would reach 1.01: it stops short of full instead of showing an opening that did not happen.
TEST_F(RatingTest, TheBarRunningAheadShowsNoOpeningThatWasNotBooked) {
    Preferences::SetFloat(PrefKeys::progessOpen, 0.73f);
    Build();
    Judge(4.5f);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen), 0);
    EXPECT_NEAR(Preferences::GetFloat(PrefKeys::progessOpen), 0.99f, 1e-4f);
    Frames(90);
    PlayBarAnimation();
    EXPECT_FALSE(unlockAnim->GetBool("Unlock"));
    EXPECT_LT(fill->fillAmount, 1.0f);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen), 0);
}

TEST_F(RatingTest, WithEveryItemOpenARatingStoresNothingAndStartsNoBar) {
    struct Case {
        const char* name;
        int items, alreadyOpen;
        bool openAll;
    };
    const Case cases[] = {{"all opened by stars", 2, 2, false}, {"the designer switch", 3, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Preferences::SetInt(PrefKeys::alreadyOpen, c.alreadyOpen);
        Build(c.items, c.openAll);
        Preferences::DeleteKey(PrefKeys::alreadyOpen);
        for (auto* item : locked) EXPECT_FALSE(bar->AddtoLokerItem(item));
        Judge(5.2f);
        Frames(90);
        EXPECT_FALSE(unlockPanel->ActiveSelf());
        // No bar standing half full under "Stars open new items": the panel says everything is open.
        EXPECT_TRUE(allOpen->ActiveSelf());
        EXPECT_FALSE(barAnim->Owner()->ActiveSelf());
        EXPECT_FALSE(bar->HaveItems());
        EXPECT_FALSE(barAnim->GetBool("AddStarToProgressBar"));
        EXPECT_EQ(Preferences::GetInt(PrefKeys::alreadyOpen, -1), -1);
        EXPECT_EQ(Preferences::GetFloat(PrefKeys::progessOpen, -1.0f), -1.0f);
    }
}

// The rate panel tells the player what held the stars back or what would raise them, and the score the jury
// will see against the crown's 15: through the judge, on the outfit check's own parts and cap.
TEST_F(RatingTest, TheHintNamesWhatCappedOrWouldRaiseTheStars) {
    Build();
    Localization::LoadTableFromText("en", R"({"rate/score": "Outfit score: {score} · a crown at 15"})");
    struct Case {
        const char* name;
        float score;
        bool upper, middle, bottom;
        int maxStar;
        const char* term;
        int stars;
    } cases[] = {
        {"no skirt, trousers or dress", 6.0f, true, false, true, 2, "rate/hint_need_middle", 2},
        {"no top", 6.0f, false, true, true, 3, "rate/hint_need_top", 3},
        {"no shoes", 6.0f, true, true, false, 4, "rate/hint_need_shoes", 4},
        {"five colours", 6.0f, true, true, true, 4, "rate/hint_colours", 4},
        {"complete but plain", 3.5f, true, true, true, 5, "rate/hint_accessories", 3},
        {"incomplete and under its cap", 1.5f, true, true, false, 4, "rate/hint_complete", 1},
        {"five stars, short of a crown", 8.0f, true, true, true, 5, "rate/hint_jury", 5},
        {"five stars, a crown in reach", 15.25f, true, true, true, 5, "rate/hint_crown", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check->girl_up = c.upper;
        check->girl_midle = c.middle;
        check->girl_bottom = c.bottom;
        Judge(c.score, c.maxStar);
        EXPECT_EQ(rate->Count(), c.stars);
        EXPECT_EQ(hint->term.term, c.term);
        EXPECT_EQ(scoreText->text, "Outfit score: " + std::to_string(std::max(4, static_cast<int>(c.score))) + " · a crown at 15");
        rate->BtnCloseRate();
        Preferences::DeleteKey(PrefKeys::GirlItems(kCouple));
    }
    // The welcome rating says so, and shows the score the jury will read (the welcome's own 10).
    Preferences::SetInt(PrefKeys::First_L, 0);
    Prefs::amountrate(2.0f);
    rate->BtnRate();
    EXPECT_EQ(hint->term.term, "rate/hint_first");
    EXPECT_EQ(scoreText->text, "Outfit score: 10 · a crown at 15");
}

TEST_F(RatingTest, DamagedStoredProgressStartsFromAnEmptyBar) {
    Preferences::SetInt(PrefKeys::alreadyOpen, -4);
    Preferences::SetFloat(PrefKeys::progessOpen, 7.5f);
    Build();
    EXPECT_TRUE(bar->AddtoLokerItem(locked[0]));
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "alreadyOpen is -4"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "progessOpen is 7.5"), 1);
    // An item outside the list is never locked; no item is no lock either.
    SceneObject* other = Make("Other", nullptr, false);
    EXPECT_FALSE(bar->AddtoLokerItem(other->AddComponent<EquippableItem>()));
    EXPECT_FALSE(bar->AddtoLokerItem(nullptr));
}

}  // namespace
