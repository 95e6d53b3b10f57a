#pragma once
// A backend that passes every call on and remembers the drawing of the last frame, so the same picture can be
// drawn again with nothing but SDL calls: the reference an engine frame is timed against.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/core/RenderBackend.h"
#include "platform/sdl/SdlRenderBackend.h"

class RecordingBackend : public RenderBackend {
public:
    explicit RecordingBackend(RenderBackend& inner) : inner_(inner) {}
    struct DrawCall {
        Texture* texture;
        Rect src, dst;
        float angle;
        Vec2 center;
        Color tint;
        bool flipX, flipY;
    };
    // The fills of the frame, in order among the draws: `before` is the number of draws that came first.
    struct FillCall {
        size_t before;
        Rect dst;
        Color color;
    };
    std::vector<DrawCall> calls;
    std::vector<FillCall> fills;
    bool recording = false;
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    std::shared_ptr<Texture> CreateTexture(const DecodedImage& i) override { return inner_.CreateTexture(i); }
    std::shared_ptr<Texture> CreateRenderTarget(int w, int h) override { return inner_.CreateRenderTarget(w, h); }
    void SetTarget(Texture* t) override { inner_.SetTarget(t); }
    void Clear(Color c) override {
        if (recording) {
            calls.clear();
            fills.clear();
        }
        inner_.Clear(c);
    }
    void Draw(Texture& t, const Rect& s, const Rect& d, float a, Vec2 c, Color tint, bool fx, bool fy) override {
        if (recording) calls.push_back({&t, s, d, a, c, tint, fx, fy});
        inner_.Draw(t, s, d, a, c, tint, fx, fy);
    }
    void FillRect(const Rect& d, Color c) override {
        if (recording) fills.push_back({calls.size(), d, c});
        inner_.FillRect(d, c);
    }
    void SetClip(const Rect* c) override { inner_.SetClip(c); }
    bool ReadPixels(DecodedImage& o) override { return inner_.ReadPixels(o); }
    void Present() override { inner_.Present(); }

private:
    RenderBackend& inner_;
};

// One recorded draw with nothing but SDL calls, on whole pixels as a hand-written SDL game would place it.
inline void BareCopy(SDL_Renderer* r, const RecordingBackend::DrawCall& c) {
    SDL_Texture* t = SdlRenderBackend::NativeTexture(*c.texture);
    if (!t) return;
    SDL_SetTextureColorMod(t, static_cast<Uint8>(c.tint.r * 255), static_cast<Uint8>(c.tint.g * 255), static_cast<Uint8>(c.tint.b * 255));
    SDL_SetTextureAlphaMod(t, static_cast<Uint8>(c.tint.a * 255));
    SDL_Rect src{static_cast<int>(c.src.x), static_cast<int>(c.src.y), static_cast<int>(c.src.w), static_cast<int>(c.src.h)};
    SDL_Rect dst{static_cast<int>(std::lround(c.dst.x)), static_cast<int>(std::lround(c.dst.y)), static_cast<int>(std::lround(c.dst.w)),
                 static_cast<int>(std::lround(c.dst.h))};
    SDL_Point center{static_cast<int>(std::lround(c.center.x)) - dst.x, static_cast<int>(std::lround(c.center.y)) - dst.y};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(r, t, &src, &dst, c.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

// The recorded draws again, with nothing but SDL calls (the fills left out).
inline void BareDraw(SDL_Renderer* r, const std::vector<RecordingBackend::DrawCall>& calls) {
    SDL_SetRenderDrawColor(r, 247, 230, 239, 255);
    SDL_RenderClear(r);
    for (auto& c : calls) BareCopy(r, c);
}

// The recorded frame again, draws and visible fills in their order, with nothing but SDL calls.
inline void BareFrame(SDL_Renderer* r, const RecordingBackend& rec) {
    SDL_SetRenderDrawColor(r, 247, 230, 239, 255);
    SDL_RenderClear(r);
    size_t fill = 0;
    auto fillsUpTo = [&](size_t draws) {
        for (; fill < rec.fills.size() && rec.fills[fill].before <= draws; ++fill) {
            const auto& f = rec.fills[fill];
            const auto a = static_cast<Uint8>(f.color.a * 255);
            if (a == 0) continue;
            SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(f.color.r * 255), static_cast<Uint8>(f.color.g * 255),
                                   static_cast<Uint8>(f.color.b * 255), a);
            SDL_Rect d{static_cast<int>(std::lround(f.dst.x)), static_cast<int>(std::lround(f.dst.y)),
                       static_cast<int>(std::lround(f.dst.w)), static_cast<int>(std::lround(f.dst.h))};
            SDL_RenderFillRect(r, &d);
        }
    };
    for (size_t i = 0; i < rec.calls.size(); ++i) {
        fillsUpTo(i);
        BareCopy(r, rec.calls[i]);
    }
    fillsUpTo(rec.calls.size());
}
