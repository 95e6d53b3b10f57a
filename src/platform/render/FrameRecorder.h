#pragma once
// Between the render system and the screen: the screen's drawing of a frame is kept as a list instead of being
// drawn, and drawn only when it differs from the frame presented last, so a screen where nothing changes costs
// a walk over the scene and no drawing or presenting. Drawing into a texture (a portrait) goes straight through,
// and so does making a texture; either makes the next frame count as changed, since a texture on the screen may
// now show something else under the same draw. Reading the screen back draws what is listed first.
#include <memory>

#include "platform/core/RenderBackend.h"
#include "platform/render/DrawList.h"

class FrameRecorder : public RenderBackend {
public:
    explicit FrameRecorder(RenderBackend& target) : target_(target) {}

    // Starts the list of the next frame.
    void BeginFrame();
    // Draws the frame on the target when it differs from the one presented last, or when `force` (the window
    // lost its picture). True when it was drawn and must be presented.
    bool EndFrame(bool force);

    int Width() const override { return target_.Width(); }
    int Height() const override { return target_.Height(); }
    std::shared_ptr<Texture> CreateTexture(const DecodedImage& image) override;
    std::shared_ptr<Texture> CreateRenderTarget(int width, int height) override;
    void SetTarget(Texture* target) override;
    void Clear(Color color) override;
    void Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX = false,
              bool flipY = false) override;
    void FillRect(const Rect& dst, Color color) override;
    void SetClip(const Rect* clip) override;
    bool ReadPixels(DecodedImage& out) override;
    void Present() override { target_.Present(); }

private:
    void Replay();

    RenderBackend& target_;
    // This frame's list; the list on the screen. Neither holds its textures: one freed and another made in its
    // place counts as a change (CreateTexture), so a stale pointer is compared, never drawn.
    DrawList ops_, shown_;
    Texture* drawingInto_ = nullptr;  // drawing goes straight to this texture
    bool changed_ = true;  // something the lists can't see may have changed what the screen shows
    bool clipped_ = false;  // the screen's list has a clip in force (a clear would not reset it)
};
