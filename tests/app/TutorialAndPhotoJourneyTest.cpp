// Whole journeys through the real game binary and its real scenes: the tutorial across restarts of the game,
// and photos of the couple exported to the pictures folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ShippedData.h"
#include "../TestWorld.h"
#include "platform/core/RenderBackend.h"
#include "platform/render/ScreenCapture.h"

namespace fs = std::filesystem;

namespace {

// From the preloader to the first dressing game, tapping only what the tutorial shows.
const char* kTutorialToDressing = R"(wait-until 12 active //TutorGirl
tap //TutorGirl
frames 2
tap //TutorBtnYes
frames 2
tap //TutorBtnGo
frames 2
tap //TutorBtnCity
frames 2
tap //TutorBtnOkCity
frames 3
)";

// A start of a game whose tutorial is done: no skip button, no step object, no hand anywhere.
const char* kNoTutorialOnStart = R"(wait-until 10 scene GameDressUp
expect-pref Tutor_Complete int 1
frames 3
expect-inactive Canvas/PanelDollSelection/BtnSkipTutor
expect-inactive Canvas/TopBar/BtnSkipTutor
expect-inactive Canvas/PanelDollSelection/TutorSteps
expect-inactive Canvas/TutorDressing
expect-inactive Canvas/PanelDollSelection/GirlsList/TutorSwipeGirls
)";

// Skips the tutorial and starts dressing a new couple in Rome with the real buttons.
const char* kSkipToDressing = R"(wait-until 10 active Canvas/PanelDollSelection/BtnSkipTutor
tap Canvas/PanelDollSelection/BtnSkipTutor
frames 2
expect-pref Tutor_Complete int 1
tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl1
frames 2
tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes
frames 2
tap Canvas/PanelDollSelection/BtnGo
frames 2
tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityRome
frames 2
tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity
wait 1
expect-inactive Canvas/TopBar/BtnSkipTutor
)";

class JourneyTest : public WorldTest {
protected:
    JourneyTest() : WorldTest({.engine = false, .store = false, .components = false}) {}
    // One start of the game on the journey's data folder.
    ProcessResult Play(const std::string& script, const std::string& pictures = "pictures") {
        return PlayGame(script, {"--assets", ShippedDataDir(), "--data-dir", (dir / "data").string(), "--pictures-dir",
                                 (dir / pictures).string(), "--lang", "en"});
    }
};

TEST_F(JourneyTest, ClosedAtStepTwoTheTutorialStartsAgainFromTheGirlList) {
    auto first = Play(R"(wait-until 12 active //TutorGirl
tap //TutorGirl
frames 2
tap //TutorBtnYes
frames 2
expect-active //TutorBtnGo
quit
)");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto second = Play(R"(expect-pref-absent TutorStep
expect-pref-absent Tutor_Complete
wait 5.5
frames 3
expect-active Canvas/PanelDollSelection/GirlsList/TutorSwipeGirls
expect-active Canvas/PanelDollSelection/BtnSkipTutor
wait 3
expect-active //TutorGirl
)");
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

TEST_F(JourneyTest, ClosedAfterTheFirstDressingStartsTheTutorialIsNeverShownAgain) {
    auto first = Play(std::string(kTutorialToDressing) + R"(expect-pref FirstLaunch int 1
expect-active //SwipeGroups
quit
)");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto second = Play(kNoTutorialOnStart);
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

TEST_F(JourneyTest, AfterTheWholeTutorialTheNextStartShowsNoTutorial) {
    const std::string whole = Read(std::string(ATELIER_SOURCE_DIR) + "/tests/scenarios/tutorial_whole.script");
    ASSERT_FALSE(whole.empty());
    auto first = Play(whole + "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto second = Play(kNoTutorialOnStart);
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

TEST_F(JourneyTest, PhotoAsksForThePermissionThenExportsTheCoupleWithoutTheInterface) {
    const fs::path ui = dir / "ui.png";
    auto run =
        Play("permission android.permission.WRITE_EXTERNAL_STORAGE denied\n" + std::string(kSkipToDressing) + R"(tap Canvas/TopBar/BtnPhoto
wait 0.5
expect-log Permission android.permission.WRITE_EXTERNAL_STORAGE denied
expect-inactive Canvas/PopupScreenshot
permission android.permission.WRITE_EXTERNAL_STORAGE granted
screenshot )" +
             ui.string() + R"(
tap Canvas/TopBar/BtnPhoto
wait 1
expect-active Canvas/PopupScreenshot
expect-log Screenshot popup: Your picture is saved in 'Atelier Duo'
tap Canvas/PopupScreenshot/BtnClose
frames 2
expect-inactive Canvas/PopupScreenshot
tap Canvas/TopBar/BtnPhoto
wait 1
expect-log Screenshot popup: Your picture is saved in 'Atelier Duo'
key P
wait 1
expect-log Screenshot saved to
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Two photos, two names; nothing half-written beside them.
    std::vector<fs::path> pictures = Files(dir / "pictures");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures[0].filename(), pictures[1].filename());
    DecodedImage photo, screen;
    std::string error;
    for (auto& p : pictures) {
        EXPECT_EQ(p.extension(), ".png");
        ASSERT_TRUE(ImageCodec::DecodeFile(p.string(), photo, error)) << p << ": " << error;
        EXPECT_GE(photo.width, 1080);
        EXPECT_GE(photo.height, 1920);
    }
    ASSERT_TRUE(ImageCodec::DecodeFile(ui.string(), screen, error)) << error;
    ASSERT_EQ(photo.width, screen.width * 2);
    auto at = [](const DecodedImage& img, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4;
        return std::vector<int>{img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
    };
    auto distance = [](const std::vector<int>& a, const std::vector<int>& b) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(a[static_cast<size_t>(c)] - b[static_cast<size_t>(c)]);
        return d;
    };
    // The home button (top right) is in the screen but not in the photo; the city between the dolls is in both.
    const int sx = screen.width * 326 / 360, sy = screen.height * 30 / 640;
    EXPECT_GT(distance(at(screen, sx, sy), at(photo, sx * 2, sy * 2)), 60);
    const int cx = screen.width / 2, cy = screen.height * 300 / 640;
    EXPECT_LT(distance(at(screen, cx, cy), at(photo, cx * 2, cy * 2)), 24);

    // The developer key writes <width>_<height>_.png into the data folder.
    const fs::path dev = dir / "data" / (std::to_string(screen.width) + "_" + std::to_string(screen.height) + "_.png");
    EXPECT_TRUE(ImageCodec::DecodeFile(dev.string(), photo, error)) << dev << ": " << error;
}

TEST_F(JourneyTest, APhotoAfterOpeningTheShoesShowsTheWholeCoupleDrawnAtThePhotosSize) {
    // A photo in the full view, then one with the dressing camera zoomed on the girl's shoes.
    const fs::path ui = dir / "ui.png";
    auto run = Play(std::string(kSkipToDressing) + "screenshot " + ui.string() + R"(
tap Canvas/TopBar/BtnPhoto
wait 1
expect-log Screenshot popup: Your picture is saved in 'Atelier Duo'
tap Canvas/PopupScreenshot/BtnClose
drag 500 792 200 792 1.5
wait 1
tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup11
wait 1
expect-active Canvas/ScrollRectItems/PanelItems/BtnItem1
tap Canvas/TopBar/BtnPhoto
wait 1
expect-log Screenshot popup: Your picture is saved in 'Atelier Duo'
quit
)");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> pictures = Files(dir / "pictures");
    ASSERT_EQ(pictures.size(), 2u);
    std::sort(pictures.begin(), pictures.end(),
              [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
    DecodedImage fullView, afterShoes, screen;
    std::string error;
    ASSERT_TRUE(ImageCodec::DecodeFile(pictures[0].string(), fullView, error)) << error;
    ASSERT_TRUE(ImageCodec::DecodeFile(pictures[1].string(), afterShoes, error)) << error;
    ASSERT_TRUE(ImageCodec::DecodeFile(ui.string(), screen, error)) << error;
    ASSERT_EQ(afterShoes.width, screen.width * 2);
    ASSERT_EQ(afterShoes.height, screen.height * 2);

    // Where a point of the world lands in a photo framed like the dressing room's full view.
    auto pixel = [](const DecodedImage& img, float wx, float wy) {
        const float ppu = static_cast<float>(img.height) / (2 * 6.3f);
        return std::pair<int, int>{static_cast<int>(static_cast<float>(img.width) / 2 + wx * ppu),
                                   static_cast<int>(static_cast<float>(img.height) / 2 - (wy + 0.39f) * ppu)};
    };
    // Mean colour distance of two pictures over a square of the world (side 0.6) around a point.
    auto differ = [&](const DecodedImage& a, const DecodedImage& b, float wx, float wy) {
        auto [x0, y0] = pixel(a, wx - 0.3f, wy + 0.3f);
        auto [x1, y1] = pixel(a, wx + 0.3f, wy - 0.3f);
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n)
                for (int c = 0; c < 3; ++c) {
                    const size_t i =
                        (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c);
                    sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
                }
        return n ? sum / n : 1e9;
    };
    // The girl's head and the boy's head, and both pairs of feet, are where the full view has them: the photo
    // is the couple whole, not the shoes the dressing camera shows.
    for (float x : {-1.3f, 1.3f})
        for (float y : {3.6f, -2.4f}) EXPECT_LT(differ(fullView, afterShoes, x, y), 12.0) << "at " << x << ", " << y;

    // Drawn anew at twice the size rather than enlarged: the girl's face has sharper edges than the screen
    // enlarged twice over.
    auto edges = [&](const DecodedImage& img, float wx, float wy) {
        auto [x0, y0] = pixel(img, wx - 0.4f, wy + 0.4f);
        auto [x1, y1] = pixel(img, wx + 0.4f, wy - 0.4f);
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x + 1 < x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i =
                        (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c);
                    const double d = std::abs(static_cast<int>(img.rgba[i]) - static_cast<int>(img.rgba[i + 4]));
                    sum += d * d;
                }
        return sum;
    };
    const DecodedImage enlarged = ScreenCapture::Scale(screen, 2);
    for (const DecodedImage* photo : {&fullView, &afterShoes}) EXPECT_GT(edges(*photo, -1.3f, 3.6f), 1.3 * edges(enlarged, -1.3f, 3.6f));
}

TEST_F(JourneyTest, AnUnwritablePicturesFolderShowsTheFailureAndLeavesNoFile) {
    std::ofstream(dir / "blocker") << "a file where the pictures folder's parent should be";
    auto run = Play(std::string(kSkipToDressing) + R"(tap Canvas/TopBar/BtnPhoto
wait 1
expect-active Canvas/PopupScreenshot
expect-log Screenshot popup: The picture could not be saved
quit
)",
                    "blocker/Atelier Duo");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "blocker"));
    for (auto& f : Files(dir)) EXPECT_NE(f.extension(), ".png") << f;
}

}  // namespace
