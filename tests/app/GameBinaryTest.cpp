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

ProcessResult RunGame(const std::vector<std::string>& args) {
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

// A new couple through real taps: the first girl, Paris, and the tops group open.
const char* kFirstCoupleOnTops =
    "wait 5.3\n"
    "tap Canvas/PanelDollSelection/GirlsList/ScrollGirls/Content/Girl1\nframes 2\n"
    "tap Canvas/PanelDollSelection/WinPreview/Window/BtnYes\nframes 2\n"
    "tap Canvas/PanelDollSelection/BtnGo\nframes 2\n"
    "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnCityParis\nframes 2\n"
    "tap Canvas/PanelDollSelection/PanelEnumCityes/Window/BtnOkCity\nframes 3\n"
    "tap Canvas/ScrollRectItemGroups/PanelItemGroups/BtnItemGroup6\nwait 0.5\n";

// The slider's left end is the item's own colour, stored as 0.0: after the game is started again, the top comes
// back untinted, the slider at the left end, and nothing rewrites the stored hue.
TEST_F(GameBinaryTest, TheSlidersLeftEndIsNoTintAfterARestart) {
    ProcessResult first = Play(std::string(kFirstCoupleOnTops) +
                               "tap Canvas/ScrollRectItems/PanelItems/BtnItem0\nframes 2\n"
                               "tap-at 400 717\nframes 2\nexpect-pref Top1(Clone)_1 float 0.8140097\n"
                               "tap-at 70 717\nframes 2\nexpect-pref Top1(Clone)_1 float 0\n");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ProcessResult again = Play("wait 6.5\n"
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
    fs::path script = Write("random.script", std::string(kFirstCoupleOnTops) + "tap Canvas/DressingTools/BtnRandomize\nframes 2\nquit\n");
    auto outfit = [&](const char* seed) {
        fs::remove_all(root_ / "data");
        ProcessResult r = RunGame({"--headless", "--verbose", "--assets", (root_ / "assets").string(), "--data-dir", (root_ / "data").string(),
                                   "--seed", seed, "--script", script.string()});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        auto at = r.output.find("Randomize: ");
        return at == std::string::npos ? std::string() : r.output.substr(at, r.output.find('\n', at) - at);
    };
    const std::string a = outfit("11"), b = outfit("11"), c = outfit("12");
    EXPECT_NE(a, "");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(GameBinaryTest, BadFlagPrintsUsageAndExitsTwo) {
    ProcessResult r = RunGame({"--no-such-flag"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--script FILE"), std::string::npos) << r.output;
}

}  // namespace
