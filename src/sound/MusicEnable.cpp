#include "sound/MusicEnable.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "saves/Prefs.h"

MusicEnable& MusicEnable::Inst() { return Engine::Current().State<MusicEnable>(); }

bool MusicEnable::IsSoundEnabled() const { return Prefs::IsSoundEnabled(); }

void MusicEnable::IsSoundEnabled(bool enabled) {
    Prefs::IsSoundEnabled(enabled);
    Notify();
}

void MusicEnable::AddListener(IListner* listener) {
    if (!listener || std::find(allListners.begin(), allListners.end(), listener) != allListners.end()) return;
    allListners.push_back(listener);
    listener->OnChange(*this);
}

void MusicEnable::RemoveListener(IListner* listener) {
    allListners.erase(std::remove(allListners.begin(), allListners.end(), listener), allListners.end());
}

void MusicEnable::Notify() {
    // A listener may unregister (or register another) from its OnChange: walk a copy, and skip any that
    // left the list meanwhile.
    const std::vector<IListner*> snapshot = allListners;
    for (IListner* l : snapshot)
        if (std::find(allListners.begin(), allListners.end(), l) != allListners.end()) l->OnChange(*this);
}
