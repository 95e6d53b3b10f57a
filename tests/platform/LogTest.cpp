// How a log line shows a stored value: short ones whole, long ones cut with their length; where the log file goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

TEST(LogTest, AnExcerptKeepsShortValuesAndCutsLongOnesAtACharacterBoundary) {
    struct Case {
        const char* what;
        std::string value;
        size_t limit;
        std::string expected;
    };
    const std::string cyrillic = "\xD0\xB6\xD0\xB6\xD0\xB6";  // three two-byte letters
    const Case cases[] = {
        {"short", "Hair_girl_1/Hair2", 200, "Hair_girl_1/Hair2"},
        {"exactly the limit", std::string(200, 'a'), 200, std::string(200, 'a')},
        {"long", std::string(1 << 20, 'a'), 200, std::string(200, 'a') + "... (1048576 bytes)"},
        {"cut inside a letter", cyrillic, 3, "\xD0\xB6... (6 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Excerpt(c.value, c.limit), c.expected) << c.what;
}

// A link named like the log in the data folder was followed, and the file it pointed to appended to. The link is
// replaced by a file of the game's own; the file outside is untouched.
TEST(LogTest, ALinkInPlaceOfTheLogFileIsReplacedNotFollowed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("atelier-logtest-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "outside.txt") << "keep\n";
    fs::create_symlink(dir / "outside.txt", dir / "game.log");
    Log::AttachFile((dir / "game.log").string());
    Log::Error("a line for the log");
    Log::AttachFile("");
    std::stringstream outside, log;
    outside << std::ifstream(dir / "outside.txt").rdbuf();
    log << std::ifstream(dir / "game.log").rdbuf();
    EXPECT_EQ(outside.str(), "keep\n");
    EXPECT_FALSE(fs::is_symlink(dir / "game.log"));
    EXPECT_EQ(log.str(), "error: a line for the log\n");
    fs::remove_all(dir);
}
