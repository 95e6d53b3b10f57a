#include "core/Preloader.h"

#include <algorithm>

#include "core/StartupHooks.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "saves/PrefKeys.h"

DEFINE_TYPE(Preloader, TypeBuilder<Preloader>("Preloader").Base<Component>().Field("fill", &Preloader::fill))

std::function<Sequence(Component& owner)>& TutorialStartSequence() {
    static std::function<Sequence(Component&)> hook;
    return hook;
}

void Preloader::Start() { StartSequence(StartUp()); }

Sequence Preloader::StartUp() {
    if (Preferences::GetInt(PrefKeys::FirstLaunch, 0) == 1) {
        // A player who has already started dressing once never sees the tutorial again.
        Preferences::SetInt(PrefKeys::Tutor_Complete, 1);
    } else if (Preferences::GetInt(PrefKeys::Tutor_Complete, 0) != 1) {
        if (auto& tutorial = TutorialStartSequence()) StartSequence(tutorial(*this));
    }
    co_await NextFrame();
    asyncOperation = Engine::Current().LoadSceneAsync("GameDressUp");
    asyncOperation->allowSceneActivation = false;
}

void Preloader::Update() {
    progress_ = std::min(1.0f, progress_ + Time::deltaTime() / 5.0f);
    if (Image* bar = fill.Get()) {
        // The bar's fill drives the load: a designer value outside 0..1 (or not a number) would hold the game on
        // this screen for ever, so it starts over from 0.
        if (!(bar->fillAmount >= 0.0f && bar->fillAmount <= 1.0f)) {
            Log::Error("Preloader on object " + Name() + ": the bar's fillAmount " + std::to_string(bar->fillAmount) +
                       " is outside 0..1; the fill starts from 0");
            bar->fillAmount = 0.0f;
        }
        bar->fillAmount = std::min(1.0f, bar->fillAmount + Time::deltaTime() / 5.0f);
        progress_ = bar->fillAmount;
    } else if (!warned_) {
        warned_ = true;
        Log::Error("Preloader on object " + Name() + ": fill is not set; the load goes on without a bar");
    }
    if (progress_ >= 1.0f && asyncOperation) asyncOperation->allowSceneActivation = true;
}
