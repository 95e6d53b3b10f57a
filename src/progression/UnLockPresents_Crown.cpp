#include "progression/UnLockPresents_Crown.h"

#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "sound/AudioUtils.h"

DEFINE_TYPE(UnLockPresents_Crown, TypeBuilder<UnLockPresents_Crown>("UnLockPresents_Crown")
                                      .Base<Component>()
                                      .Field("crowns", &UnLockPresents_Crown::crowns)
                                      .Field("presents", &UnLockPresents_Crown::presents)
                                      .Method("ChekMuzic", &UnLockPresents_Crown::ChekMuzic)
                                      .Method("BtnHome", &UnLockPresents_Crown::BtnHome))

namespace {
// A present picture at rest: its animation off, its unwrapping effect hidden.
void ShowStill(SceneObject& present) {
    if (Animator* a = present.GetComponent<Animator>()) a->SetEnabled(false);
    if (SceneObject* effect = present.Child(0)) effect->SetActive(false);
    present.SetActive(true);
}
}  // namespace

void UnLockPresents_Crown::ChekMuzic() { AudioUtils::ApplySoundSwitch(Owner()->GetComponent<AudioSource>()); }

void UnLockPresents_Crown::Start() {
    ChekMuzic();
    const int c = Prefs::ReadCount(PrefKeys::crowns);
    if (c > static_cast<int>(crowns.size()))
        Log::Error("UnLockPresents_Crown: " + std::to_string(c) + " crowns won, " + std::to_string(crowns.size()) +
                   " crown places; the first " + std::to_string(crowns.size()) + " show");
    for (int i = 0; i < c && i < static_cast<int>(crowns.size()); ++i)
        if (SceneObject* o = crowns[static_cast<size_t>(i)].Get()) o->SetActive(true);

    const int p = Prefs::ReadCount(PrefKeys::presents);
    const int n = static_cast<int>(presents.size());
    const int taken = p >= 0 && p < n ? p + 1 : n;
    for (int i = 0; i < taken; ++i)
        if (SceneObject* o = presents[static_cast<size_t>(i)].Get()) ShowStill(*o);
    if (Preferences::GetInt(PrefKeys::newpresent) == 1 && p >= 0 && p < n) StartSequence(ShowPresents());
}

Sequence UnLockPresents_Crown::ShowPresents() {
    co_await WaitSeconds(2);
    const int p = Prefs::ReadCount(PrefKeys::presents);
    if (p >= 0 && p < static_cast<int>(presents.size())) {
        if (SceneObject* o = presents[static_cast<size_t>(p)].Get()) {
            // Off and on again with its animation switched on: it plays from the start, unwrapping.
            o->SetActive(false);
            if (Animator* a = o->GetComponent<Animator>()) a->SetEnabled(true);
            if (SceneObject* effect = o->Child(0)) effect->SetActive(true);
            o->SetActive(true);
        }
    }
    Preferences::SetInt(PrefKeys::newpresent, 0);
}

void UnLockPresents_Crown::BtnHome() { Engine::Current().LoadScene("GameDressUp"); }
