#include "platform/scene/SceneReveal.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/Resources.h"

void SceneReveal::Begin() {
    active_ = true;
    requested_ = false;
    asked_ = 0;
    sized_.clear();
    since_ = std::chrono::steady_clock::now();
}

void SceneReveal::Ask(Resources& resources, RenderSystem& render) {
    if (!active_ || requested_) return;
    requested_ = true;
    std::vector<std::pair<const Sprite*, int>> sized;
    for (auto& [sprite, side] : render.ScreenSizes()) {
        if (side > 0) sized.push_back({sprite, side});
        else resources.RealiseSoon(*sprite);
    }
    asked_ = sized.size() + resources.Realising();
    // Shown at the same sizes at every start: worth keeping on disk.
    sized_ = resources.Sized().Prefetch(sized, /*keepOnDisk=*/true);
}

bool SceneReveal::Finish(Resources& resources) {
    if (!active_ || !requested_) return false;
    const bool late = std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count() >= kMaxWaitSeconds;
    if (!late && (!resources.Sized().Done(sized_) || resources.Realising() > 0)) return false;
    active_ = false;
    resources.Sized().Release(std::exchange(sized_, {}));
    resources.RealiseAllSoon();
    return true;
}
