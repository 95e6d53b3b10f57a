#include "appearance/CheckDiadem.h"

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "saves/PrefKeys.h"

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
    int n = Preferences::GetInt(PrefKeys::crowns);
    const int last = static_cast<int>(iconsDiadem.size()) - 1;
    if (n < 0 || n > last) {
        Log::Error("CheckDiadem: no picture for " + std::to_string(n) + " crowns (" + std::to_string(iconsDiadem.size()) +
                   " in iconsDiadem); showing the nearest");
        n = n < 0 ? 0 : last;
    }
    i_diadem->sprite = iconsDiadem[static_cast<size_t>(n)];
}
