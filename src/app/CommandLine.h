#pragma once
#include <cstdint>
#include <string>

// What the player or a test harness asked for on the command line. main() decides what the combinations mean
// (a script without --headless, say); the parser only checks that each option is well formed.
struct CommandLineOptions {
    bool help = false, version = false, headless = false, fresh = false, fullscreen = false, verbose = false;
    std::string script, dataDir, picturesDir, assetsDir, lang;
    bool hasSeed = false;
    uint32_t seed = 0;
    int windowWidth = 540, windowHeight = 960;
};

// Returns true when the arguments are good; otherwise false with `error` set to one line naming the option
// ("unknown option --x", "--windowed needs WxH, e.g. 540x960", ...). Options take their value either as the next
// argument or after '=' (--seed 7, --seed=7). A repeated option keeps its last value.
bool ParseCommandLine(int argc, char** argv, CommandLineOptions& out, std::string& error);

// One line per option, for --help and after a bad command line.
std::string UsageText();

// What --version prints: "atelier-duo 0.1.0" first, as GNU programs do, then the copyright and licence.
std::string VersionText();
