#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/RenderBackend.h"

class Camera;
struct RasterPick;
struct Sprite;
class ParticleEffect;
class SceneObject;

// Draws a frame: every active camera's sprites and particles (by sorting order, then hierarchy order), then
// the screen canvases in hierarchy order.
class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend) : backend_(backend) {}
    RenderBackend& Backend() { return backend_; }
    Vec2 ScreenSize() const { return {static_cast<float>(backend_.Width()), static_cast<float>(backend_.Height())}; }

    void Render();
    // Draws the world as `camera` sees it into `target` (the camera's texture, or the screen when null).
    void RenderCamera(Camera& camera, Texture* target);
    // Renders a frame and reads it back. Objects in `leaveOut` (and everything under them) are not drawn in it.
    bool Capture(DecodedImage& out, const std::vector<const SceneObject*>& leaveOut = {});
    bool CaptureToPNG(const std::string& path, std::string& error);
    // Draws the world through `camera`, and the canvases, into a new picture of width x height with every
    // picture rasterised for that size, and reads it back: a photo as large as asked, not an enlarged screen.
    // Objects in `leaveOut` (and everything under them) are not drawn. Main thread; between frames or mid-frame.
    bool CaptureView(Camera& camera, int width, int height, DecodedImage& out, std::string& error,
                     const std::vector<const SceneObject*>& leaveOut = {});
    // Covers the whole screen with the scene-switch veil, `cover` 0..1 opaque.
    void DrawVeil(float cover, Color colour = kEmptyScreen);
    // What the screen shows where no camera clears it.
    static constexpr Color kEmptyScreen{0.12f, 0.1f, 0.14f, 1};

    int lastDrawCount = 0;
    // Of those, the pictures not drawn at their texture's own size (scaled copies).
    int lastScaledCount = 0;

private:
    void DrawWorld(Camera& camera, float targetHeight);
    void DrawCanvas(SceneObject* root, float targetHeight);
    // The texture to draw `sprite` with over w x h pixels, and `src` mapped into it; `snap` when it was made for
    // this size (drawn at its own size then). Null in a pass that only collects the sizes wanted.
    Texture* Choose(const Sprite& sprite, RasterPick* pick, float w, float h, Rect& src, bool& snap);
    void CountDraw(const Texture& t, const Rect& src, const Rect& dst);
    void DrawUiNode(SceneObject* o, float scale, float screenH, const Rect* clip);
    void DrawUiParticles(ParticleEffect& p, float scale, float screenH, const Rect* clip);
    void DrawParticle(ParticleEffect& p, const Rect& dst, float angle, Color tint);
    bool LeftOut(const SceneObject* o) const;
    RenderBackend& backend_;
    std::vector<const SceneObject*> leaveOut_;  // only during a Capture
    // How pictures find their size: as the screen asks (over frames), only collecting what a picture taken
    // once needs, or only what is ready.
    enum class Sizing { Screen, Collect, ReadyOnly };
    Sizing sizing_ = Sizing::Screen;
    std::vector<std::pair<const Sprite*, int>> collected_;
};
