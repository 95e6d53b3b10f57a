/*
 * Turns floats into text and back through string streams pinned to the classic locale. Writing
 * depends on reading: Shortest raises the precision until Parse gives the same magnitude again,
 * then lays those digits out as fixed or scientific. Parse walks the syntax by hand first, so the
 * stream only sees the prefix already accepted as a number. No state is kept between calls.
 */
#include "platform/core/FloatChars.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

namespace FloatChars {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `word` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[i]) != word[i]) return false;
    return true;
}

// The significant digits (no trailing zeros) and the decimal exponent of |value| printed with `precision`
// significant digits, in the classic locale.
template <class T>
void Digits(T value, int precision, std::string& digits, int& exponent) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::scientific, std::ios::floatfield);
    // In scientific form the precision counts the digits after the point, hence one less than the
    // significant digits.
    os.precision(precision - 1);
    os << std::fabs(value);
    const std::string s = os.str();  // d.ddde+XX
    digits.clear();
    size_t i = 0;
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (IsDigit(s[i])) digits += s[i];
    exponent = i + 1 < s.size() ? std::atoi(s.c_str() + i + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Digits carry no sign, so the comparison is with the magnitude. A candidate rounded up past the
// largest value leaves `back` at 0 and so counts as a mismatch.
template <class T>
bool ReadsBack(const std::string& digits, int exponent, T value) {
    std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
    T back{};
    return Parse(text, back) == text.size() && back == std::fabs(value);
}

template <class T>
std::string ShortestOf(T value) {
    if (std::isnan(value)) return "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    // With max_digits10 digits every finite value reads back, so the loop ends with usable digits
    // even without the break.
    for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
        Digits(value, precision, digits, exponent);
        if (ReadsBack(digits, exponent, value)) break;
    }
    const int n = static_cast<int>(digits.size());
    std::string fixed;
    if (exponent >= 0) {
        // Padding the digits with zeros would not do: the float 1073741824 has the shortest digits
        // 10737418, which would become 1073741800.
        if (n <= exponent + 1) {
            // A whole number is written out exactly, every digit of its binary value, as to_chars does.
            std::ostringstream os;
            os.imbue(std::locale::classic());
            os.setf(std::ios::fixed, std::ios::floatfield);
            os.precision(0);
            os << std::fabs(value);
            fixed = os.str();
        } else {
            // 12.5 has digits "125" and exponent 1, so the point goes after two digits.
            const size_t point = static_cast<size_t>(exponent) + 1;
            fixed = digits.substr(0, point) + "." + digits.substr(point);
        }
    } else {
        // 0.05 has digits "5" and exponent -2, which puts one zero between the point and the
        // digit.
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int e = std::abs(exponent);
    // The exponent has at least two digits, which counts in the length: 100000 becomes "1e+05" (5
    // characters against 6), while 0.001 ties with "1e-03" and stays fixed.
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (e < 10 ? "0" : "") + std::to_string(e);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <class T>
size_t ParseOf(std::string_view text, T& out, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    std::string_view rest = text.substr(i);
    if (StartsWithNoCase(rest, "inf")) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return i + (StartsWithNoCase(rest, "infinity") ? 8 : 3);
    }
    if (StartsWithNoCase(rest, "nan")) {
        size_t end = i + 3;
        // nan(chars) is one token when the brackets close.
        if (end < text.size() && text[end] == '(') {
            // Without a closing bracket, `end` stays just after "nan" and the bracket is left
            // unread.
            size_t j = end + 1;
            while (j < text.size() && (IsDigit(text[j]) || (Lower(text[j]) >= 'a' && Lower(text[j]) <= 'z') || text[j] == '_')) ++j;
            if (j < text.size() && text[j] == ')') end = j + 1;
        }
        out = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return end;
    }
    // Digits on both sides of the point count together, so "5." and ".5" are numbers but "." is
    // not. `nonZero` later tells a true zero from a number that underflowed to zero.
    size_t mantissaDigits = 0;
    bool nonZero = false;
    while (i < text.size() && IsDigit(text[i])) nonZero |= text[i] != '0', ++i, ++mantissaDigits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) nonZero |= text[i] != '0', ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // `i` moves past the 'e' only when a digit follows, so "5e+" reads as "5" and returns 1.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    // The syntax is checked above; the classic locale reads it with the point as the decimal separator.
    std::istringstream is{std::string(text.substr(0, i))};
    is.imbue(std::locale::classic());
    T result{};
    is >> result;
    // The stream fails on overflow, and on a number too small even for a subnormal.
    if (is.fail() || std::isinf(result) || (nonZero && result == 0)) {
        // The length is still returned, so a caller can step over the number although `out` is
        // unchanged.
        if (outOfRange) *outOfRange = true;
        return i;
    }
    out = result;
    return i;
}

}  // namespace

std::string Shortest(double value) { return ShortestOf(value); }
// Float needs its own overload: 0.1f gives "0.1" here, but widened to double it would need many
// more digits to read back.
std::string Shortest(float value) { return ShortestOf(value); }
size_t Parse(std::string_view text, double& out, bool* outOfRange) { return ParseOf(text, out, outOfRange); }
size_t Parse(std::string_view text, float& out, bool* outOfRange) { return ParseOf(text, out, outOfRange); }

}  // namespace FloatChars
