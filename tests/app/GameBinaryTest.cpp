// Runs the real game binary on copies of the designer data: broken files and a damaged store.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;

namespace {

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

ProcessResult RunGame(const std::vector<std::string>& args, const std::string& cwd = "") {
    std::vector<std::string> argv = {ATELIER_BINARY_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    ProcessResult result;
    if (rc != 0) {
        close(pipefd[0]);
        return result;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

class GameBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("atelier-bin-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::copy(fs::path(ATELIER_SOURCE_DIR) / "data", root_ / "assets", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    ProcessResult Play(const std::string& script) {
        fs::path s = Write("run.script", script);
        return RunGame({"--headless", "--assets", (root_ / "assets").string(), "--data-dir", (root_ / "data").string(),
                        "--script", s.string()});
    }
    fs::path root_;
};

TEST_F(GameBinaryTest, BrokenSceneFilesStopTheGameNamingFileAndPlace) {
    struct Case {
        const char* file;
        std::string (*breakIt)(std::string);
        std::vector<std::string> mustMention;
    };
    const Case cases[] = {
        {"scenes/Preloader.json", [](std::string s) { return s.insert(s.find("\"objects\""), "{ oops "); },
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
        fs::path file = root_ / "assets" / c.file;
        std::string original = Read(file);
        std::ofstream(file, std::ios::binary) << c.breakIt(original);
        ProcessResult r = Play("wait 6\nexpect-scene GameDressUp\n");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (auto& m : c.mustMention) EXPECT_NE(r.output.find(m), std::string::npos) << "missing '" << m << "' in:\n" << r.output;
    }
}

TEST_F(GameBinaryTest, GarbageStoreIsMovedAsideAndTheGameStarts) {
    Write("data/prefs.sqlite3", std::string(4096, '\x5a') + "not a database");
    ProcessResult r = Play("set-pref probe int 3\nwait 5.2\nexpect-scene GameDressUp\nexpect-pref probe int 3\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    bool movedAside = false;
    for (auto& e : fs::directory_iterator(root_ / "data"))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) movedAside = true;
    EXPECT_TRUE(movedAside);
    EXPECT_NE(r.output.find("prefs.sqlite3"), std::string::npos) << r.output;
}

// A store that can't be used right now (here its "-shm" can't be made) is left byte for byte as it was, the run
// plays on a temporary store, and the player is told on screen; the next run has everything back.
TEST_F(GameBinaryTest, AStoreThatCannotBeUsedNowIsLeftAloneAndThePlayerIsTold) {
    ASSERT_EQ(Play("set-pref progress int 7\n").exitCode, 0);
    const std::string original = Read(root_ / "data/prefs.sqlite3");
    fs::create_directory(root_ / "data/prefs.sqlite3-shm");
    ProcessResult r = Play("expect-pref-absent progress\nset-pref session int 1\nwait 1\nexpect-active //StoreNotice(Clone)/Card\n"
                           "tap //StoreNotice(Clone)/Card\nframes 2\nexpect-inactive //StoreNotice(Clone)/Card\n"
                           "wait 4.5\nexpect-scene GameDressUp\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("the file is left as it is"), std::string::npos) << r.output;
    EXPECT_EQ(Read(root_ / "data/prefs.sqlite3"), original);
    for (auto& e : fs::directory_iterator(root_ / "data")) EXPECT_EQ(e.path().string().find(".corrupt-"), std::string::npos);

    fs::remove(root_ / "data/prefs.sqlite3-shm");
    r = Play("expect-pref progress int 7\nexpect-pref-absent session\nwait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("left as it is"), std::string::npos) << r.output;
}

// A relative data folder: the new couple's portrait lands in it (it used to be joined onto itself and lost).
TEST_F(GameBinaryTest, APortraitIsWrittenIntoARelativeDataFolder) {
    const fs::path script = Write("couple.script",
                                  "wait 5.3\ntap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl2\nframes 2\n"
                                  "tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes\nframes 2\ntap Canvas/PanelDollSelection/BtnGo\n"
                                  "frames 2\ntap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityTokyo\nframes 2\n"
                                  "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\nexpect-log portrait written\n");
    ProcessResult r = RunGame({"--headless", "--assets", (root_ / "assets").string(), "--data-dir", "rel/data", "--script", script.string()},
                              root_.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(root_ / "rel/data/DollImage_1"));
    EXPECT_FALSE(fs::exists(root_ / "rel/data/rel"));
}

// Bad designer values and paths end with a clear line or a sound fallback, never an abort or a run that saves nothing.
TEST_F(GameBinaryTest, OutsizedPathsAreRefusedAndABadFillStillReachesTheGame) {
    fs::path preloader = root_ / "assets/scenes/Preloader.json";
    std::string scene = Read(preloader);
    scene.replace(scene.find("\"fillAmount\": 0"), 15, "\"fillAmount\": -1e30");
    std::ofstream(preloader, std::ios::binary) << scene;
    ProcessResult r = Play("wait 5.5\nexpect-scene GameDressUp\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("fillAmount"), std::string::npos) << r.output;

    const fs::path script = Write("quit.script", "quit\n");
    const std::string longAssets = "/" + std::string(5000, 'a');
    r = RunGame({"--headless", "--assets", longAssets, "--data-dir", (root_ / "data").string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the designer data folder /aaaa"), std::string::npos) << r.output.substr(0, 400);
    EXPECT_LT(r.output.size(), 1000u) << "the path is shortened in the message";

    // Too long for SQLite's paths (but fine for the file system): the run would otherwise save nothing.
    fs::path deep = root_ / "data";
    while (deep.string().size() < 600) deep /= std::string(100, 'd');
    r = RunGame({"--headless", "--assets", (root_ / "assets").string(), "--data-dir", deep.string(), "--script", script.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("is too long"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(deep)) << "nothing is written there";
}

// --fresh removes only regular files named as the game names its own; anything else refuses the whole emptying.
TEST_F(GameBinaryTest, FreshEmptiesOnlyTheGamesOwnFiles) {
    const fs::path script = Write("quit.script", "expect-pref-absent progress\nquit\n");
    auto fresh = [&] {
        return RunGame({"--headless", "--fresh", "--assets", (root_ / "assets").string(), "--data-dir", (root_ / "data").string(),
                        "--script", script.string()});
    };
    ASSERT_EQ(Play("set-pref progress int 7\n").exitCode, 0);
    Write("data/DollImage_3", "portrait");
    Write("data/DollImage_3.Ab12Cd.tmp", "half a portrait");
    Write("data/DollImage_album/holiday.jpg", "a photo");
    ProcessResult r = fresh();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("DollImage_album"), std::string::npos) << r.output;
    EXPECT_EQ(Read(root_ / "data/DollImage_album/holiday.jpg"), "a photo");
    EXPECT_TRUE(fs::exists(root_ / "data/DollImage_3"));

    fs::remove_all(root_ / "data/DollImage_album");
    r = fresh();
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(root_ / "data/DollImage_3"));
    EXPECT_FALSE(fs::exists(root_ / "data/DollImage_3.Ab12Cd.tmp"));

    // Any start clears what an interrupted portrait write left, and only that.
    Write("data/DollImage_4.Zz99Yy.tmp", "half a portrait");
    Write("data/notes.tmp", "the player's");
    EXPECT_EQ(Play("quit\n").exitCode, 0);
    EXPECT_FALSE(fs::exists(root_ / "data/DollImage_4.Zz99Yy.tmp"));
    EXPECT_TRUE(fs::exists(root_ / "data/notes.tmp"));
}

// The game writes a preference, prints it, and is killed in the next frame: the value is in the store.
TEST_F(GameBinaryTest, AWrittenValueSurvivesKillingTheGame) {
    fs::path script = Write("kill.script", "wait 0.1\nset-pref survivor int 42\ndump-prefs\nwait 600\n");
    std::string game = ATELIER_BINARY_PATH, assets = (root_ / "assets").string(), data = (root_ / "data").string();
    std::vector<std::string> argv = {game, "--headless", "--assets", assets, "--data-dir", data, "--script", script.string()};
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, game.c_str(), &actions, nullptr, cargv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(pipefd[1]);
    std::string seen;
    char buf[256];
    ssize_t n;
    while (seen.find("survivor\tint\t42") == std::string::npos && (n = read(pipefd[0], buf, sizeof buf)) > 0)
        seen.append(buf, static_cast<size_t>(n));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << seen;
    ProcessResult r = Play("expect-pref survivor int 42\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(GameBinaryTest, BadFlagPrintsUsageAndExitsTwo) {
    ProcessResult r = RunGame({"--no-such-flag"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--script FILE"), std::string::npos) << r.output;
}

}  // namespace
