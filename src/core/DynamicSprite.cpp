/*
 * Gives a renderer its picture from a file at Start and takes it away again at OnDestroy. Start
 * turns texturePath into a resource path without extension and tries the known picture types in
 * order, while renderer_ remembers the target for the clean-up. The memory itself is released
 * later, by DynamicUnloader.
 */
#include "core/DynamicSprite.h"

#include "core/DynamicUnloader.h"
#include "core/PathSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"

DEFINE_TYPE(DynamicSprite,
            TypeBuilder<DynamicSprite>("DynamicSprite").Base<Component>().Field("texturePath", &DynamicSprite::texturePath, CanBeEmpty))

// The same resource-path rule as the portraits'.
std::string DynamicSprite::ResourcePath(const std::string& texturePath) {
    std::string rest = texturePath;
    PathSetting::MakeImageResourcePath(rest);
    return rest;
}

void DynamicSprite::Start() {
    SpriteRenderer* renderer = Owner() ? Owner()->GetComponentInChildren<SpriteRenderer>() : nullptr;
    renderer_ = renderer;
    if (!renderer || texturePath.empty()) return;

    const std::string rest = ResourcePath(texturePath);
    Resources& resources = Engine::Current().GetResources();
    // Pictures may ship as raster or vector files under the same resource path.
    if (!Resources::IsSafeRelativePath(rest + ".png")) {
        Log::Error("DynamicSprite on object " + Name() + ": '" + texturePath + "' leaves the data folder; the renderer keeps its sprite");
        return;
    }
    for (const char* ext : {".png", ".svg", ".jpg"}) {
        std::string error;
        const std::string path = rest + ext;
        // A missing type is passed over silently, but a file that exists and fails to load is
        // logged before the next type is tried: a broken art/a.png still lets art/a.svg be used.
        if (!resources.Exists(path)) continue;
        if (auto sprite = resources.LoadSprite(path, {}, error)) {
            renderer->sprite = sprite;
            return;
        }
        Log::Error("DynamicSprite on object " + Name() + ": " + error);
    }
    Log::Error("DynamicSprite on object " + Name() + ": no picture under '" + rest + "'; the renderer keeps its sprite");
}

void DynamicSprite::OnDestroy() {
    SpriteRenderer* renderer = renderer_.Get();
    if (renderer && renderer->Enabled()) {
        // The reference goes first, since the unloader releases only what nothing uses; the
        // request itself just sets a flag.
        renderer->sprite.reset();
        DynamicUnloader::ConfirmNeedUnload();
    }
}
