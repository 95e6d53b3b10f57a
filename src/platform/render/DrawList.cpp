/*
 * Records drawing calls in order as plain structs and plays them back into a RenderBackend. A call
 * keeps only a raw texture pointer; in a holding list, held_ carries the shared ownership that
 * keeps it valid. The clip is state that outlasts the call setting it, which is why Replay looks
 * backwards when it starts partway through.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <utility>

bool DrawList::Call::operator==(const Call& o) const {
    // Floats are compared exactly, so the slightest movement makes two calls differ.
    auto same = [](const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    return kind == o.kind && texture == o.texture && same(src, o.src) && same(dst, o.dst) && angle == o.angle && center == o.center &&
           color == o.color && flipX == o.flipX && flipY == o.flipY;
}

void DrawList::Clear(Color color) {
    Call c{Call::Kind::Clear};
    c.color = color;
    calls_.push_back(c);
}

void DrawList::Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX, bool flipY) {
    if (hold_) {
        // lock() yields null when no shared_ptr owns the texture; then only the raw pointer is
        // recorded and the list is flagged. A texture drawn twice is held twice, which is
        // harmless.
        if (std::shared_ptr<Texture> held = texture.weak_from_this().lock()) held_.push_back(std::move(held));
        else unheld_ = true;
    }
    Call c{Call::Kind::Draw};
    c.texture = &texture;
    c.src = src;
    c.dst = dst;
    c.angle = angleDeg;
    c.center = center;
    c.color = tint;
    c.flipX = flipX;
    c.flipY = flipY;
    calls_.push_back(c);
}

void DrawList::FillRect(const Rect& dst, Color color) {
    Call c{Call::Kind::Fill};
    c.dst = dst;
    c.color = color;
    calls_.push_back(c);
}

void DrawList::SetClip(const Rect* clip) {
    Call c{clip ? Call::Kind::Clip : Call::Kind::NoClip};
    // The rectangle is copied, so the caller's may go away before the replay.
    if (clip) c.dst = *clip;
    calls_.push_back(c);
}

void DrawList::Reset() {
    calls_.clear();
    held_.clear();
    unheld_ = false;
}

void DrawList::Swap(DrawList& other) noexcept {
    calls_.swap(other.calls_);
    held_.swap(other.held_);
    // The holding mode travels with the contents, so held textures stay with the calls that use
    // them.
    std::swap(hold_, other.hold_);
    std::swap(unheld_, other.unheld_);
}

void DrawList::Replay(RenderBackend& backend, size_t from, size_t to) const {
    to = std::min(to, calls_.size());
    if (from >= to) return;
    // Searches back from the call before `from` for the nearest clip change. With a Clip at 2 and
    // from = 5 it checks 4, 3 and 2, then sets that clip. Testing i before decrementing it ends
    // the loop at 0 without wrapping the unsigned index. When a NoClip comes first, or there is no
    // clip call, nothing is sent and the backend keeps the clip it had.
    for (size_t i = from; i-- > 0;) {
        const Call& c = calls_[i];
        if (c.kind == Call::Kind::Clip) backend.SetClip(&c.dst);
        if (c.kind == Call::Kind::Clip || c.kind == Call::Kind::NoClip) break;
    }
    for (size_t i = from; i < to; ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
        case Call::Kind::Clear: backend.Clear(c.color); break;
        case Call::Kind::Draw: backend.Draw(*c.texture, c.src, c.dst, c.angle, c.center, c.color, c.flipX, c.flipY); break;
        case Call::Kind::Fill: backend.FillRect(c.dst, c.color); break;
        case Call::Kind::Clip: backend.SetClip(&c.dst); break;
        case Call::Kind::NoClip: backend.SetClip(nullptr); break;
        }
    }
}
