#include "core/DynamicSprite.h"

#include <filesystem>

#include "core/DynamicUnloader.h"
#include "core/PathSetting.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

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
        std::error_code ec;  // a designer name the file system refuses (too long) is just not there
        if (!std::filesystem::exists(resources.FullPath(path), ec)) continue;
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
        renderer->sprite.reset();
        DynamicUnloader::ConfirmNeedUnload();
    }
}
