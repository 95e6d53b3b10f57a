#include "appearance/CheckDiadem.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

DEFINE_TYPE(CheckDiadem, TypeBuilder<CheckDiadem>("CheckDiadem")
                             .Base<Component>()
                             .Field("iconsDiadem", &CheckDiadem::iconsDiadem)
                             .Field("i_diadem", &CheckDiadem::i_diadem)
                             .Field("diadems", &CheckDiadem::diadems, CanBeEmpty))

void CheckDiadem::Start() {
    if (!i_diadem || iconsDiadem.empty()) {
        Log::Error("CheckDiadem on object " + Name() + ": i_diadem or iconsDiadem is not set");
        return;
    }
    int n = Prefs::ReadCount(PrefKeys::crowns);
    const int last = static_cast<int>(iconsDiadem.size()) - 1;
    // A player who has won more crowns than there are pictures keeps the grandest one: that is play, not a fault.
    if (n > last) n = last;
    i_diadem->sprite = iconsDiadem[static_cast<size_t>(n)];
}
