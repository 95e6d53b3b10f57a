// Couple portraits on the pinned headless renderer: taking them with the portrait camera, writing them as
// "DollImage_<id>" in the data folder, and showing them (or the default picture) on a podium element.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../TestImages.h"
#include "../TestWorld.h"
#include "app/Registration.h"
#include "appearance/CashImageDoll.h"
#include "appearance/DollImgLoading.h"
#include "appearance/PortraitFiles.h"
#include "core/GameDressUp.h"
#include "core/PathSetting.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bindings.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "podium/DataAchives.h"
#include "saves/PrefKeys.h"
#include "saves/Prefs.h"

namespace {

namespace fs = std::filesystem;
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
// A picture taken through the camera is filtered: its colours come out this close.
constexpr int kTaken = 8;

// The pinned headless renderer: 90 x 160 pixels.
class PortraitTest : public WorldTest {
protected:
    PortraitTest() : WorldTest({.ui = false, .assets = "data", .screen = {90, 160}}) {}

    size_t LiveTextures() { return static_cast<SdlRenderBackend&>(platform->Renderer()).LiveTextureCount(); }

    // A 1 x 1 unit square of one colour standing at the world origin.
    SpriteRenderer* Square(Rgba c) {
        SceneObject* o = engine->CreateObject("Square");
        auto* r = o->AddComponent<SpriteRenderer>();
        SpriteOptions opt;
        r->sprite = engine->GetResources().SpriteFromImage(Solid(100, 100, c), opt, "square");
        return r;
    }
    // The portrait camera of the dress-up scene: off for the screen, drawing only into its own target.
    CashImageDoll* PortraitCamera(float orthographicSize = 1) {
        SceneObject* o = engine->CreateObject("PortraitCamera");
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = orthographicSize;
        cam->backgroundColor = {1, 1, 1, 1};
        cam->SetEnabled(false);
        return o->AddComponent<CashImageDoll>();
    }
    static DecodedImage ReadPng(const std::string& path) {
        DecodedImage img;
        std::string error;
        EXPECT_TRUE(DollImgLoading::ReadPortrait(path, img, error)) << error;
        return img;
    }
    void WritePng(const std::string& path, Rgba c, int w = 40, int h = 50) {
        std::string error;
        ASSERT_TRUE(ImageCodec::SavePNG(Solid(w, h, c), path, error)) << error;
    }
    void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // A portrait is written on a worker and handed over some frames after it was taken: this many frames are
    // far more than that.
    static constexpr int kWriteFrames = 60;
    // Runs frames until `writes` more portraits are reported written, at most kWriteFrames; false if they are not.
    bool FramesUntilWritten(int writes = 1) {
        const int before = log.Count(LogLevel::Info, "portrait written");
        for (int i = 0; i < kWriteFrames; ++i) {
            if (log.Count(LogLevel::Info, "portrait written") >= before + writes) return true;
            Frames(1);
        }
        return log.Count(LogLevel::Info, "portrait written") >= before + writes;
    }
};

TEST_F(PortraitTest, CaptureWritesWhatThePortraitCameraSeesAndKeepsOnlyTheLastPicture) {
    CashImageDoll* maker = PortraitCamera();
    SpriteRenderer* square = Square(kRed);
    const std::string path = DollImgLoading::CreateCoupleImagePath(3);
    EXPECT_EQ(fs::path(path), dir / "user" / "DollImage_3");

    // A full path as the file name is used as it is.
    CashImageDoll::saveFileName() = path;
    maker->Cash(true);
    ASSERT_TRUE(FramesUntilWritten());
    ASSERT_TRUE(fs::exists(path));
    DecodedImage first = ReadPng(path);
    ASSERT_EQ(first.width, 512);  // the settings' portrait size (the default)
    ASSERT_EQ(first.height, 625);
    EXPECT_TRUE(Near(PixelAt(first, 256, 312), kRed, kTaken));
    EXPECT_TRUE(Near(PixelAt(first, 5, 5), kWhite, kTaken));  // the camera's background, not the screen's
    ASSERT_TRUE(CashImageDoll::cashed());
    EXPECT_EQ(CashImageDoll::cashed()->width, 512);

    // The second picture replaces the first: in the file, and in memory without holding both. Taken at once after
    // another one, before that one's file is written, it is still the one left on the disk.
    std::weak_ptr<Texture> firstTexture = CashImageDoll::cashed();
    square->sprite = engine->GetResources().SpriteFromImage(Solid(100, 100, kBlue), {}, "blue");
    const size_t withBlue = LiveTextures();
    maker->Cash(true);
    EXPECT_TRUE(Near(PixelAt(CashImageDoll::CashedPixels(), 256, 312), kBlue, kTaken));  // shown at once from memory
    square->sprite = engine->GetResources().SpriteFromImage(Solid(100, 100, kRed), {}, "red");
    maker->Cash(true);
    square->sprite = engine->GetResources().SpriteFromImage(Solid(100, 100, kBlue), {}, "blue");
    maker->Cash(true);
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_EQ(LiveTextures(), withBlue);
    ASSERT_TRUE(FramesUntilWritten(3));
    EXPECT_TRUE(Near(PixelAt(ReadPng(path), 256, 312), kBlue, kTaken));
    // The thumbnail beside it is the same picture, smaller.
    const DecodedImage thumb = ReadPng(PortraitFiles::ThumbnailPath(path));
    EXPECT_EQ(thumb.width, 200);
    EXPECT_EQ(thumb.height, 244);
    EXPECT_TRUE(Near(PixelAt(thumb, 100, 122), kBlue, kTaken));
    EXPECT_TRUE(PortraitFiles::ThumbnailInStep(path));

    // Without a file name the picture stays in memory only.
    fs::remove(path);
    CashImageDoll::saveFileName().clear();
    maker->Cash(true);
    Frames(kWriteFrames);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Near(PixelAt(CashImageDoll::CashedPixels(), 256, 312), kBlue, kTaken));

    // The portrait camera never draws on the screen, and a frame on the screen leaves the portrait alone.
    EXPECT_NE(Camera::Main(), maker->GetComponent<Camera>());
    engine->Render();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(PortraitTest, AShowingInstancePutsTheKeptPortraitOnItsImagesUntilItGoes) {
    Square(kRed);
    CashImageDoll* maker = PortraitCamera();
    maker->Cash(false);

    SceneObject* canvasImage = engine->CreateObject("Preview", nullptr, true);
    auto* img = canvasImage->AddComponent<Image>();
    SceneObject* shower = engine->CreateObject("Shower");
    shower->SetActive(false);
    auto* show = shower->AddComponent<CashImageDoll>();
    show->mode = CashImageDoll::Mode::uncash;
    show->images = {img};
    shower->SetActive(true);
    EXPECT_FALSE(img->sprite);  // on its first frame, not before
    engine->RunFrame(1.0f / 60);
    ASSERT_TRUE(img->sprite);
    EXPECT_EQ(img->sprite->texture, CashImageDoll::cashed());
    EXPECT_EQ(img->sprite->rect.w, 512);
    EXPECT_EQ(img->sprite->pivot, (Vec2{0.5f, 0.5f}));
    engine->Destroy(shower);
    engine->RunFrame(1.0f / 60);
    EXPECT_FALSE(img->sprite);
}

// What the couple selection does when a new couple's city is confirmed: the dressing game starts, one frame
// later the portrait of the dressed couple is taken, and it is written soon after.
TEST_F(PortraitTest, ANewCouplesPortraitIsTakenOneFrameAfterItStarts) {
    std::ofstream(dir / "data" / "red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ff0000"/></svg>)";
    fs::create_directories(dir / "data" / "templates" / "dolls");
    std::ofstream(dir / "data" / "templates" / "dolls" / "Girl.json")
        << R"({"name":"Girl","components":[{"type":"AudioSource"},{"type":"DollVoice"},{"type":"Doll"}],
      "children":[{"name":"Body","components":[{"type":"SpriteRenderer","sprite":"red.svg"}],"children":[{"name":"Head"}]}]})";
    const std::string scene = (dir / "data" / "GameDressUp.json").string();
    std::ofstream(scene) << R"({"objects":[
      {"name":"Main Camera","tag":"MainCamera","transform":{"position":[0,0,-10]},"components":[
        {"type":"Camera","orthographicSize":5},{"type":"TouchScreen"},
        {"type":"GameDressUp","panelDollSelection":"Selection","popupScreenshot":"Selection","popupUnequipQ":"Selection",
         "is_active_doll":[null],"cashImageDoll":"PortraitCamera"}]},
      {"name":"PortraitCamera","transform":{"position":[0,0,-10]},"components":[
        {"type":"Camera","orthographicSize":1,"backgroundColor":[1,1,1,1],"enabled":false},{"type":"CashImageDoll","mode":"cash"}]},
      {"name":"Selection"}]})";
    ASSERT_TRUE(engine->LoadFirstScene(scene)) << engine->FatalMessage();
    auto* game = engine->Find("Main Camera")->GetComponent<GameDressUp>();
    Preferences::DeleteKey(PrefKeys::new_couple_pressed);  // a new couple: default 1
    game->current_couple_id = 4;
    const std::string path = DollImgLoading::CreateCoupleImagePath(4);

    MethodArg arg;
    arg.object = engine->GetTemplates().Get("dolls/Girl");
    std::string error;
    ASSERT_TRUE(InvokeMethod(engine->Find("Main Camera"), "GameDressUp", "StartGameWithDoll", arg, error)) << error;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(CashImageDoll::CashedPixels().Empty());
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(CashImageDoll::CashedPixels(), 256, 312), kRed, kTaken)) << "taken on the first frame";
    ASSERT_TRUE(FramesUntilWritten());
    ASSERT_TRUE(fs::exists(path));
    EXPECT_TRUE(Near(PixelAt(ReadPng(path), 256, 312), kRed, kTaken));
    EXPECT_EQ(Prefs::new_couple_pressed(), 0);
    // Taken once only.
    fs::remove(path);
    Frames(kWriteFrames);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(PortraitTest, AnElementShowsItsCouplesPortraitOrTheDefaultPicture) {
    // A podium element as the couple list makes it: inactive until its couple is set.
    SceneObject* element = engine->CreateObject("Podium0", nullptr, true);
    element->SetActive(false);
    auto* data = element->AddComponent<DataAchives>();
    data->couple_id = 7;
    auto* loading = element->AddComponent<DollImgLoading>();
    SceneObject* prg = engine->CreateObject("Portrait", element, true);
    SceneObject* def = engine->CreateObject("Default", element, true);
    loading->imagePrg = prg->AddComponent<Image>();
    loading->imageDef = def->AddComponent<Image>();
    const std::string path = DollImgLoading::CreateCoupleImagePath(7);

    std::string png;
    {
        WritePng(path, kRed);
        std::ifstream in(path, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string bigHeader = png.substr(0, 24);
    bigHeader[16] = bigHeader[20] = '\x7f';  // 2 billion pixels a side
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::string bytes;
        bool portrait;
        const char* error;
    };
    const Case cases[] = {
        {"no portrait yet", nullptr, "", false, nullptr},
        {"a portrait", "png", png, true, nullptr},
        {"damaged", "png", png.substr(0, 60), false, "damaged picture"},
        {"not a picture", "text", "hello", false, "not a PNG"},
        {"an absurd size", "png", bigHeader + png.substr(24), false, "is not a portrait"},
        {"a folder in its place", "dir", "", false, "DollImage_7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        fs::remove_all(path);
        if (c.file && std::string(c.file) == "dir") fs::create_directories(path);
        else if (c.file) WriteBytes(path, c.bytes);
        element->SetActive(true);
        EXPECT_FALSE(prg->ActiveSelf());  // the default picture stands in while the file is read
        Frames(2);
        EXPECT_EQ(prg->ActiveSelf(), c.portrait);
        EXPECT_EQ(def->ActiveSelf(), !c.portrait);
        if (c.portrait) {
            const Image* img = loading->imagePrg.Get();
            ASSERT_TRUE(img->sprite && img->sprite->texture);
            EXPECT_EQ(img->sprite->path, "Screen");
            EXPECT_EQ(img->sprite->rect.w, 40);  // the picture's own size
            EXPECT_EQ(img->sprite->rect.h, 50);
            EXPECT_EQ(img->sprite->pixelsPerUnit, 100);
        }
        if (c.error) {
            const auto errors = log.Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        } else {
            EXPECT_EQ(log.Errors(), std::vector<std::string>{});
        }
        element->SetActive(false);
        EXPECT_FALSE(loading->imagePrg->sprite);
    }

    // Each activation reads the file again, and each deactivation gives the texture back.
    fs::remove_all(path);
    WritePng(path, kRed);
    const size_t before = LiveTextures();
    element->SetActive(true);
    Frames(2);
    std::weak_ptr<Texture> red = loading->imagePrg->sprite->texture;
    EXPECT_EQ(LiveTextures(), before + 1);
    WritePng(path, kBlue, 20, 20);
    element->SetActive(false);
    EXPECT_TRUE(red.expired());
    EXPECT_EQ(LiveTextures(), before);
    element->SetActive(true);
    Frames(2);
    EXPECT_EQ(loading->imagePrg->sprite->rect.w, 20);
}

TEST(PathSettingTest, ProjectPathsBecomeResourcePaths) {
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Resources/ItemSprites/Hat3.png", "ItemSprites/Hat3"},
        {"Assets/Resources/Icons/a.jpg", "Icons/a"},
        {"Assets/Resources/Backs/sea.png", "Backs/sea"},
        {"Game/Assets/Resources/Assets/Resources/x.png", "Assets/Resources/x"},  // only the first folder goes
        {"Assets/Resources/a.png.jpg", "a"},
        {"Other/pic.png", "Other/pic"},
    };
    for (auto [in, want] : cases) {
        std::string path = in;
        PathSetting::MakeImageResourcePath(path);
        EXPECT_EQ(path, want) << in;
    }
}

}  // namespace
