#pragma once
#include <string>
#include <vector>

#include "saves/RestoringDollState.h"

// Reads a couple's stored outfit for the dress-up controller, which puts it back on the dolls.
class OutfitRestore {
public:
    OutfitRestore() = delete;

    // Makes the couple's draft (work not yet rated), else its stored list, the pending outfit and returns its entries. An element that
    // doesn't split into "<group>/<item>" is dropped with an error line, and so is a repeat (an outfit holds each item once); the rest of
    // the outfit still comes back.
    static std::vector<RestoringDollState::Item> LoadPending(int coupleId);
};
