#pragma once
// RenderBackend over an SDL_Renderer: the window's accelerated renderer or the headless software
// renderer. Textures may outlive the renderer (a sprite cache torn down after the platform) and may be
// released on a loading thread; both are handled by a registry that the textures share with the backend.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

class SdlRenderBackend : public RenderBackend {
public:
    SdlRenderBackend();
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Takes over drawing through `renderer` (not owned) for a game screen of width x height.
    // `windowed` paints the letterbox bars black on Clear.
    void Attach(SDL_Renderer* renderer, int width, int height, bool windowed);
    // Forgets the renderer before the platform destroys it; live textures become inert.
    void Detach();
    // The game screen changed size (a resized window); textures stay.
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    bool Attached() const;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    std::shared_ptr<Texture> CreateTexture(const DecodedImage& image) override;
    std::shared_ptr<Texture> CreateRenderTarget(int width, int height) override;
    void SetTarget(Texture* target) override;

    void Clear(Color color) override;
    void Draw(Texture& texture, const Rect& src, const Rect& dst, float angleDeg, Vec2 center, Color tint, bool flipX = false,
              bool flipY = false) override;
    void FillRect(const Rect& dst, Color color) override;
    void SetClip(const Rect* clip) override;
    bool ReadPixels(DecodedImage& out) override;
    void Present() override;

    // Textures alive on this renderer, for leak checks in tests.
    size_t LiveTextureCount() const;
    // The SDL objects underneath, for benchmarks that compare the engine with bare SDL calls.
    SDL_Renderer* NativeRenderer() const;
    static SDL_Texture* NativeTexture(const Texture& texture);

    struct Registry;

private:
    std::shared_ptr<Texture> Wrap(SDL_Texture* texture, int width, int height, bool target);
    void DestroyPending();

    Texture* CurrentTarget() const;
    bool ClipIsEmpty() const;
    Rect VisibleArea() const;  // where a draw can land: the target or the screen, within the clip

    // A blended fill drawn as a copy of a picture of its colour; false when nothing was drawn that way.
    bool FillFromVeil(const Rect& dst, Color color);
    void DropVeils();

    std::shared_ptr<Registry> registry_;
    bool software_ = false;
    // Pictures of one colour each, with no alpha channel, that large blended fills are copied from.
    struct Veil {
        uint32_t rgb = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t used = 0;
    };
    std::vector<Veil> veils_;
    uint64_t veilUses_ = 0;
    int width_ = 0, height_ = 0;
    bool windowed_ = false;
    // An empty clip shows nothing; SDL has no such state, so it is kept here, per target like SDL's clip.
    bool screenEmptyClip_ = false, targetEmptyClip_ = false;
};
