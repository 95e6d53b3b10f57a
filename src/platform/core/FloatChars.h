#pragma once
// Number text for floats in the one form the game's files and scripts use ("0.5", "-7", "1e+20"), whatever the
// process's locale says. The standard library of one of our platforms has no floating-point to_chars/from_chars,
// so every float conversion goes through here on every platform.
#include <string>
#include <string_view>

namespace FloatChars {

// The shortest text that reads back as the same value: fixed or scientific, whichever is shorter (fixed on a
// tie), as std::to_chars writes it. Infinities and NaN are "inf", "-inf", "nan".
std::string Shortest(double value);
std::string Shortest(float value);

// Reads a number at the start of `text` as std::from_chars does in its general format: an optional '-', digits
// with an optional point, an optional exponent, or inf/infinity/nan; no leading space or '+'. Returns how many
// characters it read, 0 when there is no number there; `outOfRange` is set (and `out` left alone) when the number
// does not fit the type.
size_t Parse(std::string_view text, double& out, bool* outOfRange = nullptr);
size_t Parse(std::string_view text, float& out, bool* outOfRange = nullptr);

}  // namespace FloatChars
