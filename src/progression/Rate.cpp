/*
 * Turns the stored outfit score into one to five stars, lights them one after another on the rate
 * panel and records what the rating earned. A press of the button goes through BtnRate, which
 * saves the outfit, clears any earlier reveal, settles the number of stars and hands it to
 * RateMaker. From there two chains of sequences light the pictures over the following moments,
 * sharing number_star, number_star_r and count, which BtnCloseRate puts back to zero. The hint,
 * the score line and the rated clothes are dealt with at once, without waiting for the reveal.
 */
#include "progression/Rate.h"

#include <algorithm>
#include <cmath>

#include "appearance/CheckItemComplect.h"
#include "core/Doll.h"
#include "core/DollVoice.h"
#include "core/GameDressUp.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "progression/ItemForStars.h"
#include "progression/RaitingManager.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "saves/RestoringDollState.h"

DEFINE_TYPE(Rate, TypeBuilder<Rate>("Rate")
                      .Base<Component>()
                      .Field("panel_RATE", &Rate::panel_RATE)
                      .Field("stars", &Rate::stars)
                      .Field("stars_r", &Rate::stars_r)
                      .Field("itemComplect", &Rate::itemComplect)
                      .Field("itemForStars", &Rate::itemForStars)
                      .Field("hint", &Rate::hint, CanBeEmpty)
                      .Field("scoreText", &Rate::scoreText, CanBeEmpty)
                      .Method("BtnRate", &Rate::BtnRate)
                      .Method("RateMaker", &Rate::RateMaker)
                      .Method("BtnCloseRate", &Rate::BtnCloseRate)
                      .Method("SaveRateClothes", &Rate::SaveRateClothes)
                      .Method("BreackCity", &Rate::BreackCity)
                      .Method("BtnGoJury", &Rate::BtnGoJury))

int Rate::StarsForScore(float score) {
    // The default rounding mode rounds halves to the even neighbour: S = 3.0 gives 2, S = 5.0 gives 4.
    const double r = std::nearbyint(static_cast<double>(score) - 0.5);
    // A damaged stored score (not a number) rates as nothing; a huge one stays a huge whole number.
    if (std::isnan(r)) return 0;
    // The clamp has to come before the cast, because converting a double beyond the range of int
    // is undefined; an infinite score ends at 1000000.
    return static_cast<int>(std::clamp(r, -1.0e6, 1.0e6));
}

void Rate::BtnRate() {
    GameDressUp* game = GameDressUp::Instance();
    if (!game) {
        Log::Error("Rate: there is no dress-up controller in this scene; nothing is rated");
        return;
    }
    const int coupleId = game->current_couple_id;
    // The stored outfit of a couple changes only here: what is rated is what comes back.
    RestoringDollState::Inst().SaveNow(coupleId);
    // Must run before RateMaker: the new chains start from number_star and number_star_r, and
    // RateMaker does not reset them.
    BtnCloseRate();

    const int save = Prefs::current_save();
    CheckItemComplect* check = itemComplect.Get();
    Verdict verdict;
    verdict.score = Prefs::amountrate();
    verdict.rawStars = StarsForScore(verdict.score);
    if (check) {
        verdict.maxStar = check->maxStar;
        verdict.upper = check->girl_up;
        verdict.middle = check->girl_midle;
        verdict.bottom = check->girl_bottom;
    }
    if (Preferences::GetInt(PrefKeys::First_L) == 0) {
        verdict.first = true;
        // The very first rating of a player always gives five stars.
        rate = 10;
        // Stored before ShowVerdict runs, since the score line reads the stored value and not
        // verdict.score, which still holds the earlier one.
        Prefs::amountrate(10.0f);
        RateMaker(5);
        Prefs::SetNewAchiveExist(save, true);
        BreackCity();
    } else {
        rate = verdict.rawStars;
        // A score of 5.5 earns 5 stars; with maxStar 3 the rate becomes 3, so neither the
        // achievement flag nor BreackCity is reached.
        if (check) rate = std::min(rate, check->maxStar);
        else Log::Error("Rate on object " + Name() + ": itemComplect is not set; the stars are not capped");
        if (rate >= 1 && rate <= 4) {
            RateMaker(rate);
            if (rate == 4) BreackCity();
        } else if (rate >= 5) {
            Prefs::SetNewAchiveExist(save, true);
            BreackCity();
            RateMaker(5);
        } else {
            // A rate of zero or below still shows one star: score 0 gives rate 0, and LastRate
            // keeps that 0 while the panel shows 1.
            RateMaker(1);
        }
    }
    // Brings rate back to the number really shown, 10 to 5 and 0 to 1, so the hint matches the
    // panel.
    verdict.stars = std::clamp(rate, 1, 5);
    ShowVerdict(verdict);
    SaveRateClothes();
    // Mend: one outfit is rated once. The outfit check withdraws the button only after a change, so the outfit
    // just rated stayed on offer and could be rated (and rewarded) again and again.
    if (CheckItemComplect* check = itemComplect.Get())
        if (SceneObject* button = check->btnRate.Get()) button->SetActive(false);
    game->MakePicture(coupleId);
    Preferences::SetInt(PrefKeys::First_L, 1);
    if (ItemForStars* bar = itemForStars.Get()) bar->PrepareToStart();
    else Log::Error("Rate on object " + Name() + ": itemForStars is not set; the stars open no item");
}

// The first matching rule wins. Raw 5 held to 3 stars counts as capped and names the first missing
// part, or the colours if all three are covered. Raw 0 shown as 1 star is not capped, and raw 8
// shown as 5 goes on to the last line.
const char* Rate::HintFor(const Verdict& v) {
    if (v.first) return "rate/hint_first";
    if (v.rawStars > v.stars && v.stars < 5) {
        // The cap held the stars back: name what the outfit lacks.
        if (!v.middle) return "rate/hint_need_middle";
        if (!v.upper) return "rate/hint_need_top";
        if (!v.bottom) return "rate/hint_need_shoes";
        return "rate/hint_colours";
    }
    if (v.stars < 5) return v.middle && v.upper && v.bottom ? "rate/hint_accessories" : "rate/hint_complete";
    return v.score >= RaitingManager::kCrownTotal ? "rate/hint_crown" : "rate/hint_jury";
}

void Rate::ShowVerdict(const Verdict& v) {
    if (LocalizedText* h = hint.Get()) {
        h->term.term = HintFor(v);
        h->Apply();
    }
    if (Text* t = scoreText.Get()) {
        // The jury counts whole points of the stored score (the welcome rating stores its own): what it will see.
        const int points = RaitingManager::JuryTotalFor(Preferences::GetInt(PrefKeys::amountrate));
        std::string line = Localization::Get("rate/score");
        const std::string mark = "{score}";
        // Only the first mark is replaced; a translation without it is shown unchanged.
        if (auto at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), std::to_string(points));
        t->text = line;
    }
}

// count is set before the chains start because ShowStars compares against it to know when to stop.
void Rate::RateMaker(int amount) {
    count = amount;
    if (ItemForStars* bar = itemForStars.Get()) bar->starCount = amount;
    ShowObject(panel_RATE, true);
    StartSequence(ShowStars_r());
    StartSequence(ShowStars());
}

void Rate::BtnCloseRate() {
    // A reveal still under way would go on lighting stars of a closed (or the next) rating.
    StopAllSequences();
    for (auto& s : stars) ShowObject(s, false);
    for (auto& s : stars_r) ShowObject(s, false);
    number_star = 0;
    number_star_r = 0;
    count = 0;
}

// Each run lights one outline and starts the next run, until stars_r is used up. The outlines
// don't depend on count: all of them appear, even for a one-star rating.
Sequence Rate::ShowStars_r() {
    co_await WaitSeconds(0.1f);
    if (number_star_r < 0 || number_star_r >= static_cast<int>(stars_r.size())) {
        Log::Error("Rate on object " + Name() + ": stars_r has no entry " + std::to_string(number_star_r) + "; the outlines stop there");
        co_return;
    }
    ShowObject(stars_r[static_cast<size_t>(number_star_r)], true);
    ++number_star_r;
    if (number_star_r < static_cast<int>(stars_r.size())) StartSequence(ShowStars_r());
}

Sequence Rate::ShowStars() {
    co_await WaitSeconds(0.2f);
    if (number_star >= 0 && number_star < static_cast<int>(stars.size())) ShowObject(stars[static_cast<size_t>(number_star)], true);
    else Log::Error("Rate on object " + Name() + ": stars has no entry " + std::to_string(number_star) + "; that star is not shown");
    // Advances even when the picture was missing, so the chain still ends and the bar still gets
    // its start.
    ++number_star;
    if (number_star < count) {
        StartSequence(ShowStars());
        co_return;
    }
    co_await WaitSeconds(0.4f);
    if (count == 5) {
        GameDressUp* game = GameDressUp::Instance();
        Doll* girl = game && !game->is_active_doll.empty() ? game->is_active_doll[0].Get() : nullptr;
        if (DollVoice* voice = girl ? girl->Owner()->GetComponent<DollVoice>() : nullptr) voice->fun.Say();
    }
    // Reached only by the run that lit the last star; the earlier ones left at co_return, so the
    // bar starts once per reveal.
    if (ItemForStars* bar = itemForStars.Get()) bar->StartAnim();
}

void Rate::SaveRateClothes() {
    CheckItemComplect* check = itemComplect.Get();
    GameDressUp* game = GameDressUp::Instance();
    if (!check || !game) {
        Log::Error("Rate on object " + Name() + ": no outfit check or no dress-up controller; the rated clothes are not stored");
        return;
    }
    // A copy, so that sorting leaves the outfit check's own list alone. Sorted, the same clothes
    // give the same string whatever order they were listed in.
    std::vector<std::string> clothes = check->girlClothes;
    std::sort(clothes.begin(), clothes.end());
    Preferences::SetString(PrefKeys::GirlItems(game->current_couple_id), CheckItemComplect::CreateStringItems(clothes));
}

// Does nothing once the save_achive_ number of the current save has reached 12.
void Rate::BreackCity() {
    if (Preferences::GetInt(PrefKeys::SaveAchive(Prefs::current_save())) < 12) Prefs::break_city_(0);
}

void Rate::BtnGoJury() { Engine::Current().LoadScene("AirMap"); }
