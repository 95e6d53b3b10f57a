#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class CheckItemComplect;
class ItemForStars;
class LocalizedText;
class Text;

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
    // What raised or capped this rating, in a word to the player (a term), and the outfit's score against the
    // jury's crown; both may be absent.
    Ref<LocalizedText> hint;
    Ref<Text> scoreText;

    // The term that tells why an outfit got `stars` of the `rawStars` its score earned, under the cap of the
    // outfit check (`maxStar`, the parts it covers, its colours); `first` for the welcome rating.
    struct Verdict {
        int rawStars = 0;
        int stars = 0;
        int maxStar = 5;
        bool upper = false, middle = false, bottom = false;
        float score = 0;
        bool first = false;
    };
    static const char* HintFor(const Verdict& v);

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
    void ShowVerdict(const Verdict& v);
    Sequence ShowStars_r();
    Sequence ShowStars();

    int rate = 0;
    int number_star = 0;
    int number_star_r = 0;
    int count = 0;
};
