// Runs the real game binary on copies of the designer data: broken files and a damaged store.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ShippedData.h"
#include "../TestWorld.h"

namespace fs = std::filesystem;

namespace {

// The game on a copy of the designer data in assets/ and a data folder of its own in data/.
class GameBinaryTest : public WorldTest {
protected:
    GameBinaryTest() : WorldTest({.engine = false, .store = false, .components = false}) {}
    // Run again inside a test, it starts the next case on a fresh copy and an empty data folder.
    void SetUp() override {
        WorldTest::SetUp();
        fs::remove_all(dir / "assets");
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        fs::copy(ShippedDataDir(), dir / "assets", fs::copy_options::recursive);
    }
    // The game on the copy and the data folder, `more` flags after theirs.
    ProcessResult Play(const std::string& script, const std::vector<std::string>& more = {}, const std::string& killAt = "") {
        std::vector<std::string> args = {"--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return PlayGame(script, args, killAt);
    }
};

TEST_F(GameBinaryTest, BrokenSceneFilesStopTheGameNamingFileAndPlace) {
    struct Case {
        const char* file;
        std::string (*breakIt)(std::string);
        std::vector<std::string> mustMention;
    };
    const Case cases[] = {
        {"scenes/Preloader.json",
         [](std::string s) { return s.insert(s.find("\"objects\""), "{ oops "); },
         {"scenes/Preloader.json:", "syntax error"}},
        {"scenes/GameDressUp.json",
         [](std::string s) {
             const std::string from = "\"type\": \"CameraAudioListner\"";
             return s.replace(s.find(from), from.size(), "\"type\": \"NoSuchThing\"");
         },
         {"scenes/GameDressUp.json", "object 'Main Camera'", "unknown component type 'NoSuchThing'"}},
        {"scenes/Preloader.json",
         [](std::string s) {
             auto at = s.find("\"fillAmount\": 0");
             return s.replace(at, 15, "\"fillAmount\": \"full\"");
         },
         {"scenes/Preloader.json", "Canvas/ProgressFrame/ProgressFill", "field 'fillAmount'", "expected a number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        fs::path file = dir / "assets" / c.file;
        std::string original = Read(file);
        std::ofstream(file, std::ios::binary) << c.breakIt(original);
        ProcessResult r = Play("wait 6\nexpect-scene GameDressUp\n");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (auto& m : c.mustMention) EXPECT_NE(r.output.find(m), std::string::npos) << "missing '" << m << "' in:\n" << r.output;
    }
}

TEST_F(GameBinaryTest, GarbageStoreIsMovedAsideAndTheGameStarts) {
    Write("data/prefs.sqlite3", std::string(4096, '\x5a') + "not a database");
    ProcessResult r = Play("set-pref probe int 3\nwait-until 10 scene GameDressUp\nexpect-scene GameDressUp\nexpect-pref probe int 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    bool movedAside = false;
    for (auto& e : fs::directory_iterator(dir / "data"))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) movedAside = true;
    EXPECT_TRUE(movedAside);
    EXPECT_NE(r.output.find("prefs.sqlite3"), std::string::npos) << r.output;
}

// A store that can't be used right now (here its "-shm" can't be made) is left byte for byte as it was, the run
// plays on a temporary store, and the player is told on screen; the next run has everything back.
TEST_F(GameBinaryTest, AStoreThatCannotBeUsedNowIsLeftAloneAndThePlayerIsTold) {
    ASSERT_EQ(Play("set-pref progress int 7\n").exitCode, 0);
    const std::string original = Read(dir / "data/prefs.sqlite3");
    fs::create_directory(dir / "data/prefs.sqlite3-shm");
    ProcessResult r = Play(
        "expect-pref-absent progress\nset-pref session int 1\nwait 1\nexpect-active //StoreNotice(Clone)/Card\n"
        "tap //StoreNotice(Clone)/Card\nframes 2\nexpect-inactive //StoreNotice(Clone)/Card\n"
        "wait 4.5\nexpect-scene GameDressUp\nexpect-active //StoreNotice(Clone)/Card\n"
        // Every scene tells the player again while nothing is saved, and the card still fades on its own.
        "call GameController SceneSwitch Load string:PersonalArea\nframes 3\nexpect-scene PersonalArea\n"
        "expect-active //StoreNotice(Clone)/Card\ntap //StoreNotice(Clone)/Card\nframes 2\ntap Canvas/Area/BtnHome\nframes 3\nexpect-scene "
        "GameDressUp\n"
        "expect-active //StoreNotice(Clone)/Card\nwait 9\nexpect-inactive //StoreNotice(Clone)/Card\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("can't survive scene loads"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the file is left as it is"), std::string::npos) << r.output;
    EXPECT_EQ(Read(dir / "data/prefs.sqlite3"), original);
    for (auto& e : fs::directory_iterator(dir / "data")) EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos);

    fs::remove(dir / "data/prefs.sqlite3-shm");
    r = Play("expect-pref progress int 7\nexpect-pref-absent session\nwait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("left as it is"), std::string::npos) << r.output;
}

// What a photo or the P key's capture cut short by a kill leaves: the next start removes exactly the game's own
// temporaries (so --fresh takes the data folder again), and nothing else in the player's pictures.
TEST_F(GameBinaryTest, TemporariesOfPicturesCutShortAreRemovedAtStartAndNothingElse) {
    Write("data/540_960_.png", "a capture");
    Write("data/540_960_.png.Ab12Cd.tmp", "");
    const std::vector<std::string> kept = {".hidden-notes", ".Holiday-1.part.png.Xy98Zw.tmp", "Atelier Duo 2026-12-30 10-00-00.png"};
    for (const std::string& name : kept) Write("pictures/" + name, "the player's");
    Write("pictures/.Atelier Duo 2026-12-30 10-00-00-4242.part.png.Xy98Zw.tmp", "half");
    Write("pictures/.Atelier Duo 2026-12-30 10-00-01-4242.part.png", "whole");
    Write("cache/atelier-duo/photos/photo-Qw12Er.tmp", "half");
    const fs::path script = Write("quit.script", "quit\n");
    ProcessResult r = RunGame({"--headless", "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(), "--pictures-dir",
                               (dir / "pictures").string(), "--fresh", "--script", script.string()},
                              "", {"XDG_CACHE_HOME=" + (dir / "cache").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> album;
    for (auto& e : fs::directory_iterator(dir / "pictures")) album.push_back(e.path().filename().string());
    std::vector<std::string> expected = kept;
    std::sort(album.begin(), album.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(album, expected);
    EXPECT_TRUE(fs::is_empty(dir / "cache/atelier-duo/photos"));
    for (auto& e : fs::directory_iterator(dir / "data")) EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
}

// Settings that name the album and the pictures climbed out of the pictures folder ("../../x"): refused at start
// with an error line, and the photo lands in the album of the default name.
TEST_F(GameBinaryTest, AnAlbumOrProductNameThatIsNotOneNameIsRefused) {
    fs::path settings = dir / "assets/settings.json";
    std::string text = Read(settings);
    text.replace(text.find(R"("galleryAlbum": "Atelier Duo")"), 29, R"("galleryAlbum": "../../x")");
    text.replace(text.find(R"("productName": "Atelier Duo")"), 28, R"("productName": "./../../y")");
    std::ofstream(settings, std::ios::binary) << text;
    fs::create_directories(dir / "home/Pictures");
    ProcessResult r = RunGame({"--headless", "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(), "--script",
                               Write("quit.script", "quit\n")},
                              "", {"HOME=" + (dir / "home").string(), "XDG_PICTURES_DIR=" + (dir / "home/Pictures").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("\"galleryAlbum\" is '../../x', which is not a single name"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"productName\" is './../../y', which is not a single name"), std::string::npos) << r.output;
}

// Bad designer values and paths end with a clear line or a sound fallback, never an abort or a run that saves nothing.
TEST_F(GameBinaryTest, OutsizedPathsAreRefusedAndABadFillStillReachesTheGame) {
    fs::path preloader = dir / "assets/scenes/Preloader.json";
    std::string scene = Read(preloader);
    scene.replace(scene.find("\"fillAmount\": 0"), 15, "\"fillAmount\": -1e30");
    std::ofstream(preloader, std::ios::binary) << scene;
    ProcessResult r = Play("wait-until 10 scene GameDressUp\nexpect-scene GameDressUp\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("fillAmount"), std::string::npos) << r.output;

    const fs::path script = Write("quit.script", "quit\n");
    const std::string longAssets = "/" + std::string(5000, 'a');
    r = RunGame({"--headless", "--assets", longAssets, "--data-dir", (dir / "data").string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the designer data folder /aaaa"), std::string::npos) << r.output.substr(0, 400);
    EXPECT_LT(r.output.size(), 1000u) << "the path is shortened in the message";

    // Too long for SQLite's paths (but fine for the file system): the run would otherwise save nothing.
    fs::path deep = dir / "data";
    while (deep.string().size() < 600) deep /= std::string(100, 'd');
    r = RunGame({"--headless", "--assets", (dir / "assets").string(), "--data-dir", deep.string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("is too long"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(deep)) << "nothing is written there";
}

// --fresh removes only regular files named as the game names its own; anything else refuses the whole emptying.
TEST_F(GameBinaryTest, FreshEmptiesOnlyTheGamesOwnFiles) {
    auto fresh = [&] { return Play("expect-pref-absent progress\nquit\n", {"--fresh"}); };
    ASSERT_EQ(Play("set-pref progress int 7\n").exitCode, 0);
    Write("data/DollImage_3", "portrait");
    Write("data/DollImage_3.Ab12Cd.tmp", "half a portrait");
    Write("data/DollImage_album/holiday.jpg", "a photo");
    ProcessResult r = fresh();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("DollImage_album"), std::string::npos) << r.output;
    EXPECT_EQ(Read(dir / "data/DollImage_album/holiday.jpg"), "a photo");
    EXPECT_TRUE(fs::exists(dir / "data/DollImage_3"));

    fs::remove_all(dir / "data/DollImage_album");
    r = fresh();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(dir / "data/DollImage_3"));
    EXPECT_FALSE(fs::exists(dir / "data/DollImage_3.Ab12Cd.tmp"));

    // Any start clears what an interrupted portrait write left, and only that.
    Write("data/DollImage_4.Zz99Yy.tmp", "half a portrait");
    Write("data/notes.tmp", "the player's");
    EXPECT_EQ(Play("quit\n").exitCode, 0);
    EXPECT_FALSE(fs::exists(dir / "data/DollImage_4.Zz99Yy.tmp"));
    EXPECT_TRUE(fs::exists(dir / "data/notes.tmp"));
}

// The game writes a preference, prints it, and is killed in the next frame: the value is in the store.
TEST_F(GameBinaryTest, AWrittenValueSurvivesKillingTheGame) {
    ProcessResult killed = Play("wait 0.1\nset-pref survivor int 42\ndump-prefs\nwait 600\n", {}, "survivor\tint\t42");
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
    ProcessResult r = Play("expect-pref survivor int 42\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The couple's journey through two ratings, then the game started again on the same data, from another folder
// with a relative data path: each achievement was counted once, the award not yet shown is shown now without
// being counted again, and the couple comes back in the outfit of its last rating, with its portrait.
TEST_F(GameBinaryTest, AfterTheJourneyARestartCountsNothingTwiceAndKeepsTheRatedOutfit) {
    ProcessResult first = Play(Read(std::string(ATELIER_SOURCE_DIR) + "/tests/scenarios/journey.script"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    fs::path again = Write("again.script",
                           "wait-until 10 scene GameDressUp\n"
                           "expect-pref save_achive_1 int 2\n"
                           "expect-pref New_achive_1 int 2\n"
                           "wait 2\n"
                           "expect-active Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/Chest/AchivePanel\n"
                           "expect-pref New_achive_1 int 0\n"
                           "expect-pref save_achive_1 int 2\n"
                           "expect-active Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple/Portrait\n"
                           "tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/Chest/AchivePanel\n"
                           "frames 2\n"
                           "tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple\n"
                           "frames 2\n"
                           "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityRio\n"
                           "frames 2\n"
                           "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\n"
                           "frames 3\n"
                           "expect-active //Shoes2(Clone)\n"
                           "expect-inactive //Shoes4(Clone)\n"
                           "expect-active //Pants3(Clone)\n");
    ProcessResult second = RunGame({"--headless", "--assets", "assets", "--data-dir", "data", "--script", again.string()}, dir.string());
    EXPECT_EQ(second.exitCode, 0) << second.output;
}

// Killed right after a rating: the outfit it rated, its garments and its portrait are all stored.
TEST_F(GameBinaryTest, ARatedCoupleComesBackInItsOutfitAfterTheGameIsKilled) {
    const std::string rate =
        "wait-until 10 active Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl1\n"
        "tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl1\nframes 2\n"
        "tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes\nframes 2\n"
        "tap Canvas/PanelDollSelection/BtnGo\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityLondon\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
        "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nframes 2\n"
        "tap Canvas/ScrollRectItems/PanelItems/BtnItem5\nframes 2\n"
        "set-pref First_L int 1\n"
        "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup0\nframes 2\n"
        "tap Canvas/ScrollRectItems/PanelItems/BtnItem4\nframes 2\n"
        "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nframes 2\n"
        "tap Canvas/ScrollRectItems/PanelItems/BtnItem1\nframes 2\n"
        "tap Canvas/BtnRate\nframes 1\n"
        "set-pref rated int 1\ndump-prefs\nwait 600\n";
    ProcessResult killed = Play(rate, {}, "rated\tint\t1");
    ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
    EXPECT_TRUE(fs::is_regular_file(dir / "data" / "DollImage_1"));
    ProcessResult r = Play(
        "wait-until 10 scene GameDressUp\n"
        "expect-pref GirlItems1 string Top2(Clone)/\n"
        "expect-pref First_L int 1\n"
        "tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityLondon\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
        "expect-active //Top2(Clone)\n"
        "expect-inactive //Top6(Clone)\n"
        "expect-active //Hair5(Clone)\n"
        "expect-inactive Canvas/BtnRate\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Work not yet rated is kept as the couple's draft: after Escape (the game quits) and after a kill, the couple
// comes back dressed as the player left it, and a later rating still stores what it rated.
TEST_F(GameBinaryTest, UnratedWorkComesBackAfterBackAndAfterAKill) {
    const std::string start =
        "set-pref Tutor_Complete int 1\n"
        "wait 5.3\n"
        "tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl1\nframes 2\n"
        "tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes\nframes 2\n"
        "tap Canvas/PanelDollSelection/BtnGo\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityLondon\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n";
    const std::string reenter =
        "set-pref Tutor_Complete int 1\n"
        "wait 5.3\n"
        "tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityLondon\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n";
    // A top and other hair, then Back: the game quits at once and the card's portrait is taken.
    ProcessResult quit = Play(start +
                                  "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nframes 2\n"
                                  "tap Canvas/ScrollRectItems/PanelItems/BtnItem5\nframes 2\n"
                                  "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup0\nframes 2\n"
                                  "tap Canvas/ScrollRectItems/PanelItems/BtnItem4\nframes 2\n"
                                  "key Escape\n",
                              {"--verbose"});
    ASSERT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_NE(quit.output.find("MakePicture 1"), std::string::npos) << quit.output;
    EXPECT_EQ(quit.output.find("error"), std::string::npos) << quit.output;
    ProcessResult back = Play(reenter +
                                  "expect-active //Top6(Clone)\n"
                                  "expect-active //Hair5(Clone)\n"
                                  "expect-pref-absent alst_EquippedItemsList_couple1_cnt\n"
                                  // More work, and a kill right after it is written.
                                  "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nframes 2\n"
                                  "tap Canvas/ScrollRectItems/PanelItems/BtnItem1\nframes 2\n"
                                  "set-pref dressed int 1\ndump-prefs\nwait 600\n",
                              {}, "dressed\tint\t1");
    ASSERT_EQ(back.exitCode, 128 + SIGKILL) << back.output;
    ProcessResult killed = Play(reenter +
                                "expect-active //Top2(Clone)\n"
                                "expect-inactive //Top6(Clone)\n"
                                "expect-active //Hair5(Clone)\n");
    EXPECT_EQ(killed.exitCode, 0) << killed.output;
}

// Past the preloader, until the girl list shows `girl`.
std::string GirlListUp(const std::string& girl) {
    return "wait-until 10 active Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/" + girl + "\n";
}

std::string MakeCoupleScript(const std::string& girl, const std::string& city) {
    return "tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/" + girl +
           "\nframes 2\n"
           "tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes\nframes 2\n"
           "tap Canvas/PanelDollSelection/BtnGo\nframes 2\n"
           "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCity" +
           city +
           "\nframes 2\n"
           "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
           "wait-until 2 log portrait written\n";
}

// A new couple through real taps, Girl1 in Paris, with the tops group open.
std::string FirstCoupleOnTops() {
    return GirlListUp("Girl1") + MakeCoupleScript("Girl1", "Paris") +
           "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nwait 0.5\n";
}

// The slider's left end is the item's own colour, stored as 0.0: after the game is started again, the top comes
// back untinted, the slider at the left end, and nothing rewrites the stored hue.
TEST_F(GameBinaryTest, TheSlidersLeftEndIsNoTintAfterARestart) {
    ProcessResult first = Play(FirstCoupleOnTops() +
                               "tap Canvas/ScrollRectItems/PanelItems/BtnItem0\nframes 2\n"
                               "tap-at 400 717\nframes 2\nexpect-pref Top1(Clone)_1 float 0.8140097\n"
                               "tap-at 70 717\nframes 2\nexpect-pref Top1(Clone)_1 float 0\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ProcessResult again = Play(
        "wait-until 10 active Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple\n"
        "tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityParis\nframes 2\n"
        "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
        "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nwait 0.5\n"
        "tap Canvas/ScrollRectItems/PanelItems/BtnItem0\nframes 3\n"
        "expect-log Top1(Clone) have color count is 0\n"
        "expect-pref Top1(Clone)_1 float 0\n");
    EXPECT_EQ(again.exitCode, 0) << again.output;
}

// --seed makes the random outfit repeatable from run to run; another seed dresses her differently.
TEST_F(GameBinaryTest, TheRandomOutfitRepeatsWithTheSameSeed) {
    // Past the tutorial, which keeps the dice away while it runs.
    const std::string script =
        "set-pref Tutor_Complete int 1\n" + FirstCoupleOnTops() + "tap Canvas/DressingTools/BtnRandomize\nframes 2\nquit\n";
    auto outfit = [&](const char* seed) {
        fs::remove_all(dir / "data");
        ProcessResult r = Play(script, {"--verbose", "--seed", seed});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        auto at = r.output.find("Randomize: ");
        return at == std::string::npos ? std::string() : r.output.substr(at, r.output.find('\n', at) - at);
    };
    const std::string a = outfit("11"), b = outfit("11"), c = outfit("12");
    EXPECT_NE(a, "");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// The podium hall shows the couple dressed last from its portrait file: the hall of a later run, which has
// captured nothing yet, looks exactly like the hall right after the portrait was taken (its stars have gone out).
TEST_F(GameBinaryTest, ThePodiumHallShowsTheLastCouplesPortraitInLaterRunsToo) {
    auto toHall = [&](const std::string& shot) {
        return "tap Canvas/PanelDollSelection/BtnHall\nwait 0.6\nexpect-scene Podium\nwait 2\nscreenshot " + (dir / shot).string() +
               "\ntap Canvas/BtnBack\nwait 1\n";
    };
    const std::string endOfRate = "call \"Main Camera\" GameDressUp BtnEndOfRate\nwait 4.5\n";
    // Past the tutorial, which keeps the way to the hall away while it runs.
    ProcessResult first = Play("set-pref Tutor_Complete int 1\n" + GirlListUp("Girl3") + MakeCoupleScript("Girl3", "Rio") + endOfRate +
                               "tap Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Plus\nframes 2\n" +
                               MakeCoupleScript("Girl1", "Paris") + endOfRate + toHall("taken.png"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ProcessResult later = Play("wait-until 10 active Canvas/PanelDollSelection/BtnHall\n" + toHall("later.png") + toHall("again.png"));
    ASSERT_EQ(later.exitCode, 0) << later.output;
    const std::string taken = Read(dir / "taken.png");
    ASSERT_FALSE(taken.empty());
    EXPECT_TRUE(Read(dir / "later.png") == taken) << "the first visit of a later run";
    EXPECT_TRUE(Read(dir / "again.png") == taken) << "a second visit";
}

// A couple made in one run keeps its portrait in the data folder and shows it in the next run's couple list,
// whether the folder is given as a relative path, through a relative XDG_DATA_HOME, or as a full path.
TEST_F(GameBinaryTest, APortraitIsWrittenAndShownAfterARestartWithRelativeAndAbsoluteDataFolders) {
    const std::string element = "Canvas/PanelDollSelection/CouplesList/ScrollCouples/Content/Podium0/BtnCouple";
    const std::string makeCouple = GirlListUp("Girl2") + MakeCoupleScript("Girl2", "Rome");
    const std::string showList = "wait-until 10 active " + element + "/Portrait\nexpect-active " + element + "/Portrait\nexpect-inactive " +
                                 element + "/PortraitDefault\n";
    const fs::path work = dir / "work";  // the game's working folder
    struct Case {
        const char* what;
        std::vector<std::string> dataArgs;
        std::vector<std::string> env;
        fs::path portrait;
    };
    const Case cases[] = {
        {"relative --data-dir", {"--data-dir", "rel/dir"}, {}, work / "rel/dir/DollImage_1"},
        {"relative XDG_DATA_HOME", {}, {"XDG_DATA_HOME=xdg"}, work / "xdg/atelier-duo/DollImage_1"},
        {"absolute --data-dir", {"--data-dir", (dir / "abs").string()}, {}, dir / "abs/DollImage_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        fs::create_directories(work);
        fs::remove_all(dir / "abs");
        auto run = [&](const std::string& script) {
            fs::path s = Write("run.script", script);
            std::vector<std::string> args = {"--headless", "--assets", (dir / "assets").string(), "--script", s.string()};
            args.insert(args.end(), c.dataArgs.begin(), c.dataArgs.end());
            return RunGame(args, work.string(), c.env);
        };
        ProcessResult first = run(makeCouple);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_TRUE(fs::is_regular_file(c.portrait)) << c.portrait << "\n" << first.output;
        EXPECT_EQ(first.output.find("Couldn't open"), std::string::npos) << first.output;
        ProcessResult second = run(showList);
        EXPECT_EQ(second.exitCode, 0) << second.output;
    }
}

TEST_F(GameBinaryTest, BadFlagPrintsUsageAndExitsTwo) {
    ProcessResult r = RunGame({"--no-such-flag"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--script FILE"), std::string::npos) << r.output;
}

// Without its font the game would run with every label blank: it names the file and stops.
TEST_F(GameBinaryTest, AMissingOrDamagedFontStopsTheGameWithOneLine) {
    const std::string font = (dir / "assets/fonts/Comfortaa-Bold.ttf").string();
    for (const char* damage : {"missing", "not a font"}) {
        fs::remove(font);
        if (std::string(damage) == "not a font") Write("assets/fonts/Comfortaa-Bold.ttf", "this is no font");
        ProcessResult r = Play("quit\n");
        EXPECT_EQ(r.exitCode, 1) << damage << ": " << r.output;
        EXPECT_EQ(r.output.rfind("atelier-duo: the game's font " + font, 0), 0u) << damage << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << damage << ": " << r.output;
    }
}

TEST_F(GameBinaryTest, VersionIsInGnuFormAndAFullDiskFailsHelpAndVersion) {
    ProcessResult r = RunGame({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "atelier-duo " ATELIER_VERSION) << r.output;
    for (const char* flag : {"--help", "--version"}) {
        const std::string command = std::string(ATELIER_BINARY_PATH) + " " + flag + " >/dev/full 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << flag << " to a full disk exited with " << status;
    }
}

// A window run with nowhere to show the window says so once and stops; a scripted run does not need one.
TEST_F(GameBinaryTest, WithoutADisplayAWindowRunStopsWithOneLine) {
    const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    ProcessResult r = RunGame({"--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string()}, "", noDisplay);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(r.output,
              "atelier-duo: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
              "to play without one, run --headless --script FILE\n");
    Write("quit.script", "quit\n");
    ProcessResult scripted =
        RunGame({"--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(), "--script", (dir / "quit.script").string()},
                "", noDisplay);
    EXPECT_EQ(scripted.exitCode, 0) << scripted.output;
}

// Without HOME nothing lands in the folder the game was started from.
TEST_F(GameBinaryTest, WithoutHomeNothingIsWrittenToTheWorkingFolder) {
    fs::create_directories(dir / "cwd");
    Write("quit.script", "wait 1\nquit\n");
    ProcessResult r =
        RunGame({"--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(), "--script", (dir / "quit.script").string()},
                (dir / "cwd").string(), {"HOME=", "XDG_CACHE_HOME=", "XDG_PICTURES_DIR="});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::is_empty(dir / "cwd")) << fs::directory_iterator(dir / "cwd")->path();
}

}  // namespace
