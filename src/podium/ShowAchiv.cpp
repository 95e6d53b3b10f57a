/*
 * The wait runs in a sequence that Start launches, so Start itself returns at once.
 */
#include "podium/ShowAchiv.h"

DEFINE_TYPE(ShowAchiv, TypeBuilder<ShowAchiv>("ShowAchiv").Base<Component>().Field("achive", &ShowAchiv::achive))

void ShowAchiv::Start() { StartSequence(Reveal()); }

Sequence ShowAchiv::Reveal() {
    co_await WaitSeconds(0.5f);
    if (SceneObject* o = achive.Get()) o->SetActive(true);
}
