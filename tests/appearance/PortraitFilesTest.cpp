// The files of a couple portrait: the thumbnail beside it, kept in step with it, made again whenever it is missing,
// older than the portrait or damaged, and deleted with it.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../TestImages.h"
#include "../TestWorld.h"
#include "appearance/PortraitFiles.h"

namespace {

namespace fs = std::filesystem;
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kClearGreen{0, 255, 0, 0};

TEST(PortraitFilesTest, AThumbnailKeepsThePortraitsShapeAndAveragesWhatItCovers) {
    const DecodedImage thumb = PortraitFiles::MakeThumbnail(Halves(512, 625, kRed, kBlue));
    EXPECT_EQ(thumb.width, 200);
    EXPECT_EQ(thumb.height, 244);
    EXPECT_EQ(PixelAt(thumb, 10, 100), kRed);
    EXPECT_EQ(PixelAt(thumb, 190, 100), kBlue);
    const DecodedImage small = PortraitFiles::MakeThumbnail(Halves(40, 50, kRed, kBlue));
    EXPECT_EQ(small.width, 40);  // never made larger
    EXPECT_EQ(small.height, 50);

    // A transparent area lends its coverage, not its colour: a column across the edge of the red stays red, and
    // partly covered.
    const DecodedImage edge = PortraitFiles::MakeThumbnail(Halves(1001, 10, kRed, kClearGreen));
    ASSERT_EQ(edge.width, 200);
    const Rgba across = PixelAt(edge, 99, 1);  // source columns 495.5 to 500.5; 500 is the first clear one
    EXPECT_EQ(across[0], 255);
    EXPECT_EQ(across[1], 0) << "green bled in";
    EXPECT_GT(across[3], 128);
    EXPECT_LT(across[3], 255);
}

class PortraitFilesFolder : public WorldTest {
protected:
    PortraitFilesFolder() : WorldTest({.engine = false, .store = false, .components = false}) {}
    std::string portrait = (userDir / "DollImage_5").string();
    std::string thumb = PortraitFiles::ThumbnailPath(portrait);
};

TEST_F(PortraitFilesFolder, TheListReadsTheThumbnailWhileItIsInStepAndMakesItAgainOtherwise) {
    const DecodedImage red = Halves(512, 625, kRed, kRed);
    struct Case {
        const char* name;
        void (*arrange)(const std::string& portrait, const std::string& thumb);
        PortraitFiles::Loaded loaded;
        Rgba colour;
        const char* problem;  // nullptr: none
    };
    const Case cases[] = {
        {"in step", [](auto&, auto&) {}, PortraitFiles::Loaded::Picture, kRed, nullptr},
        {"lost", [](auto&, const std::string& t) { fs::remove(t); }, PortraitFiles::Loaded::Picture, kRed, nullptr},
        // A thumbnail older than its portrait (a kill between the two writes) shows an older outfit.
        {"older than the portrait",
         [](const std::string& p, const std::string& t) {
             std::string e;
             ASSERT_TRUE(PortraitFiles::Write(p, Halves(512, 625, kBlue, kBlue), e)) << e;
             fs::last_write_time(t, fs::last_write_time(p) - std::chrono::seconds(10));
             std::vector<uint8_t> png;
             ASSERT_TRUE(ImageCodec::EncodePNG(Halves(512, 625, kRed, kRed), png, e));
             std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
         },
         PortraitFiles::Loaded::Picture, kRed, nullptr},
        {"damaged", [](auto&, const std::string& t) { std::ofstream(t, std::ios::binary) << "\x89PNG but not really"; },
         PortraitFiles::Loaded::Picture, kRed, "thumbnail"},
        {"no portrait, a thumbnail left behind", [](const std::string& p, auto&) { fs::remove(p); }, PortraitFiles::Loaded::NoPortrait,
         kRed, nullptr},
        {"damaged portrait, no thumbnail",
         [](const std::string& p, const std::string& t) {
             fs::remove(t);
             std::ofstream(p, std::ios::binary) << "not a picture";
         },
         PortraitFiles::Loaded::Failed, kRed, "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(PortraitFiles::Write(portrait, red, error)) << error;
        c.arrange(portrait, thumb);
        DecodedImage out;
        std::vector<std::string> problems;
        EXPECT_EQ(PortraitFiles::LoadThumbnail(portrait, out, problems), c.loaded);
        if (c.problem) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        } else {
            EXPECT_EQ(problems, std::vector<std::string>{});
        }
        if (c.loaded != PortraitFiles::Loaded::Picture) continue;
        EXPECT_EQ(out.width, 200);
        EXPECT_EQ(PixelAt(out, 100, 100), c.colour);
        // Whatever was wrong, the thumbnail on the disk is right for the next showing.
        EXPECT_TRUE(PortraitFiles::ThumbnailInStep(portrait));
        DecodedImage again;
        ASSERT_TRUE(PortraitFiles::Read(thumb, again, error)) << error;
        EXPECT_EQ(PixelAt(again, 100, 100), c.colour);
    }
}

TEST_F(PortraitFilesFolder, RemovingDeletesThePortraitAndItsThumbnail) {
    std::string error;
    ASSERT_TRUE(PortraitFiles::Write(portrait, Halves(40, 50, kRed, kBlue), error)) << error;
    bool missing = true;
    EXPECT_TRUE(PortraitFiles::Remove(portrait, missing, error)) << error;
    EXPECT_FALSE(missing);
    EXPECT_FALSE(fs::exists(portrait));
    EXPECT_FALSE(fs::exists(thumb));
    // A couple that never had a portrait.
    EXPECT_TRUE(PortraitFiles::Remove(portrait, missing, error)) << error;
    EXPECT_TRUE(missing);
    // Only the thumbnail and the portrait go.
    EXPECT_EQ(std::distance(fs::directory_iterator(userDir), fs::directory_iterator{}), 0);
}

// A write in steps (as a run without threads spreads it over frames) leaves exactly the files a whole encoding
// would, in many short steps; a write that fails says which file and leaves the thumbnail alone.
TEST_F(PortraitFilesFolder, AWriteInStepsMakesTheSameFilesAsAWholeEncodingAndSaysWhereItFailed) {
    auto picture = std::make_shared<const DecodedImage>(Halves(512, 625, kRed, kBlue));
    PortraitWrite write(portrait, picture);
    int steps = 1;
    while (!write.Step()) ++steps;
    ASSERT_TRUE(write.Ok()) << write.Error();
    EXPECT_GE(steps, 625 / PortraitWrite::kRowsPerStep);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    };
    std::vector<uint8_t> whole, wholeThumb;
    std::string error;
    ASSERT_TRUE(ImageCodec::EncodePNG(*picture, whole, error)) << error;
    ASSERT_TRUE(ImageCodec::EncodePNG(PortraitFiles::MakeThumbnail(*picture), wholeThumb, error)) << error;
    EXPECT_EQ(bytes(portrait), std::vector<char>(whole.begin(), whole.end()));
    EXPECT_EQ(bytes(thumb), std::vector<char>(wholeThumb.begin(), wholeThumb.end()));

    struct Case {
        const char* name;
        std::string path;
        std::shared_ptr<const DecodedImage> picture;
        const char* said;
    };
    const Case cases[] = {
        {"no such folder", (userDir / "gone" / "DollImage_1").string(), picture, "gone"},
        {"no picture", portrait, std::make_shared<const DecodedImage>(), "cannot be encoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortraitWrite failing(c.path, c.picture);
        while (!failing.Step()) {}
        EXPECT_FALSE(failing.Ok());
        EXPECT_NE(failing.Error().find(c.said), std::string::npos) << failing.Error();
        EXPECT_EQ(failing.Error().rfind(c.path, 0), 0u) << "names the file first: " << failing.Error();
    }
    EXPECT_EQ(bytes(thumb), std::vector<char>(wholeThumb.begin(), wholeThumb.end())) << "the thumbnail of the good write stays";
}

}  // namespace
