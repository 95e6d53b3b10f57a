#include "platform/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/core/Log.h"

namespace {

class SdlTexture;

Uint8 ToByte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }

// Rounds the edges rather than the size, so neighbouring rects still meet exactly.
SDL_Rect ToSdlRect(const Rect& r) {
    int x0 = RoundToInt(r.x), y0 = RoundToInt(r.y);
    int x1 = RoundToInt(r.x + r.w), y1 = RoundToInt(r.y + r.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// The software renderer scales a picture that reaches past the edge of what it draws into by scaling all of it
// into a temporary surface of the whole destination size first, on every draw: 33 MB for a backdrop under a 4x
// camera, on fresh pages each frame. Handing it only the source pixels that can show (rounded outward to whole
// pixels) and their destination keeps that temporary about the size of the screen. False: nothing shows.
bool CropScaledCopyToView(SDL_Rect& s, SDL_FRect& d, const Rect& view) {
    const Rect seen = Rect{d.x, d.y, d.w, d.h}.Intersect(view);
    if (seen.w <= 0 || seen.h <= 0) return false;
    if (seen.x == d.x && seen.y == d.y && seen.w == d.w && seen.h == d.h) return true;  // all of it shows
    const float x0 = seen.x, y0 = seen.y, x1 = seen.x + seen.w, y1 = seen.y + seen.h;
    const float sx = d.w / static_cast<float>(s.w), sy = d.h / static_cast<float>(s.h);
    const int c0 = std::clamp(static_cast<int>(std::floor((x0 - d.x) / sx)), 0, s.w);
    const int r0 = std::clamp(static_cast<int>(std::floor((y0 - d.y) / sy)), 0, s.h);
    const int c1 = std::clamp(static_cast<int>(std::ceil((x1 - d.x) / sx)), c0, s.w);
    const int r1 = std::clamp(static_cast<int>(std::ceil((y1 - d.y) / sy)), r0, s.h);
    if (c1 == c0 || r1 == r0) return false;
    d = {d.x + static_cast<float>(c0) * sx, d.y + static_cast<float>(r0) * sy, static_cast<float>(c1 - c0) * sx,
         static_cast<float>(r1 - r0) * sy};
    s = {s.x + c0, s.y + r0, c1 - c0, r1 - r0};
    return true;
}

// Pictures and targets are kept in the renderers' own order of channels (the software renderer's screen is made
// in it too): SDL's software blending has fast paths only for it, and blends, tints and fades of any other
// order take its generic per-pixel path, two to three times slower. Pixels come in and go out as RGBA.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

struct SdlRenderBackend::Registry {
    std::mutex mutex;
    SDL_Renderer* renderer = nullptr;
    std::thread::id owner;
    std::unordered_set<Texture*> live;
    // Released off the renderer's thread; destroyed there at the next frame.
    std::vector<SDL_Texture*> pending;
    // The texture drawn into now (null: the screen). A dying target hands drawing back to the screen, as
    // SDL does when the texture is destroyed.
    std::atomic<Texture*> target{nullptr};
};

namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(std::shared_ptr<SdlRenderBackend::Registry> registry, SDL_Texture* handle, int w, int h, bool target)
        : registry_(std::move(registry)), handle_(handle), target_(target) {
        width = w;
        height = h;
    }
    ~SdlTexture() override {
        std::lock_guard lock(registry_->mutex);
        registry_->live.erase(this);
        Texture* self = this;
        registry_->target.compare_exchange_strong(self, nullptr);
        if (!handle_ || !registry_->renderer) return;
        if (std::this_thread::get_id() == registry_->owner) SDL_DestroyTexture(handle_);
        else registry_->pending.push_back(handle_);
    }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    const SdlRenderBackend::Registry* Owner() const { return registry_.get(); }
    // Null once the renderer that made it has gone; guarded by the registry's mutex for writers.
    SDL_Texture* Handle() const { return handle_; }
    void Forget() { handle_ = nullptr; }
    bool IsTarget() const { return target_; }

private:
    std::shared_ptr<SdlRenderBackend::Registry> registry_;
    SDL_Texture* handle_;
    bool target_;
};

}  // namespace

SdlRenderBackend::SdlRenderBackend() : registry_(std::make_shared<Registry>()) {}

SDL_Renderer* SdlRenderBackend::NativeRenderer() const { return registry_->renderer; }

SDL_Texture* SdlRenderBackend::NativeTexture(const Texture& texture) {
    auto* t = dynamic_cast<const SdlTexture*>(&texture);
    return t ? t->Handle() : nullptr;
}

SdlRenderBackend::~SdlRenderBackend() { Detach(); }

void SdlRenderBackend::Attach(SDL_Renderer* renderer, int width, int height, bool windowed) {
    Detach();
    registry_ = std::make_shared<Registry>();
    registry_->renderer = renderer;
    registry_->owner = std::this_thread::get_id();
    width_ = width;
    height_ = height;
    windowed_ = windowed;
    screenEmptyClip_ = targetEmptyClip_ = false;
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderBackend::Detach() {
    DropVeils();
    std::lock_guard lock(registry_->mutex);
    if (!registry_->renderer) return;
    for (Texture* t : registry_->live) {
        auto* tex = static_cast<SdlTexture*>(t);
        if (tex->Handle()) SDL_DestroyTexture(tex->Handle());
        tex->Forget();
    }
    registry_->live.clear();
    for (SDL_Texture* t : registry_->pending) SDL_DestroyTexture(t);
    registry_->pending.clear();
    registry_->renderer = nullptr;
    registry_->target = nullptr;
}

bool SdlRenderBackend::Attached() const { return registry_->renderer != nullptr; }

Texture* SdlRenderBackend::CurrentTarget() const { return registry_->target.load(); }

bool SdlRenderBackend::ClipIsEmpty() const { return CurrentTarget() ? targetEmptyClip_ : screenEmptyClip_; }

size_t SdlRenderBackend::LiveTextureCount() const {
    std::lock_guard lock(registry_->mutex);
    return registry_->live.size();
}

void SdlRenderBackend::DestroyPending() {
    std::vector<SDL_Texture*> pending;
    {
        std::lock_guard lock(registry_->mutex);
        pending.swap(registry_->pending);
    }
    for (SDL_Texture* t : pending) SDL_DestroyTexture(t);
}

std::shared_ptr<Texture> SdlRenderBackend::Wrap(SDL_Texture* texture, int width, int height, bool target) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto tex = std::make_shared<SdlTexture>(registry_, texture, width, height, target);
    std::lock_guard lock(registry_->mutex);
    registry_->live.insert(tex.get());
    return tex;
}

std::shared_ptr<Texture> SdlRenderBackend::CreateTexture(const DecodedImage& image) {
    SDL_Renderer* r = registry_->renderer;
    if (!r) return nullptr;
    DestroyPending();
    size_t expected = image.Empty() ? 0 : static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.Empty() || image.rgba.size() != expected) {
        Log::Error("texture: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " has " +
                   std::to_string(image.rgba.size()) + " bytes of pixels, not " + std::to_string(expected));
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        Log::Error("texture: " + SdlError(("cannot create " + std::to_string(image.width) + "x" + std::to_string(image.height)).c_str()));
        return nullptr;
    }
    std::vector<Uint8> pixels(image.rgba.size());
    const int pitch = image.width * 4;
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch, kTextureFormat, pixels.data(),
                          pitch) != 0 ||
        SDL_UpdateTexture(t, nullptr, pixels.data(), pitch) != 0) {
        Log::Error("texture: " + SdlError("cannot upload pixels"));
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return Wrap(t, image.width, image.height, false);
}

std::shared_ptr<Texture> SdlRenderBackend::CreateRenderTarget(int width, int height) {
    SDL_Renderer* r = registry_->renderer;
    if (!r) return nullptr;
    DestroyPending();
    if (width <= 0 || height <= 0) {
        Log::Error("render target: size " + std::to_string(width) + "x" + std::to_string(height) + " is empty");
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Error("render target: " + SdlError(("cannot create " + std::to_string(width) + "x" + std::to_string(height)).c_str()));
        return nullptr;
    }
    return Wrap(t, width, height, true);
}

void SdlRenderBackend::SetTarget(Texture* target) {
    SDL_Renderer* r = registry_->renderer;
    if (!r) return;
    SDL_Texture* handle = nullptr;
    if (target) {
        auto* tex = dynamic_cast<SdlTexture*>(target);
        if (!tex || tex->Owner() != registry_.get() || !tex->IsTarget() || !tex->Handle()) {
            Log::Error("render target: the texture is not a render target of this renderer");
            return;
        }
        handle = tex->Handle();
    }
    if (SDL_SetRenderTarget(r, handle) != 0) {
        Log::Error("render target: " + SdlError("cannot switch"));
        return;
    }
    // SDL keeps the screen's clip while a texture is the target and starts each texture unclipped.
    if (handle) targetEmptyClip_ = false;
    registry_->target = handle ? target : nullptr;
}

void SdlRenderBackend::Clear(Color color) {
    SDL_Renderer* r = registry_->renderer;
    if (!r) return;
    if (!windowed_ || CurrentTarget()) {
        SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
        SDL_RenderClear(r);
        return;
    }
    // The bars around the 9:16 screen stay black whatever the game clears to.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(r);
    SDL_RenderGetClipRect(r, &clip);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRect(r, nullptr);
    if (clipped) SDL_RenderSetClipRect(r, &clip);
}

void SdlRenderBackend::Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX,
                            bool flipY) {
    SDL_Renderer* r = registry_->renderer;
    if (!r || ClipIsEmpty() || !(dst.w > 0) || !(dst.h > 0)) return;
    auto* tex = dynamic_cast<SdlTexture*>(&texture);
    if (!tex || !tex->Handle()) return;  // made by a renderer that has gone
    if (tex->Owner() != registry_.get()) {
        Log::Error("draw: the texture belongs to another renderer");
        return;
    }
    if (ToByte(tint.a) == 0) return;  // fully faded out
    SDL_Texture* h = tex->Handle();
    SDL_SetTextureColorMod(h, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(h, ToByte(tint.a));
    SDL_Rect s = ToSdlRect(src);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    // A picture drawn at its own size lands on whole pixels. Layout arithmetic leaves hairline fractions
    // (539.99997 wide for 540), and the software renderer then takes its scaling path for every draw.
    constexpr float kHair = 0.01f;
    if (std::fabs(d.w - static_cast<float>(s.w)) < kHair && std::fabs(d.h - static_cast<float>(s.h)) < kHair) {
        d = {std::round(d.x), std::round(d.y), static_cast<float>(s.w), static_cast<float>(s.h)};
    }
    SDL_FPoint c{center.x - d.x, center.y - d.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angleDeg == 0 && flip == 0 && (d.w != static_cast<float>(s.w) || d.h != static_cast<float>(s.h))) {
        if (!CropScaledCopyToView(s, d, VisibleArea())) return;
        SDL_RenderCopyF(r, h, &s, &d);
        return;
    }
    SDL_RenderCopyExF(r, h, &s, &d, angleDeg, &c, static_cast<SDL_RendererFlip>(flip));
}

Rect SdlRenderBackend::VisibleArea() const {
    Rect view{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (Texture* target = CurrentTarget()) view = {0, 0, static_cast<float>(target->width), static_cast<float>(target->height)};
    SDL_Renderer* r = registry_->renderer;
    if (r && SDL_RenderIsClipEnabled(r)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(r, &c);
        view = view.Intersect({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)});
    }
    return view;
}

void SdlRenderBackend::FillRect(const Rect& dst, Color color) {
    SDL_Renderer* r = registry_->renderer;
    if (!r || ClipIsEmpty() || !(dst.w > 0) || !(dst.h > 0)) return;
    // Clear panels that only catch taps cover large parts of the screen; in software every pixel of a
    // blended fill costs, even when nothing shows.
    Uint8 alpha = ToByte(color.a);
    if (alpha == 0) return;
    if (alpha != 255 && FillFromVeil(dst, color)) return;
    SDL_SetRenderDrawBlendMode(r, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha);
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(r, &d);
}

bool SdlRenderBackend::FillFromVeil(const Rect& dst, Color color) {
    // The software renderer blends a fill pixel by pixel in plain C: a half-clear veil over the whole screen costs
    // 2.4 ms a frame at 540x960. Copying a picture of the fill's colour that has no alpha channel, faded by the
    // copy's alpha, takes its vectorised path instead, about a tenth of that, with the same pixels to within one
    // level in 255. Small fills gain nothing; an accelerated renderer fills fast already.
    constexpr int kMinPixels = 64 * 1024;
    constexpr size_t kMaxVeils = 4;
    SDL_Renderer* r = registry_->renderer;
    const SDL_Rect d = ToSdlRect(dst);
    if (!software_ || !r || d.w <= 0 || d.h <= 0 || static_cast<int64_t>(d.w) * d.h < kMinPixels) return false;
    const uint32_t rgb = (uint32_t{ToByte(color.r)} << 16) | (uint32_t{ToByte(color.g)} << 8) | ToByte(color.b);
    Veil* veil = nullptr;
    for (Veil& v : veils_)
        if (v.rgb == rgb && v.w >= d.w && v.h >= d.h) veil = &v;
    if (!veil) {
        // One of the colour, as large as the screen or the fill, whichever is larger; the least used one goes.
        const int w = std::max(d.w, width_), h = std::max(d.h, height_);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return false;
        std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0xff000000u | rgb);
        if (SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4) != 0) {
            SDL_DestroyTexture(t);
            return false;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        for (auto it = veils_.begin(); it != veils_.end();) {
            if (it->rgb == rgb) {  // a smaller one of the colour
                SDL_DestroyTexture(it->texture);
                it = veils_.erase(it);
            } else {
                ++it;
            }
        }
        if (veils_.size() >= kMaxVeils) {
            auto oldest = std::min_element(veils_.begin(), veils_.end(), [](const Veil& a, const Veil& b) { return a.used < b.used; });
            SDL_DestroyTexture(oldest->texture);
            veils_.erase(oldest);
        }
        veils_.push_back({rgb, w, h, t, 0});
        veil = &veils_.back();
    }
    veil->used = ++veilUses_;
    SDL_SetTextureAlphaMod(veil->texture, ToByte(color.a));
    const SDL_Rect s{0, 0, d.w, d.h};
    return SDL_RenderCopy(r, veil->texture, &s, &d) == 0;
}

void SdlRenderBackend::DropVeils() {
    if (registry_->renderer)
        for (Veil& v : veils_) SDL_DestroyTexture(v.texture);
    veils_.clear();
}

void SdlRenderBackend::SetClip(const Rect* clip) {
    SDL_Renderer* r = registry_->renderer;
    if (!r) return;
    bool& empty = CurrentTarget() ? targetEmptyClip_ : screenEmptyClip_;
    empty = false;
    if (!clip) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    SDL_Rect c = ToSdlRect(*clip);
    // SDL would take an empty rectangle as "no clip"; here it means nothing shows.
    if (c.w <= 0 || c.h <= 0) {
        empty = true;
        return;
    }
    SDL_RenderSetClipRect(r, &c);
}

bool SdlRenderBackend::ReadPixels(DecodedImage& out) {
    SDL_Renderer* r = registry_->renderer;
    out = DecodedImage{};
    if (!r) return false;
    SDL_Rect area{0, 0, width_, height_};
    bool explicitArea = false;
    if (Texture* target = CurrentTarget()) {
        area.w = target->width;
        area.h = target->height;
    } else if (windowed_) {
        // The letterboxed screen, in window pixels: the viewport is kept in logical units.
        SDL_Rect vp;
        float sx = 1, sy = 1;
        int ow = 0, oh = 0;
        SDL_RenderGetViewport(r, &vp);
        SDL_RenderGetScale(r, &sx, &sy);
        SDL_GetRendererOutputSize(r, &ow, &oh);
        int x0 = std::clamp(RoundToInt(vp.x * sx), 0, ow), y0 = std::clamp(RoundToInt(vp.y * sy), 0, oh);
        int x1 = std::clamp(RoundToInt((vp.x + vp.w) * sx), 0, ow), y1 = std::clamp(RoundToInt((vp.y + vp.h) * sy), 0, oh);
        area = {x0, y0, x1 - x0, y1 - y0};
        explicitArea = true;
    }
    if (area.w <= 0 || area.h <= 0) return false;
    out.width = area.w;
    out.height = area.h;
    out.rgba.assign(static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 4, 0);
    if (SDL_RenderReadPixels(r, explicitArea ? &area : nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), area.w * 4) != 0) {
        Log::Error("read pixels: " + std::string(SDL_GetError()));
        out = DecodedImage{};
        return false;
    }
    return true;
}

void SdlRenderBackend::Present() {
    SDL_Renderer* r = registry_->renderer;
    if (!r) return;
    DestroyPending();
    SDL_RenderPresent(r);
}
