// The photo button, the result popup, the capture-and-export package and the portrait preview, on a headless
// renderer with a small scene: a world camera and a canvas that must stay out of the picture.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../appearance/DressUpFixture.h"
#include "app/Registration.h"
#include "appearance/CashImageDoll.h"
#include "platform/core/Application.h"
#include "platform/core/Permissions.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/ScreenshotExporter.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "screenshots/ScreenPopupLocalize.h"
#include "screenshots/ScreenshotButton.h"
#include "screenshots/screenlook.h"

namespace fs = std::filesystem;

namespace {

// Follows a photo from the tap on the button to the file on disk and the text in the popup. The
// button deals with the permission, the exporter works over several frames and then announces
// success or failure, and the popup turns that into a message; tests therefore run some frames
// before they look. Other tests call ScreenCapture directly for names, temporaries and scaling,
// and the last one follows the portrait preview. In the scene the camera's background is blue and
// the canvas has a red bar, which tells world and UI apart in a picture.
const char* kScene = R"({"objects": [
 {"name": "Main Camera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": [0, 0, 1, 1]}]},
 {"name": "Ctl", "components": [{"type": "ScreenshotExporter", "hideForShot": ["Canvas"], "resolutionMultiplier": 2},
                                 {"type": "ScreenPopupLocalize", "popupScreenshot": "Canvas/Popup"}]},
 {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "referenceResolution": [360, 640]}], "children": [
  {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pos": [0, -40], "size": [0, 80]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
  {"name": "BtnPhoto", "rect": {"size": [60, 60]}, "components": [{"type": "Image"}, {"type": "Button"}, {"type": "ScreenshotButton"}]},
  {"name": "Popup", "active": false, "rect": {"size": [200, 100]}, "children": [
   {"name": "Message", "rect": {}, "components": [{"type": "Text", "text": ""}]},
   {"name": "Close", "rect": {}, "components": [{"type": "Text", "text": "OK"}]}]}]}
]})";

// On a 90 x 160 headless screen.
class ScreenshotTest : public DressUpFixture {
protected:
    ScreenshotTest() : DressUpFixture({.ui = false, .screen = {90, 160}}) {}
    void SetUp() override {
        DressUpFixture::SetUp();
        Localization::LoadTableFromText("en", R"({"ScreenSaved": "Saved in ", "ScreenFailed": "Not saved"})");
        // The folder is named but not made here; saving a picture has to create it.
        pictures = dir / "pictures";
        Application::SetPicturesPath(pictures.string());
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the scene is loaded from it.
        std::ofstream(dir / "Shot.json") << kScene;
        // A fatal failure in SetUp keeps the test body from running, so the lookups below don't
        // meet a missing scene.
        ASSERT_TRUE(engine->LoadFirstScene((dir / "Shot.json").string())) << engine->FatalMessage();
        Frames(1);
    }
    SceneObject* Obj(const std::string& path) { return engine->FindPath(path); }
    ScreenshotExporter* Exporter() { return Obj("Ctl")->GetComponent<ScreenshotExporter>(); }
    ScreenPopupLocalize* Popup() { return Obj("Ctl")->GetComponent<ScreenPopupLocalize>(); }
    std::string PopupText() { return Obj("Canvas/Popup/Message")->GetComponent<Text>()->text; }
    void TapPhoto() { Obj("Canvas/BtnPhoto")->GetComponent<Button>()->Click(); }
    // Lists the album in a fixed order, since a directory iterator promises none. With the error
    // code a missing folder gives an empty list instead of an exception. Hidden files are listed
    // as well, so a forgotten temporary shows up in the counts.
    std::vector<fs::path> Pictures() {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(pictures, ec)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path pictures;
};

TEST_F(ScreenshotTest, WithoutThePermissionTheFirstTapAsksAndCapturesNothing) {
    Permissions::SetAnswer(ScreenshotButton::kPermission, false);
    TapPhoto();
    Frames(40);
    EXPECT_FALSE(Exporter()->IsExporting());
    EXPECT_TRUE(Pictures().empty());
    EXPECT_FALSE(Obj("Canvas/Popup")->ActiveSelf()) << "a refused permission shows no popup";
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Permission android.permission.WRITE_EXTERNAL_STORAGE denied"), 1);

    Permissions::SetAnswer(ScreenshotButton::kPermission, true);
    // The earlier refusal must not stick: once the answer has changed, one more tap is enough for
    // a saved picture.
    TapPhoto();
    Frames(40);
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(PopupText(), "Saved in 'Atelier Duo'");
}

TEST_F(ScreenshotTest, APhotoIsTheWorldAloneEnlargedUnderANewNameEachTime) {
    TapPhoto();
    Frames(30);
    TapPhoto();
    Frames(30);
    std::vector<fs::path> files = Pictures();
    ASSERT_EQ(files.size(), 2u) << "the second photo of the same second gets a name of its own";
    for (auto& f : files) {
        DecodedImage img;
        std::string error;
        ASSERT_TRUE(ImageCodec::DecodeFile(f.string(), img, error)) << error;
        // The 90 x 160 screen times the scene's resolutionMultiplier of 2.
        EXPECT_EQ(img.width, 180);
        EXPECT_EQ(img.height, 320);
        // The red bar at the top is UI: not in the picture, the camera's blue is.
        const uint8_t* px = &img.rgba[size_t{10 * 180 + 90} * 4];
        // The pixel lies in row 10 at the middle of the width. The bar is 80 of 640 canvas units
        // high, which is 40 of the picture's 320 rows, so this spot would be red if the canvas had
        // been drawn.
        EXPECT_LT(px[0], 30);
        EXPECT_GT(px[2], 220);
    }
    EXPECT_EQ(log.Count(LogLevel::Info, "(180x320)"), 2);
}

TEST_F(ScreenshotTest, TheResultPopupIsShownOncePerExportHoweverOftenItWasReactivated) {
    // Each round switches the popup's component off and on again. If it subscribed without
    // unsubscribing, the counts would grow and one export would show the popup several times.
    for (int i = 0; i < 3; ++i) {
        Obj("Ctl")->SetActive(false);
        Obj("Ctl")->SetActive(true);
    }
    EXPECT_EQ(ScreenshotExporter::ExportSucceeded().Count(), 1u);
    EXPECT_EQ(ScreenshotExporter::ExportFailed().Count(), 1u);
    TapPhoto();
    Frames(30);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Screenshot popup: Saved in 'Atelier Duo'"), 1);

    Obj("Ctl")->SetActive(false);
    EXPECT_EQ(ScreenshotExporter::ExportSucceeded().Count(), 0u) << "a hidden popup listens to nothing";
    Obj("Ctl")->SetActive(true);
    Popup()->CloseScreenshotStatusPopup();
    EXPECT_FALSE(Obj("Canvas/Popup")->ActiveSelf());
}

TEST_F(ScreenshotTest, AFolderThatCantBeMadeShowsTheFailureAndLeavesNoFile) {
    // A regular file stands where the parent folder should be, so creating the folder below it
    // fails whatever rights the test runs with.
    std::ofstream(dir / "blocker") << "not a folder";
    Application::SetPicturesPath((dir / "blocker" / "Atelier Duo").string());
    TapPhoto();
    Frames(30);
    EXPECT_TRUE(Obj("Canvas/Popup")->ActiveSelf());
    EXPECT_EQ(PopupText(), "Not saved");
    // msgLoc holds the table key, while the Text component holds the translated message.
    EXPECT_EQ(Popup()->msgLoc, "ScreenFailed");
    EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));
    EXPECT_GE(log.Count(LogLevel::Error, "Screenshot export failed"), 1);
}

TEST_F(ScreenshotTest, WritingANewPictureNeverReplacesOneAndLeavesNothingHalfWritten) {
    DecodedImage img{2, 2, std::vector<uint8_t>(16, 200)};
    std::string a, b, error;
    ASSERT_TRUE(ScreenCapture::WriteNewPNG(img, pictures.string(), "Shot", a, error)) << error;
    ASSERT_TRUE(ScreenCapture::WriteNewPNG(img, pictures.string(), "Shot", b, error)) << error;
    EXPECT_EQ(fs::path(a).filename(), "Shot.png");
    // The number goes before the extension, and the first picture keeps its name.
    EXPECT_EQ(fs::path(b).filename(), "Shot (2).png");
    EXPECT_EQ(Pictures().size(), 2u) << "no temporary file is left";

    DecodedImage broken{4, 4, std::vector<uint8_t>(3)};  // fewer pixels than its size says
    // A 4 x 4 picture needs 64 bytes and this one has 3, so the write must be refused without
    // leaving a file.
    EXPECT_FALSE(ScreenCapture::WriteNewPNG(broken, pictures.string(), "Broken", a, error));
    EXPECT_EQ(Pictures().size(), 2u);
}

// A photo is put together in the game's work folder and linked into the album whole; with the work folder on
// another file system (no link across) it is written again in the album under a hidden name of its own. Either
// way the album ends with the picture alone and the work folder empty; a stale temporary of the game's naming is
// removed at start, one that a running write holds is kept, and the player's own files are never touched.
TEST_F(ScreenshotTest, PhotoTemporariesStayOutOfTheAlbumAndOnlyTheGamesOwnAreCleared) {
    DecodedImage img{2, 2, std::vector<uint8_t>(16, 200)};
    // /dev/shm is usually a file system of its own in memory. The process id keeps test runs at
    // the same time apart.
    const fs::path shm = fs::path("/dev/shm") / ("atelier-work-" + std::to_string(::getpid()));
    struct stat here {
    }, there{};
    // Differing device numbers mean that a hard link between the two folders can't work.
    // create_directories returns true when it has made the folder, so one that already exists also
    // counts as not usable here.
    const bool otherFs =
        ::stat(dir.c_str(), &here) == 0 && fs::create_directories(shm) && ::stat(shm.c_str(), &there) == 0 && here.st_dev != there.st_dev;
    // Without a second file system the ordinary work folder is simply tried twice.
    for (const fs::path& work : {dir / "work", otherFs ? shm : dir / "work"}) {
        SCOPED_TRACE(work.string());
        ScreenCapture::SetWorkFolder(work.string());
        std::string path, error;
        ASSERT_TRUE(ScreenCapture::WriteNewPNG(img, pictures.string(), "Shot", path, error)) << error;
        EXPECT_TRUE(fs::is_empty(work));
        fs::remove(path);
        EXPECT_TRUE(Pictures().empty());
    }
    ScreenCapture::SetWorkFolder((dir / "work").string());
    const std::string stale = ".Atelier Duo 2026-12-30 10-00-00-42.part.png.Ab12Cd.tmp";
    // Three files that must survive: a plain hidden file, one with the ending of a temporary but
    // another name in front, and a finished photo.
    for (const char* name : {".notes", ".Holiday-1.part.png.Ab12Cd.tmp", "Atelier Duo 2026-12-30 10-00-00.png"})
        std::ofstream(pictures / name) << "the player's";
    std::ofstream(pictures / stale) << "half";
    std::ofstream(dir / "work" / "photo-Zz99Yy.tmp") << "half";
    const std::string held = (pictures / ".Atelier Duo 2026-12-30 10-00-01-43.part.png.Xx11Ww.tmp").string();
    std::ofstream(held) << "being written";
    // The lock belongs to this open file, so the descriptor has to stay open until the cleanup has
    // run; closing it earlier would make the file look abandoned.
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ScreenCapture::RemoveStaleTemporaries(pictures.string());
    ::close(fd);
    EXPECT_FALSE(fs::exists(pictures / stale));
    EXPECT_TRUE(fs::is_empty(dir / "work"));
    EXPECT_TRUE(fs::exists(held)) << "a write in progress keeps its temporary";
    // The three files of the player and the locked temporary.
    EXPECT_EQ(Pictures().size(), 4u);
    // The work folder is set through a static call and would otherwise still point into this
    // test's directory when later tests run.
    ScreenCapture::SetWorkFolder("");
    fs::remove_all(shm);
}

TEST_F(ScreenshotTest, EnlargingKeepsFlatAreasAndBlendsOnlyAtEdges) {
    DecodedImage img{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    DecodedImage big = ScreenCapture::Scale(img, 4);
    ASSERT_EQ(big.width, 8);
    ASSERT_EQ(big.height, 4);
    EXPECT_EQ(big.rgba[0], 255);  // far left: red
    EXPECT_EQ(big.rgba[7 * 4 + 2], 255);  // far right: blue
    // Each source pixel covers four columns, 0 to 3 and 4 to 7. Columns 3 and 4 touch the edge and
    // may mix, but each must keep a good part of its own colour.
    EXPECT_GT(big.rgba[3 * 4 + 0], 100);  // the middle blends
    EXPECT_GT(big.rgba[4 * 4 + 2], 100);
}

TEST_F(ScreenshotTest, ThePreviewFollowsTheLatestPortraitWithOneSpriteAtATime) {
    SceneObject* o = Make("Preview", Obj("Canvas"), true, true);
    auto* image = o->AddComponent<Image>();
    auto* look = o->AddComponent<screenlook>();
    look->sr = image;
    DecodedImage pixels{4, 4, std::vector<uint8_t>(64, 90)};
    CashImageDoll::cashed() = platform->Renderer().CreateTexture(pixels);
    Frames(3);
    ASSERT_TRUE(image->sprite);
    // A weak pointer watches the sprite without keeping it alive; a shared one would make the
    // check for its release fail.
    std::weak_ptr<Sprite> first = image->sprite;
    EXPECT_EQ(image->sprite->rect.w, 4) << "cut at the picture's edge";
    Frames(3);
    EXPECT_EQ(image->sprite, first.lock()) << "the same portrait keeps its sprite";
    // The pixels are the same but the texture is new, and that alone must give the preview a new
    // sprite.
    CashImageDoll::cashed() = platform->Renderer().CreateTexture(pixels);
    Frames(1);
    // Once the old sprite is gone, lock() gives null, so this also fails if the preview is left
    // with no sprite at all.
    EXPECT_NE(image->sprite, first.lock());
    EXPECT_TRUE(first.expired()) << "the sprite of the earlier portrait is gone";
}

}  // namespace
