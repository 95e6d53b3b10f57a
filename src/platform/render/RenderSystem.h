#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/RenderBackend.h"
#include "platform/render/DrawList.h"

class Camera;
class Canvas;
struct RasterPick;
struct Sprite;
class ParticleEffect;
class SceneObject;

// A picture of a view drawn over several frames (a photo far larger than the screen, whose drawing would carry a
// frame past its time): the view's draws are recorded once, each holding the texture it draws with, and replayed
// into one target a share at a time; the last step reads the picture back. The same draws in the same order into
// the same target make the very picture CaptureView makes in one go, whatever the scene does between the steps.
class SpreadCapture {
public:
    // Draws the next share; true once the picture is finished, read back or failed (then Ok and Error tell).
    bool Step();
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    // The picture, once finished and Ok.
    DecodedImage& Picture() { return picture_; }
    // Steps taken so far, the last (the read back) included.
    int Steps() const { return steps_; }

private:
    friend class RenderSystem;
    SpreadCapture(RenderBackend& backend, std::shared_ptr<Texture> target, DrawList calls, double pixelsPerStep);
    RenderBackend& backend_;
    std::shared_ptr<Texture> target_;
    DrawList calls_;  // holds its textures
    size_t next_ = 0;
    double pixelsPerStep_;
    DecodedImage picture_;
    bool ok_ = false, finished_ = false;
    int steps_ = 0;
    std::string error_;
};

// Draws a frame: every active camera's sprites and particles (by sorting order, then hierarchy order), then
// the screen canvases in hierarchy order.
class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend) : backend_(backend) {}
    RenderBackend& Backend() { return backend_; }
    Vec2 ScreenSize() const { return {static_cast<float>(backend_.Width()), static_cast<float>(backend_.Height())}; }

    void Render();
    // What a frame does besides drawing: the screen canvases take the screen's size. A run that draws only the
    // frames someone looks at calls this on the others, so the layout is the same whether or not a frame is drawn.
    void UpdateCanvases();
    // Draws the world as `camera` sees it into `target` (the camera's texture, or the screen when null).
    void RenderCamera(Camera& camera, Texture* target);
    // Renders a frame and reads it back. Objects in `leaveOut` (and everything under them) are not drawn in it.
    bool Capture(DecodedImage& out, const std::vector<const SceneObject*>& leaveOut = {});
    bool CaptureToPNG(const std::string& path, std::string& error);
    // Draws the world through `camera`, and the canvases, into a new picture of width x height with every
    // picture rasterised for that size, and reads it back: a photo as large as asked, not an enlarged screen.
    // Objects in `leaveOut` (and everything under them) are not drawn. Main thread; between frames or mid-frame.
    // Without `rasteriseMissing`, pictures not made for the size yet (PrepareView) are drawn from what there is.
    bool CaptureView(Camera& camera, int width, int height, DecodedImage& out, std::string& error,
                     const std::vector<const SceneObject*>& leaveOut = {}, bool rasteriseMissing = true);
    // CaptureView's picture (drawn from the rasters that are ready, as without `rasteriseMissing`), to be drawn by
    // the returned capture's steps: each draws about `pixelsPerStep` pixels (0: as many as the picture has), the
    // last reads it back. Null, with the reason, when there is nothing to draw with.
    std::unique_ptr<SpreadCapture> BeginCaptureView(Camera& camera, int width, int height, std::string& error,
                                                    const std::vector<const SceneObject*>& leaveOut = {}, double pixelsPerStep = 0);
    // Starts rasterising, off the frame, what CaptureView with these arguments will need; returns those rasters,
    // kept until SizedRasters::Forget (SizedRasters::Done tells when they are ready: in a fixed-step run,
    // `dueFrames` frames from now).
    std::vector<std::pair<std::string, int>> PrepareView(Camera& camera, int width, int height,
                                                         const std::vector<const SceneObject*>& leaveOut = {}, unsigned dueFrames = 1);
    // Covers the whole screen with the scene-switch veil, `cover` 0..1 opaque.
    void DrawVeil(float cover, Color colour = kEmptyScreen);
    // What the screen shows where no camera clears it.
    static constexpr Color kEmptyScreen{0.12f, 0.1f, 0.14f, 1};

    // What the screen's next frame would draw from vector pictures: each with the long side it is drawn at, or 0
    // for one drawn at its own size whose pixels are not made yet. Draws nothing.
    std::vector<std::pair<const Sprite*, int>> ScreenSizes();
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
    // The world through `camera` and the canvases into `target`, as the sizing mode says.
    void DrawView(Camera& camera, Texture& target);
    // The sizes of pictures a view of `target`'s size needs that are not their sprites' own.
    std::vector<std::pair<const Sprite*, int>> SizesFor(Camera& camera, Texture& target, const std::vector<const SceneObject*>& leaveOut);
    void DrawUiNode(SceneObject* o, float scale, float screenH, const Rect* clip);
    void DrawUiParticles(ParticleEffect& p, float scale, float screenH, const Rect* clip);
    void DrawParticle(ParticleEffect& p, const Rect& dst, float angle, Color tint);
    bool LeftOut(const SceneObject* o) const;
    std::vector<Canvas*> RootCanvases() const;
    RenderBackend& backend_;
    std::vector<const SceneObject*> leaveOut_;  // only during a Capture
    // How pictures find their size: as the screen asks (over frames), only collecting what a picture taken
    // once needs, or only what is ready.
    enum class Sizing { Screen, Collect, ReadyOnly };
    Sizing sizing_ = Sizing::Screen;
    std::vector<std::pair<const Sprite*, int>> collected_;
    // While the screen is drawn: pictures met without pixels are left out and listed, to be rasterised together
    // before the frame is drawn again.
    bool gatherPending_ = false;
    std::vector<const Sprite*> pending_;
    // Runs `draw`, and when it met pictures without pixels, makes them together and runs it again.
    void DrawRealisingPending(const std::function<void()>& draw);
    // The picture a view is captured into; null, with `error` saying why, when none can be made.
    std::shared_ptr<Texture> ViewTarget(int width, int height, std::string& error);
};
