/*
 * Runs the command line parser on hand-written argument lists, through one helper that lays them
 * out as main would receive them. Accepted lists come with a check of the resulting options,
 * refused ones with a piece of the expected error. The last test looks for each listed option in
 * the usage text. The lists are kept by hand, so a new option is covered only once it is added to
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Takes `args` by value because it adds the program name in front and needs writable characters
// for argv.
bool Parse(std::vector<std::string> args, CommandLineOptions& out, std::string& error) {
    args.insert(args.begin(), "atelier-duo");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // Pointers are taken only after the insertion above, which may move the strings.
    for (auto& a : args) argv.push_back(a.data());
    // argv ends in a null that argc leaves out: {"--seed", "0"} gives argc 3 and four entries.
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(args.size()), argv.data(), out, error);
}

TEST(CommandLine, AcceptsEveryOptionInBothSpellings) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(const CommandLineOptions&)> check;
    };
    const std::vector<Case> cases = {
        {{},
         [](auto& o) {
             // The row without arguments pins the defaults, window size included.
             EXPECT_FALSE(o.headless || o.help || o.version || o.fresh || o.fullscreen || o.verbose || o.hasSeed);
             EXPECT_EQ(o.windowWidth, 540);
             EXPECT_EQ(o.windowHeight, 960);
         }},
        {{"--headless", "--script", "run.script", "--fresh", "--verbose"},
         [](auto& o) {
             EXPECT_TRUE(o.headless && o.fresh && o.verbose);
             EXPECT_EQ(o.script, "run.script");
         }},
        {{"--script=a b.script", "--data-dir=/tmp/d", "--pictures-dir", "/tmp/p", "--assets=/x/data"},
         [](auto& o) {
             // Only the shell splits on spaces, so a space inside the value has to survive.
             EXPECT_EQ(o.script, "a b.script");
             EXPECT_EQ(o.dataDir, "/tmp/d");
             EXPECT_EQ(o.picturesDir, "/tmp/p");
             EXPECT_EQ(o.assetsDir, "/x/data");
             EXPECT_FALSE(o.headless);  // a script alone implies nothing
         }},
        {{"--seed", "0"},
         [](auto& o) {
             // The flag is what tells an explicit seed of 0 from no seed at all.
             EXPECT_TRUE(o.hasSeed);
             EXPECT_EQ(o.seed, 0u);
         }},
        {{"--seed=4294967295"}, [](auto& o) { EXPECT_EQ(o.seed, 4294967295u); }},
        {{"--lang", "ru", "--lang=pt-BR"}, [](auto& o) { EXPECT_EQ(o.lang, "pt-BR"); }},  // the last one wins
        {{"--windowed", "720x1280"},
         [](auto& o) {
             EXPECT_EQ(o.windowWidth, 720);
             EXPECT_EQ(o.windowHeight, 1280);
         }},
        {{"--windowed=1X2"},
         [](auto& o) {
             // A capital X separates the sizes too, and 1 is accepted as a width.
             EXPECT_EQ(o.windowWidth, 1);
             EXPECT_EQ(o.windowHeight, 2);
         }},
        {{"--fullscreen", "--help", "--version"}, [](auto& o) { EXPECT_TRUE(o.fullscreen && o.help && o.version); }},
        {{"-h"}, [](auto& o) { EXPECT_TRUE(o.help); }},
    };
    for (auto& c : cases) {
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // Fresh options for each row, so a flag set by one can't satisfy the check of the next.
        CommandLineOptions o;
        std::string error;
        // A refusal here ends the whole test, and the rows after it don't run.
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        c.check(o);
    }
}

TEST(CommandLine, RefusesBadArgumentsWithOneClearLine) {
    // Several rows sit at an edge: 4294967296 is one more than the largest seed accepted above,
    // "--script" followed by "--headless" must not take the option as its file name, and "--x=1"
    // is reported without its value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--x"}, "unknown option --x"},
        {{"--x=1"}, "unknown option --x"},
        {{"-v"}, "unknown option -v"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--script"}, "--script needs FILE"},
        {{"--script="}, "--script needs FILE"},
        {{"--script", "--headless"}, "--script needs FILE"},
        {{"--data-dir"}, "--data-dir needs DIR"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12x"}, "--seed needs a whole number"},
        {{"--seed=4294967296"}, "--seed needs a whole number"},
        {{"--windowed"}, "--windowed needs WxH"},
        {{"--windowed", "540"}, "--windowed needs WxH"},
        {{"--windowed", "0x960"}, "--windowed needs WxH"},
        {{"--windowed", "-5x960"}, "--windowed needs WxH"},
        {{"--windowed", "540x960x2"}, "--windowed needs WxH"},
        {{"--windowed", "99999x10"}, "--windowed needs WxH"},
        {{"--lang", "../../etc/passwd"}, "--lang needs a language tag"},
        {{"--windowed", "540x960", "--fullscreen"}, "can't be used together"},
    };
    for (auto& [args, message] : cases) {
        // Only the first two arguments are shown, so the row for --windowed with --fullscreen
        // appears as "--windowed 540x960".
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        CommandLineOptions o;
        o.script = "untouched";
        std::string error;
        // EXPECT lets the remaining rows run after a failure.
        EXPECT_FALSE(Parse(args, o, error));
        // A row needs to give only part of the message, as "can't be used together" does.
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(o.script, "untouched");  // nothing half-parsed reaches the caller
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    std::string usage = UsageText();
    // Options that take a value are listed with their placeholder, so rewording "FILE" or "WxH" in
    // the usage text fails here as well.
    for (const char* opt : {"--help", "--version", "--headless", "--script FILE", "--data-dir DIR", "--pictures-dir DIR", "--assets DIR",
                            "--lang L", "--seed N", "--fresh", "--windowed WxH", "--fullscreen", "--verbose"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

}  // namespace
