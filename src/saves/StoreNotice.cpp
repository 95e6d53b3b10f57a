/*
 * Puts a notice card into a scene when the running preference store is temporary. Install adds a
 * scene-loaded hook, which checks the store and instantiates the card's template. The card's own
 * Start then runs FadeOut, which waits, fades and deactivates it, unless a tap does so first.
 */
#include "saves/StoreNotice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/OpacityGroup.h"

DEFINE_TYPE(StoreNotice, TypeBuilder<StoreNotice>("StoreNotice").Base<Component>().Field("showSeconds", &StoreNotice::showSeconds))

namespace {
constexpr float kFadeSeconds = 0.6f;
constexpr float kLongestShow = 60;
}  // namespace

void StoreNotice::Install(Engine& engine) {
    engine.sceneLoadedHooks.push_back([](Scene&) { ShowIfStoreIsTemporary(); });
}

void StoreNotice::ShowIfStoreIsTemporary() {
    Engine& engine = Engine::Current();
    PreferenceStore* store = engine.GetPreferenceStore();
    // Having no store at all also shows no card.
    if (!store || !store->IsTemporary()) return;
    std::string error;
    SceneObject* original = engine.GetTemplates().TryGet("ui/StoreNotice", error);
    if (!original) {
        Log::Error("StoreNotice: " + error + "; the player is not told that nothing is saved this session");
        return;
    }
    SceneObject* card = engine.Instantiate(*original, nullptr);
    card->SetActive(true);
    Log::Info("StoreNotice: the player is told that progress is not saved this session");
}

// The range test is negated so that a NaN, which fails both comparisons, falls back to 8 too.
void StoreNotice::Start() {
    // A designer value is never trusted to end: the card must not cover the game for ever.
    if (!(showSeconds >= 0 && showSeconds <= kLongestShow)) {
        Log::Error("StoreNotice on object " + Name() + ": showSeconds " + std::to_string(showSeconds) + " is outside 0.." +
                   std::to_string(static_cast<int>(kLongestShow)) + "; 8 is used");
        showSeconds = 8;
    }
    StartSequence(FadeOut());
}

Sequence StoreNotice::FadeOut() {
    co_await WaitSeconds(showSeconds);
    OpacityGroup* group = GetComponent<OpacityGroup>();
    // Without an OpacityGroup the loop is skipped and the card vanishes at once after the wait.
    // With one, alpha falls linearly: at t = 0.3 of 0.6 seconds it is 0.5.
    for (float t = 0; group && t < kFadeSeconds; t += Time::deltaTime()) {
        group->alpha = std::max(0.0f, 1.0f - t / kFadeSeconds);
        co_await NextFrame();
    }
    Owner()->SetActive(false);
}

void StoreNotice::OnPointerDown(PointerEventData&) { Owner()->SetActive(false); }
