#pragma once
// Draw calls taken down instead of drawn, to be drawn later, in one go or in parts: the screen's frame, kept to
// tell whether the next one differs from it, and a photo drawn into its picture a share per frame. A list can hold
// the textures it draws with, so that what it draws stays as it was taken whatever happens to their owners meanwhile.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/RenderBackend.h"

class DrawList {
public:
    struct Call {
        enum class Kind { Clear, Draw, Fill, Clip, NoClip } kind = Kind::Draw;
        Texture* texture = nullptr;  // Draw only
        Rect src{}, dst{};  // dst: the clip's rectangle too
        float angle = 0;
        Vec2 center{};
        Color color{};
        bool flipX = false, flipY = false;
        // The same call with the same texture: drawn over the same picture, the same pixels.
        bool operator==(const Call& o) const;
    };

    // `holdTextures`: every texture drawn with is kept until the list is reset or goes.
    explicit DrawList(bool holdTextures = false) : hold_(holdTextures) {}

    void Clear(Color color);
    void Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX, bool flipY);
    void FillRect(const Rect& dst, Color color);
    void SetClip(const Rect* clip);

    // Empties the list (and lets its textures go), keeping its room for the next one.
    void Reset();
    void Swap(DrawList& other) noexcept;

    size_t Size() const { return calls_.size(); }
    bool Empty() const { return calls_.empty(); }
    const Call& operator[](size_t i) const { return calls_[i]; }
    // A holding list drew with a texture no one shares (none the backends make): the list must be drawn before
    // that texture can go.
    bool Unheld() const { return unheld_; }

    // The same calls with the same textures, whether or not either list holds them.
    bool operator==(const DrawList& o) const { return calls_ == o.calls_; }

    // Draws calls [from, to) into `backend`, after the clip in force at `from` when there is one, so that a list
    // drawn in parts draws what it draws in one go. A range past the end stops at the end.
    void Replay(RenderBackend& backend, size_t from, size_t to) const;
    void Replay(RenderBackend& backend) const { Replay(backend, 0, calls_.size()); }

private:
    std::vector<Call> calls_;
    std::vector<std::shared_ptr<Texture>> held_;
    bool hold_;
    bool unheld_ = false;
};
