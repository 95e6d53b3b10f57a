#pragma once
#include <vector>

class EquippableItem;

// What the dress-up controller runs after every outfit change of either doll, on the girl's outfit. The rating's outfit check
// implements it and registers itself (Engine::Registered<OutfitCheck>) while it is in the scene; with none
// registered nothing runs.
class OutfitCheck {
public:
    // The one registered in the running engine, or null.
    static OutfitCheck* registered();

    // `wornItems`: the worn copies of the girl.
    virtual void Check(const std::vector<EquippableItem*>& wornItems) = 0;

protected:
    ~OutfitCheck() = default;
};
