/*
 * Fills the personal area from the stored counts of crowns and presents and opens a gift panel for
 * a tapped present. Start puts every picture it shows at rest first; if the newpresent flag is
 * set, ShowPresents then replays the newest one with its animation and effect. A tap goes through
 * BtnOpenPresent, which finds the present's place in the list and uses that place to choose both
 * picture and words.
 */
#include "progression/UnLockPresents_Crown.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"
#include "sound/AudioUtils.h"

DEFINE_TYPE(UnLockPresents_Crown, TypeBuilder<UnLockPresents_Crown>("UnLockPresents_Crown")
                                      .Base<Component>()
                                      .Field("crowns", &UnLockPresents_Crown::crowns)
                                      .Field("presents", &UnLockPresents_Crown::presents)
                                      .Field("giftPanel", &UnLockPresents_Crown::giftPanel, CanBeEmpty)
                                      .Field("giftImage", &UnLockPresents_Crown::giftImage, CanBeEmpty)
                                      .Field("giftText", &UnLockPresents_Crown::giftText, CanBeEmpty)
                                      .Field("giftPictures", &UnLockPresents_Crown::giftPictures, CanBeEmpty)
                                      .Method("BtnOpenPresent", &UnLockPresents_Crown::BtnOpenPresent)
                                      .Method("BtnCloseGift", &UnLockPresents_Crown::BtnCloseGift)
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
    // Bounded by both numbers: 5 crowns won with 3 places light 3 pictures, and an empty place is
    // skipped.
    for (int i = 0; i < c && i < static_cast<int>(crowns.size()); ++i)
        if (SceneObject* o = crowns[static_cast<size_t>(i)].Get()) o->SetActive(true);

    const int p = Prefs::ReadCount(PrefKeys::presents);
    const int n = static_cast<int>(presents.size());
    // The stored number serves as the index of the newest present, hence the extra one: with 6
    // pictures, 2 shows those at 0, 1 and 2. A number outside the list shows all 6.
    const int taken = p >= 0 && p < n ? p + 1 : n;
    for (int i = 0; i < taken; ++i)
        if (SceneObject* o = presents[static_cast<size_t>(i)].Get()) ShowStill(*o);
    if (Preferences::GetInt(PrefKeys::newpresent) == 1 && p >= 0 && p < n) StartSequence(ShowPresents());
}

Sequence UnLockPresents_Crown::ShowPresents() {
    co_await WaitSeconds(2);
    // Read again after the wait, so the range is checked again too before it is used as an index.
    const int p = Prefs::ReadCount(PrefKeys::presents);
    if (p >= 0 && p < static_cast<int>(presents.size())) {
        if (SceneObject* o = presents[static_cast<size_t>(p)].Get()) {
            // Off and on again with its animation switched on: it plays from the start, unwrapping.
            o->SetActive(false);
            // Animation and effect, which ShowStill had turned off, come back while the picture is
            // hidden, so they are ready when it reappears.
            if (Animator* a = o->GetComponent<Animator>()) a->SetEnabled(true);
            if (SceneObject* effect = o->Child(0)) effect->SetActive(true);
            o->SetActive(true);
        }
    }
    // Cleared only after the wait, so a run that doesn't get this far leaves the flag set for the
    // next Start.
    Preferences::SetInt(PrefKeys::newpresent, 0);
}

void UnLockPresents_Crown::BtnOpenPresent(SceneObject* present) {
    // Stays -1 for a null or unlisted object, and the test of k below then returns before present
    // is dereferenced.
    int k = -1;
    for (size_t i = 0; i < presents.size(); ++i)
        if (present && presents[i].Get() == present) k = static_cast<int>(i);
    // Only a present on show opens: a tap can't reach a hidden one, but a binding could name anything.
    if (k < 0 || !present->ActiveInHierarchy()) {
        Log::Error("UnLockPresents_Crown.BtnOpenPresent: not a present on show; nothing opens");
        return;
    }
    if (giftPictures.empty() || !giftPanel) {
        Log::Error("UnLockPresents_Crown on object " + Name() + ": no gift panel or gift pictures; the present stays shut");
        return;
    }
    // Pictures repeat when there are fewer of them than presents: with 4 pictures, present 5 gives
    // picture 1 and the words "area/gift_1". The check for an empty list above also keeps this
    // from dividing by zero.
    const size_t g = static_cast<size_t>(k) % giftPictures.size();
    if (Image* img = giftImage.Get()) img->sprite = giftPictures[g];
    if (LocalizedText* words = giftText.Get()) {
        words->term.term = "area/gift_" + std::to_string(g);
        words->Apply();
    }
    giftPanel->SetActive(true);
}

void UnLockPresents_Crown::BtnCloseGift() { ShowObject(giftPanel, false); }

void UnLockPresents_Crown::BtnHome() { Engine::Current().LoadScene("GameDressUp"); }
