#include "platform/scene/SceneReveal.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"

void SceneReveal::Begin() {
    active_ = true;
    requested_ = false;
    askedAgain_ = false;
    asked_ = 0;
    sized_.clear();
    since_ = std::chrono::steady_clock::now();
}

void SceneReveal::Ask(Resources& resources, RenderSystem& render) {
    if (!active_ || requested_) return;
    requested_ = true;
    AskShown(resources, render);
}

bool SceneReveal::AskShown(Resources& resources, RenderSystem& render) {
    const size_t realisingBefore = resources.Realising();
    std::vector<std::pair<const Sprite*, int>> sized;
    for (auto& [sprite, side] : render.ScreenSizes()) {
        if (side > 0) sized.push_back({sprite, side});
        else resources.RealiseSoon(*sprite);
    }
    // Shown at the same sizes at every start: worth keeping on disk. What is there or on its way already is not
    // asked for again.
    const auto asked = resources.Sized().Prefetch(sized, /*keepOnDisk=*/true);
    const size_t realising = resources.Realising() - realisingBefore;
    sized_.insert(sized_.end(), asked.begin(), asked.end());
    asked_ += asked.size() + realising;
    return !asked.empty() || realising > 0;
}

bool SceneReveal::Finish(Resources& resources, RenderSystem* render) {
    if (!active_ || !requested_) return false;
    const bool late = std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count() >= kMaxWaitSeconds;
    if (!late) {
        if (!resources.Sized().Done(sized_) || resources.Realising() > 0) return false;
        // The scene may show more by now than at its first frame (a picture set in a Start, a list laid out a frame
        // late): without this the frame that opens the veil would rasterise those itself. Asked once only: a
        // picture whose size moves on every frame would keep the veil closed to the end of the wait.
        if (render && !std::exchange(askedAgain_, true) && AskShown(resources, *render)) return false;
    }
    active_ = false;
    resources.Sized().Release(std::exchange(sized_, {}));
    resources.RealiseAllSoon();
    return true;
}
