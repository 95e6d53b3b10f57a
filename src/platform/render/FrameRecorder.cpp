#include "platform/render/FrameRecorder.h"

void FrameRecorder::BeginFrame() {
    ops_.Reset();
    clipped_ = false;
}

bool FrameRecorder::EndFrame(bool force) {
    if (!force && !changed_ && ops_ == shown_) return false;
    Replay();
    shown_.Swap(ops_);
    ops_.Reset();
    changed_ = false;
    return true;
}

void FrameRecorder::Replay() {
    target_.SetTarget(nullptr);
    target_.SetClip(nullptr);
    ops_.Replay(target_);
    target_.SetClip(nullptr);
}

std::shared_ptr<Texture> FrameRecorder::CreateTexture(const DecodedImage& image) {
    // A new texture may sit where a freed one was: the same draw would then show another picture.
    changed_ = true;
    return target_.CreateTexture(image);
}

std::shared_ptr<Texture> FrameRecorder::CreateRenderTarget(int width, int height) {
    changed_ = true;
    return target_.CreateRenderTarget(width, height);
}

void FrameRecorder::SetTarget(Texture* target) {
    drawingInto_ = target;
    if (target) changed_ = true;
    target_.SetTarget(target);
}

void FrameRecorder::Clear(Color color) {
    if (drawingInto_) return target_.Clear(color);
    // A clear covers the whole screen: nothing listed before it would show (a frame drawn again, a camera's
    // clear over the empty screen's).
    if (!clipped_) ops_.Reset();
    ops_.Clear(color);
}

void FrameRecorder::Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX,
                         bool flipY) {
    if (drawingInto_) return target_.Draw(texture, src, dst, angleDeg, center, tint, flipX, flipY);
    ops_.Draw(texture, src, dst, angleDeg, center, tint, flipX, flipY);
}

void FrameRecorder::FillRect(const Rect& dst, Color color) {
    if (drawingInto_) return target_.FillRect(dst, color);
    ops_.FillRect(dst, color);
}

void FrameRecorder::SetClip(const Rect* clip) {
    if (drawingInto_) return target_.SetClip(clip);
    clipped_ = clip != nullptr;
    ops_.SetClip(clip);
}

bool FrameRecorder::ReadPixels(DecodedImage& out) {
    if (drawingInto_) return target_.ReadPixels(out);
    // The screen is read back mid-frame (a capture): it must hold what was listed, and what the window shows
    // is no longer what the next present would show.
    Replay();
    ops_.Reset();
    changed_ = true;
    return target_.ReadPixels(out);
}
