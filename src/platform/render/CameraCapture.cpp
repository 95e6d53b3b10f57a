/*
 * Takes a picture in two steps: EnsureTarget gives the camera a texture of the wanted size, then
 * Render draws into it and copies the pixels out. Render doesn't create a target itself, so one
 * must be set beforehand. Both return false with the reason in error, and leave error untouched on
 * success.
 */
#include "platform/render/CameraCapture.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace {
RenderSystem* CurrentRenderSystem() { return Engine::HasCurrent() ? Engine::Current().GetRenderSystem() : nullptr; }
}  // namespace

bool CameraCapture::EnsureTarget(Camera& camera, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) + " is outside 1.." + std::to_string(kMaxSide);
        return false;
    }
    // A target of the right size is kept before the renderer is even looked up, so this succeeds
    // without one.
    if (camera.targetTexture && camera.targetTexture->width == width && camera.targetTexture->height == height) return true;
    RenderSystem* rs = CurrentRenderSystem();
    if (!rs) {
        error = "this run has no renderer";
        return false;
    }
    auto target = rs->Backend().CreateRenderTarget(width, height);
    if (!target) {
        error = "the renderer could not make a " + std::to_string(width) + "x" + std::to_string(height) + " render target";
        return false;
    }
    // Assigned only once creation has succeeded, so a failure leaves the camera with its previous
    // target.
    camera.targetTexture = std::move(target);
    return true;
}

bool CameraCapture::Render(Camera& camera, DecodedImage& out, std::string& error) {
    // Emptied first, so that no early return leaves an older picture in out.
    out = DecodedImage{};
    RenderSystem* rs = CurrentRenderSystem();
    if (!rs) {
        error = "this run has no renderer";
        return false;
    }
    Texture* target = camera.targetTexture.get();
    if (!target) {
        error = "camera '" + camera.Name() + "' has no target texture";
        return false;
    }
    rs->RenderCamera(camera, target);
    // RenderCamera hands the screen back as the target; the pixels are still in the texture.
    RenderBackend& backend = rs->Backend();
    // The texture has to be bound again, or ReadPixels would read from the screen.
    backend.SetTarget(target);
    bool ok = backend.ReadPixels(out);
    // Done before the result is checked, so that the screen is the target again after a failed
    // read too.
    backend.SetTarget(nullptr);
    if (!ok || out.Empty()) {
        out = DecodedImage{};
        error = "camera '" + camera.Name() + "': the picture could not be read back";
        return false;
    }
    return true;
}
