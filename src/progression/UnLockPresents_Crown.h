#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

// The personal area: a crown picture for every crown won, a present picture for every present won, and
// the newest present unwrapped a moment after the area opens.
class Image;
class LocalizedText;
struct Sprite;

// A present on show opens when tapped: the gift panel shows what it holds, picture and words.
class UnLockPresents_Crown : public Component {
    COMPONENT_TYPE(UnLockPresents_Crown)
public:
    std::vector<Ref<SceneObject>> crowns;
    std::vector<Ref<SceneObject>> presents;  // each with an animator and its unwrapping effect as first child
    Ref<SceneObject> giftPanel;  // may be absent: the presents then do not open
    Ref<Image> giftImage;
    Ref<LocalizedText> giftText;
    std::vector<std::shared_ptr<Sprite>> giftPictures;  // what present k holds; its words are "area/gift_<k>"

    // Opens the present `present` (one of `presents`, shown): the gift panel with what it holds.
    void BtnOpenPresent(SceneObject* present);
    void BtnCloseGift();

    void ChekMuzic();
    void BtnHome();

    void Start() override;

private:
    Sequence ShowPresents();
};
