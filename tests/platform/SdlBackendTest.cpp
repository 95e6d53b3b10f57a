#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../TestImages.h"
#include "../TestWorld.h"
#include "platform/core/Log.h"
#include "platform/core/RenderBackend.h"
#include "platform/scene/RasterCache.h"
#include "platform/scene/Resources.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/ui/Input.h"

namespace fs = std::filesystem;

namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0};
constexpr Rect kWholeScreen{0, 0, 64, 48};

// A 64 x 48 headless screen and nothing above it.
class SdlHeadless : public WorldTest {
protected:
    SdlHeadless() : WorldTest({.engine = false, .store = false, .components = false, .screen = {64, 48}}) {}
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(platform);
        r = &platform->Renderer();
        r->Clear({0, 0, 0, 1});
    }
    DecodedImage Screen() {
        DecodedImage img;
        EXPECT_TRUE(r->ReadPixels(img));
        return img;
    }

    RenderBackend* r = nullptr;
};

// A folder, the log and an engine (the raster cache is its own).
class TempDir : public WorldTest {
protected:
    TempDir() : WorldTest({.store = false, .components = false}) {}
};

}  // namespace

TEST_F(SdlHeadless, DrawsTexturesWhereAskedTopLeftOrigin) {
    auto red = r->CreateTexture(Solid(10, 10, kRed));
    ASSERT_TRUE(red);
    r->Draw(*red, {0, 0, 10, 10}, {5, 7, 10, 10}, 0, {10, 12}, Color::White());
    DecodedImage img = Screen();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 48);
    EXPECT_TRUE(Near(PixelAt(img, 5, 7), kRed));
    EXPECT_TRUE(Near(PixelAt(img, 14, 16), kRed));
    for (auto [x, y] : {std::pair{4, 7}, {15, 7}, {5, 6}, {5, 17}}) EXPECT_TRUE(Near(PixelAt(img, x, y), kBlack)) << x << "," << y;

    // Layout arithmetic leaves hairline fractions: a picture at its own size still lands on the nearest
    // whole pixels, every one of its columns drawn once.
    r->Clear({0, 0, 0, 1});
    r->Draw(*red, {0, 0, 10, 10}, {30.6f, 20.4f, 9.99997f, 10.00002f}, 0, {35, 25}, Color::White());
    DecodedImage snapped = Screen();
    for (auto [x, y] : {std::pair{31, 20}, {40, 29}}) EXPECT_TRUE(Near(PixelAt(snapped, x, y), kRed)) << x << "," << y;
    for (auto [x, y] : {std::pair{30, 20}, {41, 20}, {31, 19}, {31, 30}})
        EXPECT_TRUE(Near(PixelAt(snapped, x, y), kBlack)) << x << "," << y;

    // Red on the left, green on the right, drawn 1:1 so no filtering blurs the halves.
    auto halves = r->CreateTexture(Halves(20, 10, kRed, kGreen));
    struct Case {
        const char* name;
        Rect src;
        float angle;
        Vec2 center;
        bool flipX, flipY;
        std::vector<std::pair<std::array<int, 2>, Rgba>> expect;
    };
    const Case cases[] = {
        {"plain",
         {0, 0, 20, 10},
         0,
         {30, 25},
         false,
         false,
         {{{25, 25}, kRed}, {{35, 25}, kGreen}, {{19, 25}, kBlack}, {{40, 25}, kBlack}}},
        {"flipped x", {0, 0, 20, 10}, 0, {30, 25}, true, false, {{{25, 25}, kGreen}, {{35, 25}, kRed}}},
        {"source rect", {10, 0, 10, 10}, 0, {30, 25}, false, false, {{{25, 25}, kGreen}, {{35, 25}, kGreen}}},
        // Clockwise around the destination's top-left corner (20, 20): the red end points up.
        {"quarter turn", {0, 0, 20, 10}, 90, {20, 20}, false, false, {{{15, 25}, kRed}, {{15, 35}, kGreen}, {{25, 25}, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->Clear({0, 0, 0, 1});
        r->Draw(*halves, c.src, {20, 20, 20, 10}, c.angle, c.center, Color::White(), c.flipX, c.flipY);
        DecodedImage shot = Screen();
        for (auto& [at, want] : c.expect) EXPECT_TRUE(Near(PixelAt(shot, at[0], at[1]), want)) << at[0] << "," << at[1];
    }
}

TEST_F(SdlHeadless, TintAndAlphaBlendOverWhatIsThere) {
    auto white = r->CreateTexture(Solid(4, 4, kWhite));
    struct Case {
        const char* name;
        bool fill;  // FillRect instead of a tinted texture
        Color background, color;
        Rgba expect;
    };
    const Case cases[] = {
        {"tint", false, {0, 0, 0, 1}, {1, 0, 0, 1}, {255, 0, 0, 255}},
        {"half alpha", false, {0, 0, 0, 1}, {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
        {"tinted half over red", false, {1, 0, 0, 1}, {0, 0, 1, 0.5f}, {127, 0, 128, 255}},
        {"out of range clamps", false, {0, 0, 0, 1}, {2, -1, 0.5f, 1}, {255, 0, 128, 255}},
        {"fill blends", true, {1, 0, 0, 1}, {0, 1, 0, 0.25f}, {191, 64, 0, 255}},
        {"transparent fill", true, {0, 0, 1, 1}, {1, 1, 1, 0}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->Clear(c.background);
        if (c.fill) r->FillRect({8, 8, 4, 4}, c.color);
        else r->Draw(*white, {0, 0, 4, 4}, {8, 8, 4, 4}, 0, {10, 10}, c.color);
        EXPECT_TRUE(Near(PixelAt(Screen(), 9, 9), c.expect, 1));
    }
}

// A half-clear fill as large as a veil goes another way on the software renderer than a small one: the same
// colours (to a level), only within the clip, in several colours in turn, on the screen and in a render target.
TEST(SdlHeadlessVeil, ALargeBlendedFillBlendsLikeASmallOne) {
    SdlPlatform platform;
    std::string error;
    PlatformOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 240;
    ASSERT_TRUE(platform.Init(o, error)) << error;
    RenderBackend* r = &platform.Renderer();
    const Rect whole{0, 0, 320, 240}, clip{100, 50, 40, 30};
    struct Case {
        const char* name;
        Color background, veil;
        Rgba expect;
    };
    const Case cases[] = {
        {"green quarter over red", {1, 0, 0, 1}, {0, 1, 0, 0.25f}, {191, 64, 0, 255}},
        {"half over white", {1, 1, 1, 1}, {0.2f, 0.08f, 0.18f, 0.5f}, {153, 138, 151, 255}},
        {"green quarter again", {0, 0, 1, 1}, {0, 1, 0, 0.25f}, {0, 64, 191, 255}},
    };
    auto target = r->CreateRenderTarget(320, 240);
    ASSERT_TRUE(target);
    for (Texture* into : {static_cast<Texture*>(nullptr), target.get()}) {
        r->SetTarget(into);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (into ? " in a texture" : " on the screen"));
            r->Clear(c.background);
            r->FillRect(whole, c.veil);
            DecodedImage img;
            ASSERT_TRUE(r->ReadPixels(img));
            EXPECT_TRUE(Near(PixelAt(img, 5, 5), c.expect, 2));
            EXPECT_TRUE(Near(PixelAt(img, 319, 239), c.expect, 2));
            // Within a clip, only there.
            r->Clear(c.background);
            r->SetClip(&clip);
            r->FillRect(whole, c.veil);
            r->SetClip(nullptr);
            ASSERT_TRUE(r->ReadPixels(img));
            EXPECT_TRUE(Near(PixelAt(img, 100, 50), c.expect, 2));
            EXPECT_TRUE(Near(PixelAt(img, 99, 50), PixelAt(img, 5, 5), 0));
            EXPECT_FALSE(Near(PixelAt(img, 99, 50), c.expect, 2));
        }
    }
    r->SetTarget(nullptr);
    target.reset();
    platform.Shutdown();
}

TEST_F(SdlHeadless, ClipLimitsDrawingAndEmptyClipShowsNothing) {
    Rect clip{10, 10, 5, 5};
    r->SetClip(&clip);
    r->FillRect(kWholeScreen, {1, 1, 1, 1});
    DecodedImage img = Screen();
    EXPECT_TRUE(Near(PixelAt(img, 10, 10), kWhite));
    EXPECT_TRUE(Near(PixelAt(img, 14, 14), kWhite));
    for (auto [x, y] : {std::pair{9, 12}, {15, 12}, {12, 9}, {12, 15}}) EXPECT_TRUE(Near(PixelAt(img, x, y), kBlack)) << x << "," << y;

    Rect empty{30, 30, 0, 5};
    r->SetClip(&empty);
    auto red = r->CreateTexture(Solid(4, 4, kRed));
    r->FillRect(kWholeScreen, {1, 0, 0, 1});
    r->Draw(*red, {0, 0, 4, 4}, {30, 30, 4, 4}, 0, {32, 32}, Color::White());
    img = Screen();
    EXPECT_TRUE(Near(PixelAt(img, 31, 31), kBlack));
    EXPECT_TRUE(Near(PixelAt(img, 12, 12), kWhite));

    r->SetClip(nullptr);
    r->FillRect(kWholeScreen, {0, 0, 1, 1});
    EXPECT_TRUE(Near(PixelAt(Screen(), 0, 0), kBlue));
}

// A picture drawn larger than its size and reaching past the edges (a backdrop under a close camera) shows the
// same pixels as ever, on the screen, within a clip and in a render target; only its visible part is scaled.
TEST_F(SdlHeadless, AScaledPictureReachingPastTheEdgesShowsWhatIsInView) {
    auto halves = r->CreateTexture(Halves(8, 4, kRed, kGreen));
    ASSERT_TRUE(halves);
    // 33 screen pixels a source pixel: red from -100 to 32, green from 32 to 164, blended between the centres of
    // the last red and first green source pixels (15.5 and 48.5) when filtered.
    r->Draw(*halves, {0, 0, 8, 4}, {-100, 0, 264, 48}, 0, {32, 24}, Color::White());
    DecodedImage wide = Screen();
    for (int x : {0, 8, 14}) EXPECT_TRUE(Near(PixelAt(wide, x, 20), kRed, 8)) << x;
    for (int x : {49, 56, 63}) EXPECT_TRUE(Near(PixelAt(wide, x, 20), kGreen, 8)) << x;

    // 16 a source pixel: red from -40 to 24, but the clip lets only x < 10 show.
    r->Clear({0, 0, 0, 1});
    Rect clip{0, 0, 10, 48};
    r->SetClip(&clip);
    r->Draw(*halves, {0, 0, 8, 4}, {-40, -10, 128, 64}, 0, {24, 22}, Color::White());
    r->SetClip(nullptr);
    DecodedImage clipped = Screen();
    EXPECT_TRUE(Near(PixelAt(clipped, 5, 20), kRed, 8));
    for (int x : {12, 30, 63}) EXPECT_TRUE(Near(PixelAt(clipped, x, 20), kBlack)) << x;

    // In a 16 x 16 target: 12 a source pixel, the red half wholly left of it, green over all of it.
    auto target = r->CreateRenderTarget(16, 16);
    ASSERT_TRUE(target);
    r->SetTarget(target.get());
    r->Clear({0, 0, 0, 0});
    r->Draw(*halves, {0, 0, 8, 4}, {-48, -8, 96, 48}, 0, {0, 16}, Color::White());
    DecodedImage inside;
    ASSERT_TRUE(r->ReadPixels(inside));
    r->SetTarget(nullptr);
    for (auto [x, y] : {std::pair{7, 2}, {10, 8}, {15, 15}}) EXPECT_TRUE(Near(PixelAt(inside, x, y), kGreen, 8)) << x << "," << y;
}

TEST_F(SdlHeadless, RenderTargetRoundTrip) {
    auto target = r->CreateRenderTarget(8, 6);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width, 8);
    EXPECT_EQ(target->height, 6);

    // The screen's clip does not follow drawing into a texture, and comes back afterwards.
    Rect screenClip{0, 0, 21, 48};
    r->SetClip(&screenClip);
    r->SetTarget(target.get());
    r->Clear({0, 0, 0, 0});
    r->FillRect({2, 1, 3, 2}, {0, 0, 1, 1});
    DecodedImage inside;
    ASSERT_TRUE(r->ReadPixels(inside));
    ASSERT_EQ(inside.width, 8);
    ASSERT_EQ(inside.height, 6);
    EXPECT_TRUE(Near(PixelAt(inside, 2, 1), kBlue));
    EXPECT_TRUE(Near(PixelAt(inside, 4, 2), kBlue));
    EXPECT_TRUE(Near(PixelAt(inside, 5, 1), kClear));
    EXPECT_TRUE(Near(PixelAt(inside, 0, 0), kClear));

    r->SetTarget(nullptr);
    r->Draw(*target, {0, 0, 8, 6}, {18, 20, 8, 6}, 0, {22, 23}, Color::White());
    DecodedImage screen = Screen();
    EXPECT_TRUE(Near(PixelAt(screen, 20, 21), kBlue));
    EXPECT_TRUE(Near(PixelAt(screen, 18, 20), kBlack));  // transparent over black
    EXPECT_TRUE(Near(PixelAt(screen, 21, 21), kBlack));  // clipped away on the screen

    // A plain texture is refused as a target; drawing stays on the screen.
    auto plain = r->CreateTexture(Solid(2, 2, kRed));
    r->SetTarget(plain.get());
    DecodedImage still;
    ASSERT_TRUE(r->ReadPixels(still));
    EXPECT_EQ(still.width, 64);
}

TEST_F(SdlHeadless, TexturesAreFreedAndMayOutliveTheRenderer) {
    auto& backend = dynamic_cast<SdlRenderBackend&>(platform->Renderer());
    DecodedImage broken = Solid(4, 4, kRed);
    broken.rgba.resize(10);
    EXPECT_EQ(r->CreateTexture(broken), nullptr);
    EXPECT_EQ(r->CreateTexture(DecodedImage{}), nullptr);
    EXPECT_EQ(r->CreateRenderTarget(0, 5), nullptr);

    auto a = r->CreateTexture(Solid(4, 4, kRed));
    auto b = r->CreateTexture(Solid(4, 4, kRed));
    auto target = r->CreateRenderTarget(4, 4);
    EXPECT_EQ(backend.LiveTextureCount(), 3u);
    a.reset();
    EXPECT_EQ(backend.LiveTextureCount(), 2u);
    // Released by a loading thread: freed on the renderer's thread at the next frame.
    std::thread([t = std::move(b)]() mutable { t.reset(); }).join();
    EXPECT_EQ(backend.LiveTextureCount(), 1u);
    r->Present();

    // The target dies while drawn into: drawing goes back to the screen.
    r->SetTarget(target.get());
    target.reset();
    r->FillRect({0, 0, 2, 2}, {1, 0, 0, 1});
    EXPECT_TRUE(Near(PixelAt(Screen(), 0, 0), kRed));

    auto survivor = r->CreateTexture(Solid(4, 4, kRed));
    platform->Shutdown();
    EXPECT_EQ(r->CreateTexture(Solid(4, 4, kRed)), nullptr);
    r->Draw(*survivor, {0, 0, 4, 4}, {0, 0, 4, 4}, 0, {}, Color::White());
    DecodedImage none;
    EXPECT_FALSE(r->ReadPixels(none));
    survivor.reset();

    std::string error;
    PlatformOptions o;
    o.headless = true;
    ASSERT_TRUE(platform->Init(o, error)) << error;
    EXPECT_EQ(platform->Renderer().Width(), 540);
    EXPECT_TRUE(platform->PumpEvents());
}

TEST(SdlHeadlessRepeat, SameDrawingSamePixelsAcrossRuns) {
    auto drawOnce = [] {
        SdlPlatform platform;
        std::string error;
        PlatformOptions o;
        o.headless = true;
        o.width = 90;
        o.height = 160;
        EXPECT_TRUE(platform.Init(o, error)) << error;
        RenderBackend& r = platform.Renderer();
        r.Clear({0.2f, 0.3f, 0.4f, 1});
        auto tex = r.CreateTexture(Halves(16, 8, {255, 0, 0, 200}, {0, 255, 0, 90}));
        r.Draw(*tex, {0, 0, 16, 8}, {10.3f, 20.7f, 37, 13}, 33.0f, {25, 27}, {1, 0.8f, 0.6f, 0.7f}, true, false);
        DecodedImage text;
        std::string textError;
        EXPECT_TRUE(FontRenderer::Render("Привет", 14, false, 0, text, textError)) << textError;
        auto textTex = r.CreateTexture(text);
        r.Draw(*textTex, {0, 0, float(text.width), float(text.height)}, {5, 100, text.width * 1.5f, text.height * 1.5f}, -12, {30, 110},
               {1, 1, 0, 1});
        DecodedImage img;
        EXPECT_TRUE(r.ReadPixels(img));
        return img.rgba;
    };
    std::vector<uint8_t> first = drawOnce();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == drawOnce());
}

// The window path runs on SDL's display-less driver: it has no accelerated renderer, so this also takes
// the software fallback. Events are pushed as the window system would deliver them, in window pixels.
TEST(SdlWindow, PointerEventsArriveInScreenPixelsYUp) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TestWorld world({.store = false, .components = false});
    SdlPlatform platform;
    std::string error;
    PlatformOptions o;
    o.width = 90;
    o.height = 160;
    o.windowWidth = 305;  // the screen is drawn at half size (45 x 80), centred between 130 px bars
    o.windowHeight = 80;
    ASSERT_TRUE(platform.Init(o, error)) << error;
    // SDL maps mouse events through the logical size only for events addressed to the window.
    Uint32 windowId = 0;
    for (Uint32 id = 1; id < 1000 && !windowId; ++id)
        if (SDL_GetWindowFromID(id)) windowId = id;
    ASSERT_NE(windowId, 0u);

    // The letterboxed screen reads back at window resolution, bars excluded.
    platform.Renderer().Clear({0, 1, 0, 1});
    DecodedImage shot;
    ASSERT_TRUE(platform.Renderer().ReadPixels(shot));
    EXPECT_EQ(shot.width, 45);
    EXPECT_EQ(shot.height, 80);
    EXPECT_TRUE(Near(PixelAt(shot, 0, 0), kGreen));
    EXPECT_TRUE(Near(PixelAt(shot, 44, 79), kGreen));

    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto finger = [&](Uint32 type, SDL_FingerID id, float wx, float wy) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = wx / 304.0f;  // normalised to the window, as the device reports it
        e.tfinger.y = wy / 79.0f;
        push(e);
    };
    auto mouse = [&](Uint32 type, int wx, int wy, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = windowId;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = wx;
        e.button.y = wy;
        push(e);
    };
    ASSERT_TRUE(platform.PumpEvents());
    world.RestartEngine();  // input afresh: the window's own start-up events are dropped

    finger(SDL_FINGERDOWN, 123456789, 130 + 20 * 0.5f, 30 * 0.5f);  // screen (20, 30) from the top
    finger(SDL_FINGERDOWN, 42, 130 + 40 * 0.5f, 10 * 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, 130 + 20 / 2, 30 / 2);
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);  // a touch echoed as a click is not a click
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    push(key);
    ASSERT_TRUE(platform.PumpEvents());
    Input::BeginFrame();

    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Within a pixel: SDL normalises touches over width - 1 window and screen pixels.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 20, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 160 - 30, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 40, 1);
    EXPECT_NEAR(Input::GetTouch(1).position.y, 160 - 10, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(20, 130));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // A lifted finger's id is handed to the next one.
    finger(SDL_FINGERUP, 123456789, 130 + 20 * 0.5f, 30 * 0.5f);
    platform.PumpEvents();
    Input::BeginFrame();
    Input::BeginFrame();
    finger(SDL_FINGERDOWN, 99, 20, 70);  // on the left bar: held to the screen's edge
    platform.PumpEvents();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 0, 1e-3);
    EXPECT_NEAR(Input::GetTouch(1).position.y, 160 - 140, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(platform.PumpEvents());
}

// Pictures decoded ahead go on textures before a sprite asks for them; the sprite made later is the same
// picture, with its hit-test mask, as one made straight from the file.
TEST_F(SdlHeadless, PicturesDecodedAheadUploadWithinTheBudgetAndKeepTheirMask) {
    Write("half.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
                      R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)");
    Resources res(dir.string());
    res.SetBackend(r);
    res.PreDecode("half.svg");
    EXPECT_EQ(res.UploadDecodedAhead(0), 0u);  // no time left this frame
    EXPECT_EQ(res.UploadDecodedAhead(1), 1u);
    EXPECT_EQ(res.UploadDecodedAhead(1), 0u);  // already up
    EXPECT_FALSE(res.NeedsDecode("half.svg"));
    std::string error;
    auto sprite = res.LoadSprite("half.svg", {}, error);
    ASSERT_TRUE(sprite && sprite->texture) << error;
    EXPECT_EQ(sprite->rect.w, 20);
    EXPECT_EQ(sprite->rect.h, 10);
    EXPECT_EQ(sprite->AlphaAt(0.25f, 0.5f), 255);
    EXPECT_EQ(sprite->AlphaAt(0.75f, 0.5f), 0);
    r->Draw(*sprite->texture, sprite->rect, {0, 0, 20, 10}, 0, {0, 0}, {1, 1, 1, 1});
    DecodedImage screen = Screen();
    EXPECT_TRUE(Near(PixelAt(screen, 5, 5), kRed, 2));
    EXPECT_TRUE(Near(PixelAt(screen, 15, 5), kBlack, 2));
}

TEST_F(TempDir, SvgRasterisesAtItsOwnSizeTimesScale) {
    const std::string body =
        R"(<rect x="0" y="0" width="10" height="10" fill="#ff0000"/><rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";
    struct Case {
        const char* file;
        std::string root;
        float scale;
        int w, h;
    };
    const Case cases[] = {
        {"plain.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)", 1, 20, 10},
        {"doubled.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)", 2, 40, 20},
        {"odd.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)", 1.55f, 31, 16},
        {"px.SVG", R"(<?xml version="1.0"?><svg stroke-width="3" width='20px' height='10px' viewBox="0 0 20 10">)", 1, 20, 10},
        {"points.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="15pt" height="7.5pt" viewBox="0 0 20 10">)", 1, 20, 10},
        {"viewbox-only.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20,10">)", 2, 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = Write(c.file, c.root + body);
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(ImageCodec::DecodeFile(path, img, error, c.scale)) << error;
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        ASSERT_EQ(img.rgba.size(), size_t(c.w) * c.h * 4);
        EXPECT_TRUE(Near(PixelAt(img, c.w / 4, c.h / 2), kRed, 2));
        EXPECT_TRUE(Near(PixelAt(img, c.w * 3 / 4, c.h / 2), kBlue, 2));
    }
}

// A second start finds its rasters on disk; an edited picture is never served from there, and a damaged
// entry is reported and drawn again.
TEST_F(TempDir, RasterCacheServesOnlyTheSamePictureAndSurvivesDamage) {
    RasterCache::SetFolder((dir / "cache").string());
    auto svg = [](const char* colour) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill=")") + colour +
               R"("/></svg>)";
    };
    std::string path = Write("pic.svg", svg("#ff0000"));
    auto decode = [&](float scale = 1) {
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(ImageCodec::DecodeFile(path, img, error, scale)) << error;
        return img;
    };
    DecodedImage first = decode();
    auto entries = [&] {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir / "cache")) out.push_back(e.path());
        return out;
    };
    ASSERT_EQ(entries().size(), 1u);
    fs::path entry = entries()[0];
    EXPECT_EQ(decode().rgba, first.rgba);
    EXPECT_EQ(decode(2).width, 16);  // another scale is another entry
    EXPECT_EQ(entries().size(), 2u);

    // The same name with other content is drawn afresh.
    Write("pic.svg", svg("#0000ff"));
    EXPECT_TRUE(Near(PixelAt(decode(), 4, 2), kBlue, 2));
    Write("pic.svg", svg("#ff0000"));

    const auto original = Read(entry);
    struct Damage {
        const char* name;
        std::function<std::string(std::string)> apply;
    };
    const Damage damages[] = {
        {"cut short", [](const std::string& b) { return b.substr(0, b.size() - 5); }},
        {"a pixel changed",
         [](std::string b) {
             b[b.size() - 3] ^= 0x40;
             return b;
         }},
        {"no header", [](const std::string&) { return std::string("garbage"); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << d.apply(original);
        log.Clear();
        EXPECT_EQ(decode().rgba, first.rgba);
        const auto warnings = log.Lines(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("is damaged"), std::string::npos) << warnings[0];
        log.Clear();
        EXPECT_EQ(decode().rgba, first.rgba);  // written again
        EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
    }
}

TEST_F(TempDir, PngSavesAndDecodesExactly) {
    DecodedImage img;
    img.width = 3;
    img.height = 2;
    img.rgba = {255, 0,   0,  255, 0, 255, 0, 128, 10,  20,  30,  0,  //
                200, 100, 50, 1,   1, 2,   3, 254, 255, 255, 255, 255};
    std::string path = (dir / "portrait.png").string();
    Write("portrait.png", "an older file that the save replaces");
    std::string error;
    ASSERT_TRUE(ImageCodec::SavePNG(img, path, error)) << error;
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage fromBytes, fromFile;
    ASSERT_TRUE(ImageCodec::DecodeBytes(bytes, fromBytes, error)) << error;
    ASSERT_TRUE(ImageCodec::DecodeFile(path, fromFile, error)) << error;
    for (const DecodedImage* d : {&fromBytes, &fromFile}) {
        EXPECT_EQ(d->width, 3);
        EXPECT_EQ(d->height, 2);
        EXPECT_EQ(d->rgba, img.rgba);
    }
}

// A disk that fills up part way through the save: the save says so, the picture saved before keeps its name and
// bytes, and no temporary is left behind. (Older saves reported success and renamed the cut-off file over it.)
TEST_F(TempDir, APngSaveThatRunsOutOfSpaceKeepsTheOldFile) {
    std::string path = (dir / "portrait").string();
    std::string error;
    ASSERT_TRUE(ImageCodec::SavePNG(Solid(8, 8, kRed), path, error)) << error;
    const std::string good = Read(path);

    DecodedImage noisy;  // no encoder can squeeze random pixels below the limit
    noisy.width = noisy.height = 128;
    noisy.rgba.resize(size_t{128} * 128 * 4);
    uint32_t x = 12345;
    for (auto& b : noisy.rgba) b = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 24);

    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk it fails with ENOSPC
    for (rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(40000)}) {
        SCOPED_TRACE("free bytes " + std::to_string(limit));
        rlimit tight{limit, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
        const bool saved = ImageCodec::SavePNG(noisy, path, error);
        setrlimit(RLIMIT_FSIZE, &old);
        EXPECT_FALSE(saved);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(Read(path), good);
        for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    }
    signal(SIGXFSZ, SIG_DFL);
}

TEST_F(TempDir, BadImagesFailWithTheReason) {
    DecodedImage good = Solid(4, 4, kRed);
    std::string pngPath = (dir / "good.png").string();
    std::string error;
    ASSERT_TRUE(ImageCodec::SavePNG(good, pngPath, error)) << error;
    std::string png = Read(pngPath);

    std::string garbage = Write("garbage.png", "this is not a picture at all, just words");
    std::string truncated = Write("truncated.png", png.substr(0, 40));
    std::string notSvg = Write("words.svg", "no markup here");
    std::string huge = Write("huge.svg", R"(<svg width="100000" height="10"><rect width="5" height="5"/></svg>)");
    std::string fine = Write("fine.svg", R"(<svg width="10" height="10"><rect width="5" height="5"/></svg>)");
    std::string missing = (dir / "missing.png").string();
    DecodedImage badSize = good;
    badSize.rgba.pop_back();

    struct Case {
        const char* name;
        std::string mention;  // a path the error names, if any
        std::function<bool(DecodedImage&, std::string&)> call;
        bool decodes = true;
    };
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    const Case cases[] = {
        {"missing file", missing, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(missing, o, e); }},
        {"garbage file", garbage, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(garbage, o, e); }},
        {"truncated png", truncated, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(truncated, o, e); }},
        {"svg without markup", notSvg, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(notSvg, o, e); }},
        {"svg too large", huge, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(huge, o, e); }},
        {"svg at zero scale", fine, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(fine, o, e, 0); }},
        {"svg at NaN scale", fine, [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeFile(fine, o, e, NAN); }},
        {"no bytes", "", [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeBytes({}, o, e); }},
        {"garbage bytes", "", [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeBytes(bytes("not a png"), o, e); }},
        {"truncated bytes", "", [&](DecodedImage& o, std::string& e) { return ImageCodec::DecodeBytes(bytes(png.substr(0, 60)), o, e); }},
        {"save into missing folder", (dir / "no/such/dir/x.png").string(),
         [&](DecodedImage&, std::string& e) { return ImageCodec::SavePNG(good, (dir / "no/such/dir/x.png").string(), e); }, false},
        {"save inconsistent image", (dir / "bad.png").string(),
         [&](DecodedImage&, std::string& e) { return ImageCodec::SavePNG(badSize, (dir / "bad.png").string(), e); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage out = Solid(1, 1, kRed);  // stale contents must not survive a failure
        std::string e;
        EXPECT_FALSE(c.call(out, e));
        EXPECT_FALSE(e.empty());
        EXPECT_NE(e.find(c.mention), std::string::npos) << e;
        if (c.decodes) {
            EXPECT_TRUE(out.Empty());
        }
    }
    EXPECT_FALSE(fs::exists(dir / "bad.png"));
}

TEST(FontRendererTest, RendersLatinAndCyrillicInWhite) {
    auto render = [](const std::string& text, bool bold = false, int wrap = 0) {
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(FontRenderer::Render(text, 20, bold, wrap, img, error)) << error;
        return img;
    };
    for (const char* text : {"Hello", "Привет"}) {
        SCOPED_TRACE(text);
        DecodedImage img = render(text);
        ASSERT_FALSE(img.Empty());
        int w = 0, h = 0;
        ASSERT_TRUE(FontRenderer::Measure(text, 20, false, w, h));
        EXPECT_EQ(w, img.width);
        EXPECT_EQ(h, img.height);
        int inked = 0;
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            if (img.rgba[i + 3] <= 200) continue;
            ++inked;
            EXPECT_EQ(img.rgba[i], 255);
        }
        EXPECT_GT(inked, 20);
    }
    // Two different letters: a font without Cyrillic would draw the same missing-glyph box twice.
    EXPECT_NE(render("П").rgba, render("Д").rgba);
    // The bold face is another drawing (its letters may keep the regular one's widths).
    EXPECT_NE(render("Hello", true).rgba, render("Hello").rgba);

    DecodedImage wrapped = render("a sentence long enough to need several lines", false, 80);
    EXPECT_LE(wrapped.width, 80);
    EXPECT_GT(wrapped.height, render("a").height * 2);
    DecodedImage twoLines = render("one\nline two");
    int w = 0, h = 0;
    ASSERT_TRUE(FontRenderer::Measure("one\nline two", 20, false, w, h));
    EXPECT_EQ(twoLines.height, h);
    EXPECT_EQ(twoLines.width, w);

    DecodedImage empty = Solid(1, 1, kRed);
    std::string error;
    EXPECT_TRUE(FontRenderer::Render("", 20, false, 0, empty, error));
    EXPECT_TRUE(empty.Empty());
}

// The short line of a two-line text: where its ink starts and ends, per line alignment, whether the break comes
// from a newline or from the wrap width.
TEST(FontRendererTest, ShortLineOfABrokenTextSitsAsAligned) {
    auto inkSpan = [](const DecodedImage& img, int row0, int row1) {
        int first = img.width, last = -1;
        for (int y = row0; y < row1; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3] > 100) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::make_pair(first, last);
    };
    struct Case {
        LineAlign align;
        const char* text;
        int wrap;
    };
    for (Case c : {Case{LineAlign::Left, "ab\na much longer line", 0}, Case{LineAlign::Center, "ab\na much longer line", 0},
                   Case{LineAlign::Right, "ab\na much longer line", 0}, Case{LineAlign::Center, "a much longer line ab", 170}}) {
        SCOPED_TRACE(std::string(c.text) + " align " + std::to_string(static_cast<int>(c.align)));
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(FontRenderer::Render(c.text, 20, false, c.wrap, img, error, c.align)) << error;
        ASSERT_GT(img.height, 30);
        bool shortFirst = c.wrap == 0;
        int half = img.height / 2;
        auto [first, last] = shortFirst ? inkSpan(img, 0, half) : inkSpan(img, half, img.height);
        ASSERT_GE(last, first);
        int leftGap = first, rightGap = img.width - 1 - last;
        switch (c.align) {
        case LineAlign::Left:
            EXPECT_LT(leftGap, 4);
            EXPECT_GT(rightGap, 60);
            break;
        case LineAlign::Center:
            EXPECT_NEAR(leftGap, rightGap, 4);
            EXPECT_GT(leftGap, 30);
            break;
        case LineAlign::Right:
            EXPECT_LT(rightGap, 4);
            EXPECT_GT(leftGap, 60);
            break;
        }
    }
}

TEST(FontRendererTest, RendersOnSeveralThreadsAtOnce) {
    DecodedImage reference;
    std::string error;
    ASSERT_TRUE(FontRenderer::Render("Привет, мир", 18, true, 0, reference, error)) << error;
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                DecodedImage img;
                std::string e;
                // Other sizes open fonts while the reference size is in use.
                if (!FontRenderer::Render("Привет, мир", 18, true, 0, img, e) || img.rgba != reference.rgba) ++mismatches;
                if (!FontRenderer::Render("x", 10 + t * 7 + i, false, 0, img, e)) ++mismatches;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

TEST(SdlPlatformTest, OpensOnlyWebAddresses) {
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "-e http://x", "http://a b", "http://a\nb", "https://", "ftp://example.com"})
        EXPECT_FALSE(SdlPlatform::OpenURL(url)) << url;
}
