// Couple portraits through the real game binary: two ratings in one frame and a quit, a kill while a portrait is
// being written, thumbnails made for portraits that lack a usable one, and a deletion that takes both files.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "../ShippedData.h"
#include "../TestWorld.h"
#include "appearance/PortraitFiles.h"

namespace fs = std::filesystem;

namespace {

const std::string kList = "Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0";
const std::string kNewCouple =
    "wait-until 10 active Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl2\n"
    "tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl2\nframes 2\n"
    "tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes\nframes 2\n"
    "tap Canvas/PanelDollSelection/BtnGo\nframes 2\n"
    "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityRome\nframes 2\n"
    "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
    "wait-until 2 log portrait written\n"
    "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nframes 2\n";
std::string Wear(int item) {
    return "call \"Main Camera\" GameDressUp OnItemBtnPressed object:Canvas/ScrollRectItems/PanelItems/BtnItem" + std::to_string(item) +
           "\n";
}
const std::string kRate = "call GameController Rate BtnRate\n";

class PortraitJourneyTest : public WorldTest {
protected:
    PortraitJourneyTest() : WorldTest({.engine = false, .store = false, .components = false}) {}
    ProcessResult Play(const std::string& data, const std::string& script, const std::string& killAt = "") {
        return PlayGame(script, {"--seed", "7", "--verbose", "--assets", ShippedDataDir(), "--data-dir", (dir / data).string()}, killAt);
    }
    std::string Portrait(const std::string& data) const { return (dir / data / "DollImage_1").string(); }
};

// Rated twice within one frame and quit at once: both writes were still pending, the newer picture is the one on the
// disk (the very picture a single rating of that outfit writes), and the next run shows it.
TEST_F(PortraitJourneyTest, TwoQuickRatingsThenQuitLeaveTheNewerPortraitShownAfterARestart) {
    ProcessResult twice = Play("twice", kNewCouple + Wear(1) + kRate + Wear(2) + kRate + "quit\n");
    ASSERT_EQ(twice.exitCode, 0) << twice.output;
    ProcessResult once = Play("once", kNewCouple + Wear(1) + Wear(2) + kRate + "quit\n");
    ASSERT_EQ(once.exitCode, 0) << once.output;
    const std::string newer = Read(Portrait("once"));
    ASSERT_FALSE(newer.empty());
    EXPECT_TRUE(Read(Portrait("twice")) == newer) << "the disk holds an older picture";
    EXPECT_TRUE(Read(PortraitFiles::ThumbnailPath(Portrait("twice"))) == Read(PortraitFiles::ThumbnailPath(Portrait("once"))));
    ProcessResult later =
        Play("twice", "wait-until 10 active " + kList + "/BtnCouple/Portrait\nframes 3\nexpect-active " + kList + "/BtnCouple/Portrait\n");
    EXPECT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(later.output.find("error"), std::string::npos) << later.output;
}

// Killed right after a rating asked for its portrait: whenever the kill lands, the file is the old picture or the
// whole new one, and the next run shows it with a thumbnail made from it.
TEST_F(PortraitJourneyTest, AKillDuringAPortraitWriteLeavesTheOldOrTheWholeNewPicture) {
    ASSERT_EQ(Play("data", kNewCouple + "quit\n").exitCode, 0);
    const std::string reenter = "wait-until 10 active " + kList + "/BtnCouple\ntap " + kList +
                                "/BtnCouple\nframes 2\n"
                                "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityLondon\nframes 2\n"
                                "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
                                "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nframes 2\n";
    for (int item : {1, 2, 3}) {
        SCOPED_TRACE("item " + std::to_string(item));
        ProcessResult killed = Play("data", reenter + Wear(item) + kRate + "wait 600\n", "MakePicture 1");
        ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
        DecodedImage pixels;
        std::string error;
        ASSERT_TRUE(PortraitFiles::Read(Portrait("data"), pixels, error)) << error;
        EXPECT_EQ(pixels.width, 512);
        EXPECT_EQ(pixels.height, 625);
    }
    ProcessResult later =
        Play("data", "wait-until 10 active " + kList + "/BtnCouple/Portrait\nframes 3\nexpect-active " + kList + "/BtnCouple/Portrait\n");
    EXPECT_EQ(later.exitCode, 0) << later.output;
    DecodedImage portrait, thumb;
    std::string error;
    ASSERT_TRUE(PortraitFiles::Read(Portrait("data"), portrait, error)) << error;
    ASSERT_TRUE(PortraitFiles::Read(PortraitFiles::ThumbnailPath(Portrait("data")), thumb, error)) << error;
    EXPECT_EQ(thumb.rgba, PortraitFiles::MakeThumbnail(portrait).rgba) << "the thumbnail is not of the portrait on the disk";
}

// Portraits from before thumbnails existed, and thumbnails that were damaged: the list shows the portrait and the
// thumbnail is made again; a damaged portrait with nothing to fall back on shows the default picture. Each with the
// error lines it deserves.
TEST_F(PortraitJourneyTest, TheListMakesThumbnailsForPortraitsThatLackAUsableOne) {
    ASSERT_EQ(Play("data", kNewCouple + "quit\n").exitCode, 0);
    const std::string thumbPath = PortraitFiles::ThumbnailPath(Portrait("data"));
    const std::string thumb = Read(thumbPath), portrait = Read(Portrait("data"));
    ASSERT_FALSE(thumb.empty());
    struct Case {
        const char* name;
        const char* thumbBytes;  // nullptr: no thumbnail
        const char* portraitBytes;  // nullptr: the real portrait
        bool shown;
        const char* error;  // nullptr: no error line
    };
    const Case cases[] = {
        {"an old portrait without a thumbnail", nullptr, nullptr, true, nullptr},
        {"a damaged thumbnail", "\x89PNG\r\n\x1a\ngarbage", nullptr, true, "thumbnail"},
        {"a damaged portrait without a thumbnail", nullptr, "garbage", false, "not a PNG picture; the default picture shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Portrait("data"), std::ios::binary) << (c.portraitBytes ? std::string(c.portraitBytes) : portrait);
        fs::remove(thumbPath);
        if (c.thumbBytes) std::ofstream(thumbPath, std::ios::binary) << c.thumbBytes;
        const std::string expect =
            c.shown ? "expect-active " + kList + "/BtnCouple/Portrait\n" : "expect-active " + kList + "/BtnCouple/PortraitDefault\n";
        ProcessResult r = Play("data", "wait-until 10 scene GameDressUp\nframes 3\n" + expect);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        if (c.error) {
            EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
        }
        if (c.shown) {
            EXPECT_TRUE(Read(thumbPath) == thumb) << "the thumbnail was not made again from the portrait";
        }
    }
}

TEST_F(PortraitJourneyTest, DeletingACoupleDeletesItsPortraitAndItsThumbnail) {
    ProcessResult r = Play("data", kNewCouple +
                                       "call \"Main Camera\" GameDressUp BtnEndOfRate\nwait 4.5\n"
                                       "hold " +
                                       kList +
                                       "/BtnCouple 0.6\nframes 2\n"
                                       "tap " +
                                       kList +
                                       "/BtnDelete\nframes 2\n"
                                       "tap Canvas/PanelDollSelection/DialogDeleteCouple/Window/BtnYes\nframes 3\n"
                                       "expect-pref CoupleIdsLenIntList int 0\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(Portrait("data")));
    EXPECT_FALSE(fs::exists(PortraitFiles::ThumbnailPath(Portrait("data"))));
}

}  // namespace
