/*
 * Sets one eyelid sprite from a list, once, when the eye object awakes; if anything needed is
 * missing, it logs the reason and leaves the sprite as it was.
 */
#include "appearance/Eyes_Eyelids.h"

#include "core/Doll.h"
#include "core/GameDressUp.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

DEFINE_TYPE(Eyes_Eyelids, TypeBuilder<Eyes_Eyelids>("Eyes_Eyelids")
                              .Base<Component>()
                              .Field("myeyelids", &Eyes_Eyelids::myeyelids)
                              .Field("eyelids", &Eyes_Eyelids::eyelids))

void Eyes_Eyelids::Awake() {
    GameDressUp* game = GameDressUp::Instance();
    // Entry 0 of is_active_doll supplies the number, so that doll must be in place before this
    // object awakes.
    Doll* doll = game && !game->is_active_doll.empty() ? game->is_active_doll[0].Get() : nullptr;
    if (!doll) {
        Log::Error("Eyes_Eyelids on object " + Name() + ": no girl doll to take the eyelid number from");
        return;
    }
    if (!myeyelids) {
        Log::Error("Eyes_Eyelids on object " + Name() + ": myeyelids is not set");
        return;
    }
    const int n = doll->eyelids_number;
    // The number is a direct index: with three pictures 0 to 2 are accepted. The negative check
    // comes first because the cast would turn -1 into a huge value.
    if (n < 0 || static_cast<size_t>(n) >= eyelids.size()) {
        Log::Error("Eyes_Eyelids on object " + Name() + ": eyelid number " + std::to_string(n) + " has no picture (" +
                   std::to_string(eyelids.size()) + " in eyelids)");
        return;
    }
    myeyelids->sprite = eyelids[static_cast<size_t>(n)];
}
