#include "appearance/CashImageDoll.h"

#include <cmath>

#include "appearance/PortraitFiles.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundTasks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraCapture.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

template <>
const EnumInfo& EnumOf<CashImageDoll::Mode>() {
    static const EnumInfo info{"CashImageDoll.Mode", {{"cash", 0}, {"uncash", 1}}};
    return info;
}

DEFINE_TYPE(CashImageDoll, TypeBuilder<CashImageDoll>("CashImageDoll")
                               .Base<PortraitMaker>()
                               .Field("mode", &CashImageDoll::mode)
                               .Field("images", &CashImageDoll::images, CanBeEmpty)
                               .Method("Cash", &CashImageDoll::Cash)
                               .Method("SaveToDevice", &CashImageDoll::SaveToDevice)
                               .Method("UnCash", &CashImageDoll::UnCash))

namespace {
constexpr int kDefaultWidth = 512, kDefaultHeight = 625;
// A fixed-step run sees the portrait written this many frames (0.4 s of game time) after it was taken: with the
// short while each of those frames gives the worker, it has long finished the encoding and the writes by then, so
// no frame waits for them, and the frame is still always the same one. Whoever needs the file waits for it
// ("portrait written" in the log).
constexpr unsigned kWriteDueFrames = 24;

// The running engine's portrait.
struct KeptPortrait {
    std::shared_ptr<Texture> texture;
    std::string saveFileName;
    // Never changed once made: a pending write shares it with the run.
    std::shared_ptr<const DecodedImage> pixels;
};
KeptPortrait& Kept() { return Engine::Current().State<KeptPortrait>(); }

// The value is checked before rounding, so 0.5 is refused although it would round to 1, while
// 512.6 passes and gives 513. The finite test comes first because NaN would slip through both
// comparisons.
int SettingSide(const char* key, int fallback) {
    const double v = Settings::GetNumber(key, fallback);
    if (!std::isfinite(v) || v < 1 || v > CameraCapture::kMaxSide) {
        Log::Error(std::string("settings: ") + key + " = " + std::to_string(v) + " is not a usable portrait side (1.." +
                   std::to_string(CameraCapture::kMaxSide) + "); " + std::to_string(fallback) + " is used");
        return fallback;
    }
    return static_cast<int>(std::lround(v));
}

// Takes the picture: the camera draws into its own target (made at the portrait size the first time) and the
// pixels come back, with a texture made from them when the run can draw.
bool Capture(Camera& camera, DecodedImage& pixels, std::shared_ptr<Texture>& texture, std::string& error) {
    // Emptied before anything can fail, so a caller never finds an older texture after a false
    // result.
    texture.reset();
    // A camera that already has a target keeps that target's size; the portrait settings are not
    // read for it.
    if (!camera.targetTexture) {
        int w = 0, h = 0;
        CashImageDoll::PortraitSize(w, h);
        if (!CameraCapture::EnsureTarget(camera, w, h, error)) return false;
    }
    if (!CameraCapture::Render(camera, pixels, error)) return false;
    // A null texture still counts as success: the pixels are enough for SaveToDevice, whereas
    // CashedSprite needs both.
    texture = Engine::Current().GetResources().TextureFromImage(pixels);
    return true;
}
}  // namespace

void CashImageDoll::PortraitSize(int& width, int& height) {
    width = SettingSide("portraitWidth", kDefaultWidth);
    height = SettingSide("portraitHeight", kDefaultHeight);
}

std::shared_ptr<Texture>& CashImageDoll::cashed() { return Kept().texture; }
std::string& CashImageDoll::saveFileName() { return Kept().saveFileName; }

void CashImageDoll::ClearCashed() {
    Kept().texture.reset();
    Kept().pixels.reset();
}

const DecodedImage& CashImageDoll::CashedPixels() {
    static const DecodedImage kNone;
    return Kept().pixels ? *Kept().pixels : kNone;
}

void CashImageDoll::Cash(bool saveToDevice) {
    // The earlier picture goes first, so two portraits are never held at once.
    ClearCashed();
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Error("CashImageDoll on object " + Name() + ": no Camera on this object; no portrait is taken");
        return;
    }
    std::string error;
    auto pixels = std::make_shared<DecodedImage>();
    KeptPortrait& kept = Kept();
    if (!Capture(*camera, *pixels, kept.texture, error)) {
        Log::Error("CashImageDoll on object " + Name() + ": " + error + "; no portrait is taken");
        return;
    }
    kept.pixels = std::move(pixels);
    if (saveToDevice && !kept.saveFileName.empty()) SaveToDevice();
}

void CashImageDoll::TakePortrait(const std::string& fileName) {
    Kept().saveFileName = fileName;
    Cash(true);
}

std::shared_ptr<Texture> CashImageDoll::RTImage(Camera* camera) {
    if (!camera) return nullptr;
    DecodedImage pixels;
    std::shared_ptr<Texture> texture;
    std::string error;
    if (!Capture(*camera, pixels, texture, error)) {
        Log::Error("CashImageDoll on object " + Name() + ": " + error);
        return nullptr;
    }
    return texture;
}

void CashImageDoll::SaveToDevice() {
    const KeptPortrait& kept = Kept();
    if (kept.saveFileName.empty()) return;
    if (!kept.pixels) {
        Log::Error("CashImageDoll: no portrait has been taken; nothing is written to " + kept.saveFileName);
        return;
    }
    const std::string path = Application::PersistentFile(kept.saveFileName);
    // In steps, so that a run without threads spreads the encoding and the writes over its frames instead of
    // carrying them in one; a worker runs the steps back to back.
    auto write = std::make_shared<PortraitWrite>(path, kept.pixels);
    Engine::Current().Background().SubmitSteps([write] { return write->Step(); },
                                               [path, write] {
                                                   if (write->Ok()) Log::Info("CashImageDoll: portrait written to " + path);
                                                   else Log::Error("CashImageDoll: the portrait could not be written: " + write->Error());
                                               },
                                               path, kWriteDueFrames);
}

std::shared_ptr<Sprite> CashImageDoll::CashedSprite() {
    const KeptPortrait& kept = Kept();
    if (!kept.texture || !kept.pixels) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = kept.texture;
    sprite->path = "CashImageDoll.cashed";
    sprite->rect = {0, 0, static_cast<float>(kept.texture->width), static_cast<float>(kept.texture->height)};
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 100;
    return sprite;
}

void CashImageDoll::UnCash() {
    // CashedSprite makes a new object on each call, which lets OnDestroy recognise this instance's
    // sprite by pointer.
    spr = CashedSprite();
    if (!spr) {
        Log::Info("CashImageDoll on object " + Name() + ": no portrait has been taken yet; the images keep their pictures");
        return;
    }
    for (auto& image : images)
        if (Image* img = image.Get()) img->sprite = spr;
}

void CashImageDoll::Start() {
    if (mode == Mode::uncash) UnCash();
}

void CashImageDoll::OnDestroy() {
    if (!spr) return;
    // An image that has been given another picture since UnCash keeps it.
    for (auto& image : images)
        if (Image* img = image.Get(); img && img->sprite == spr) img->sprite.reset();
    spr.reset();
}
