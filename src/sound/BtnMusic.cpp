/*
 * Turns a press into a change of the shared MusicEnable switch and shows one of two icons for its
 * state. onClick doesn't touch the icons: the switch notifies its listeners, and OnChange updates
 * them.
 */
#include "sound/BtnMusic.h"

#include "platform/core/SceneObject.h"

DEFINE_TYPE(BtnMusic, TypeBuilder<BtnMusic>("BtnMusic")
                          .Base<Component>()
                          .Field("onIcon", &BtnMusic::onIcon)
                          .Field("offIcon", &BtnMusic::offIcon)
                          .Method("onClick", &BtnMusic::onClick))

void BtnMusic::Start() { MusicEnable::Inst().AddListener(this); }

// MusicEnable keeps raw pointers, so this one must leave the list before the object is gone.
void BtnMusic::OnDestroy() { MusicEnable::Inst().RemoveListener(this); }

void BtnMusic::onClick() {
    MusicEnable& m = MusicEnable::Inst();
    m.IsSoundEnabled(!m.IsSoundEnabled());
}

void BtnMusic::OnChange(MusicEnable& musicEnable) {
    const bool on = musicEnable.IsSoundEnabled();
    if (onIcon) onIcon->SetActive(on);
    if (offIcon) offIcon->SetActive(!on);
}
