// How a log line shows a stored value: short ones whole, long ones cut with their length.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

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
