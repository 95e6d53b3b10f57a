#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/OutfitCheck.h"
#include "platform/core/Component.h"

class EquippableItem;
class SceneObject;

// After every outfit change of the active doll: the star cap of the next rating, the outfit's rating value
// "amountrate", the garments that make up the outfit, and whether the rate button is offered.
class CheckItemComplect : public Component, public OutfitCheck {
    COMPONENT_TYPE(CheckItemComplect)
public:
    // The running engine's check (the latest started), or null.
    static CheckItemComplect* instance();

    Ref<SceneObject> btnRate;
    bool girl_up = false;
    bool girl_midle = false;
    bool girl_bottom = false;
    bool complect = false;
    int maxStar = 5;
    std::vector<std::string> girlClothes;

    void Start() override;
    void OnDestroy() override;

    // `listItems`: the worn copies of the active doll.
    void Check(const std::vector<EquippableItem*>& listItems) override;
    // Each string followed by "/", in list order.
    static std::string CreateStringItems(const std::vector<std::string>& strL);

private:
    std::set<int> colorCntGirl;
    bool added = false;
};
