/*
 * Checks FloatChars::Shortest and FloatChars::Parse by running them beside std::to_chars and
 * std::from_chars and demanding the same result. Hand-picked edge values come first, then
 * pseudo-random ones from fixed seeds, so a failure can be repeated. The last test changes the
 * process-wide locale and has to put it back, since later tests run in the same process.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/core/FloatChars.h"

// The desktop's standard library has the conversions the helper stands in for: it must agree with them.
namespace {
template <class T>
std::string StdText(T v) {
    // to_chars writes no terminator, so the length comes from r.ptr. The shortest form of a double
    // needs at most 24 characters, well within the buffer.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
void ExpectSameAsStd(const std::string& text) {
    // Both start from the same odd value because from_chars leaves its output alone on failure:
    // for "1e999" theirs stays -12345, so the final comparison also proves that Parse wrote
    // nothing.
    T ours = -12345, theirs = -12345;
    bool range = false;
    size_t n = FloatChars::Parse(text, ours, &range);
    auto r = std::from_chars(text.data(), text.data() + text.size(), theirs);
    // With no number at the start, only the zero count is compared; the value and the range flag
    // are left open.
    if (r.ec == std::errc::invalid_argument) {
        EXPECT_EQ(n, 0u) << text;
        return;
    }
    EXPECT_EQ(n, static_cast<size_t>(r.ptr - text.data())) << text;
    EXPECT_EQ(range, r.ec == std::errc::result_out_of_range) << text;
    // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
    if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << text;
    else EXPECT_EQ(ours, theirs) << text;
}
}  // namespace

TEST(FloatChars, ShortestMatchesToChars) {
    const double doubles[] = {0.0,    -0.0,      7,
                              -0.5,   100,       1e20,
                              1e21,   123456789, 1234567890123456789.0,
                              0.1,    1.0 / 3,   1e-7,
                              0.0001, 5e-324,    std::numeric_limits<double>::max(),
                              2.5e-5, 1e16,      1e15};
    for (double d : doubles) EXPECT_EQ(FloatChars::Shortest(d), StdText(d)) << d;
    const float floats[] = {0.0f, 0.2f, 0.35f, 3.4028235e38f, 1e-45f, 16777216.0f, 1.17549435e-38f, 123.456f, -1e10f};
    for (float f : floats) EXPECT_EQ(FloatChars::Shortest(f), StdText(f)) << f;
    EXPECT_EQ(FloatChars::Shortest(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FloatChars::Shortest(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(FloatChars::Shortest(std::nan("")), "nan");

    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns spread over all exponents and both signs, subnormals included.
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(FloatChars::Shortest(f), StdText(f)) << bits;
        // A factor in [0.5, 1.5) scaled by 2^-100 to 2^99.
        double d = std::ldexp(static_cast<double>(rng()) / 4294967296.0 + 0.5, static_cast<int>(rng() % 200) - 100);
        ASSERT_EQ(FloatChars::Shortest(d), StdText(d));
    }
}

TEST(FloatChars, ParseMatchesFromChars) {
    const char* texts[] = {"0",         "-0",
                           "0.5",       ".5",
                           "5.",        "-.5",
                           "1e5",       "1E-5",
                           "1e",        "1e+",
                           "1e+x",      "12px",
                           "3.25 7",    "+1",
                           " 1",        "",
                           "-",         ".",
                           "e5",        "inf",
                           "-Infinity", "infx",
                           "nan",       "nan(123)",
                           "nan(",      "1e999",
                           "-1e999",    "1e-999",
                           "1e-40",     "340282356779733661637539395458142568448",
                           "0x10",      "00012",
                           "4.9e-324",  "1.7976931348623157e308"};
    for (const char* t : texts) {
        // The type decides the outcome: "1.7976931348623157e308" is out of range for float but
        // fits double.
        ExpectSameAsStd<float>(t);
        ExpectSameAsStd<double>(t);
    }
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        ExpectSameAsStd<float>(StdText(f));
        ExpectSameAsStd<double>(StdText(static_cast<double>(f) * 1.0000001));
    }
}

TEST(FloatChars, IgnoresTheProcessLocale) {
    // A locale with a decimal comma, where the machine has one; the C locale otherwise still checks the round trip.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the returned string.
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "ru_RU.UTF-8");
    float f = 0;
    // A parser that obeyed a decimal comma would stop at the point and return 1.
    EXPECT_EQ(FloatChars::Parse("0.25", f), 4u);
    EXPECT_EQ(f, 0.25f);
    EXPECT_EQ(FloatChars::Shortest(0.25f), "0.25");
    std::setlocale(LC_ALL, saved.c_str());
}
