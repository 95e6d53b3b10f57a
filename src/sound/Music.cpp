/*
 * Flips its own on flag at a press and stores it under PrefKeys::muz, until the press counter
 * passes three.
 */
#include "sound/Music.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "saves/PrefKeys.h"

DEFINE_TYPE(Music, TypeBuilder<Music>("Music")
                       .Base<Component>()
                       .Field("on", &Music::on)
                       .Field("coun_bag", &Music::coun_bag)
                       .Method("BtnSound", &Music::BtnSound))

void Music::BtnSound() {
    ++coun_bag;
    // From the defaults, presses one to three store 0, 1, 0; the fourth stores nothing.
    if (coun_bag > 3) {
        on = false;
        Log::Info("MusOff");
        return;
    }
    on = !on;
    Preferences::SetInt(PrefKeys::muz, on ? 1 : 0);
}
