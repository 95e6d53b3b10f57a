#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

class CheckItemComplect;
class ItemForStars;

// The rate button's judge: 1 to 5 stars for the outfit on display (5 for the player's very first rating),
// revealed one by one on the rate panel; the stars feed the items-for-stars bar, five of them flag an
// achievement and four or more count a city visit.
class Rate : public Component {
    COMPONENT_TYPE(Rate)
public:
    // Stars for an outfit score before the cap: S - 0.5 rounded to the nearest whole number, halves to even.
    static int StarsForScore(float score);

    Ref<SceneObject> panel_RATE;
    std::vector<Ref<SceneObject>> stars;
    std::vector<Ref<SceneObject>> stars_r;
    Ref<CheckItemComplect> itemComplect;
    Ref<ItemForStars> itemForStars;

    void BtnRate();
    void RateMaker(int amount);
    void BtnCloseRate();
    void SaveRateClothes();
    void BreackCity();
    // The rate panel's way to the jury: the air map, where the player picks the city of the show.
    void BtnGoJury();

    int LastRate() const { return rate; }
    int Count() const { return count; }

private:
    Sequence ShowStars_r();
    Sequence ShowStars();

    int rate = 0;
    int number_star = 0;
    int number_star_r = 0;
    int count = 0;
};
