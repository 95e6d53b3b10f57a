#include "platform/render/FrameRecorder.h"

bool FrameRecorder::Op::operator==(const Op& o) const {
    auto same = [](const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    auto sameColour = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return kind == o.kind && texture == o.texture && same(src, o.src) && same(dst, o.dst) && angle == o.angle && center.x == o.center.x &&
           center.y == o.center.y && sameColour(color, o.color) && flipX == o.flipX && flipY == o.flipY;
}

void FrameRecorder::BeginFrame() { ops_.clear(); }

bool FrameRecorder::EndFrame(bool force) {
    if (!force && !changed_ && ops_ == shown_) return false;
    Replay();
    shown_.swap(ops_);
    ops_.clear();
    changed_ = false;
    return true;
}

void FrameRecorder::Replay() {
    target_.SetTarget(nullptr);
    target_.SetClip(nullptr);
    for (const Op& op : ops_) switch (op.kind) {
        case Op::Kind::Clear: target_.Clear(op.color); break;
        case Op::Kind::Draw: target_.Draw(*op.texture, op.src, op.dst, op.angle, op.center, op.color, op.flipX, op.flipY); break;
        case Op::Kind::Fill: target_.FillRect(op.dst, op.color); break;
        case Op::Kind::Clip: target_.SetClip(&op.dst); break;
        case Op::Kind::NoClip: target_.SetClip(nullptr); break;
        }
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
    Op op{Op::Kind::Clear};
    op.color = color;
    ops_.push_back(op);
}

void FrameRecorder::Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX,
                         bool flipY) {
    if (drawingInto_) return target_.Draw(texture, src, dst, angleDeg, center, tint, flipX, flipY);
    Op op{Op::Kind::Draw};
    op.texture = &texture;
    op.src = src;
    op.dst = dst;
    op.angle = angleDeg;
    op.center = center;
    op.color = tint;
    op.flipX = flipX;
    op.flipY = flipY;
    ops_.push_back(op);
}

void FrameRecorder::FillRect(const Rect& dst, Color color) {
    if (drawingInto_) return target_.FillRect(dst, color);
    Op op{Op::Kind::Fill};
    op.dst = dst;
    op.color = color;
    ops_.push_back(op);
}

void FrameRecorder::SetClip(const Rect* clip) {
    if (drawingInto_) return target_.SetClip(clip);
    Op op{clip ? Op::Kind::Clip : Op::Kind::NoClip};
    if (clip) op.dst = *clip;
    ops_.push_back(op);
}

bool FrameRecorder::ReadPixels(DecodedImage& out) {
    if (drawingInto_) return target_.ReadPixels(out);
    // The screen is read back mid-frame (a capture): it must hold what was listed, and what the window shows
    // is no longer what the next present would show.
    Replay();
    ops_.clear();
    changed_ = true;
    return target_.ReadPixels(out);
}
