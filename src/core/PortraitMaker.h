#pragma once
#include <string>

#include "platform/core/Component.h"

// What takes a couple's portrait when the dress-up controller asks: the portrait camera implements it; the
// controller's designer field names it.
class PortraitMaker : public Component {
    COMPONENT_TYPE(PortraitMaker)
public:
    // Takes a new portrait and writes it to `fileName`, joined to the persistent data folder.
    virtual void TakePortrait(const std::string& fileName) = 0;
};
