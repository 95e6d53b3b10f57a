/*
 * Turns the text of an automation script into a list of commands without running any of them.
 * ParseScript cuts the text into lines, ParseLine looks up the first word in the command table,
 * and that command's parse entry reads the rest through an ArgReader, which shares the LineReader
 * and so carries on where the command name ended. A message set at the bottom travels up as a
 * string until ParseScript puts the file and line in front of it. The first bad line ends the
 * reading and empties the list.
 */
#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "platform/core/FloatChars.h"

namespace script {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One line: blank and comment lines add nothing; anything else is a command from the table.
bool ParseLine(const std::string& line, int number, std::vector<Command>& commands, std::string& error) {
    LineReader r(line);
    // AtEnd has to come first: it rules out an empty rest, on which front() would be undefined.
    if (r.AtEnd() || r.Peek().front() == '#') return true;
    std::string name;
    if (!r.Next(name, error)) return false;
    const CommandSpec* spec = FindCommand(name);
    if (!spec) {
        error = "unknown command '" + name + "'";
        return false;
    }
    Command c;
    c.line = number;
    c.spec = spec;
    // The reader stands just after the command name here, so the parse entry sees the arguments
    // alone.
    ArgReader args(r, *spec);
    if (!spec->parse(args, c)) {
        error = args.Error();
        return false;
    }
    commands.push_back(std::move(c));
    return true;
}

}  // namespace

// ---------------------------------------------------------------- words of a line

bool LineReader::AtEnd() {
    SkipBlanks();
    return pos_ >= line_.size();
}

// At the end of the line this gives false without touching `error`, while a bad quote sets it.
// Callers tell the two apart by that, so `error` should be empty on entry.
bool LineReader::Next(std::string& word, std::string& error) {
    SkipBlanks();
    if (pos_ >= line_.size()) return false;
    if (line_[pos_] == '"') {
        size_t close = line_.find('"', pos_ + 1);
        if (close == std::string::npos) {
            error = "a quoted word has no closing '\"'";
            return false;
        }
        // The quotes are left out: for "a b" at position 0, close is 4, the word is the 3
        // characters from 1, and reading goes on at 5. Two quotes side by side give an empty word,
        // which still counts as a word.
        word = line_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Without this check, "a"b would be read as two words with no blank between them.
        if (pos_ < line_.size() && !IsBlank(line_[pos_])) {
            error = "a blank must follow a quoted word";
            return false;
        }
        return true;
    }
    size_t end = pos_;
    while (end < line_.size() && !IsBlank(line_[end])) ++end;
    word = line_.substr(pos_, end - pos_);
    pos_ = end;
    return true;
}

// Skips one blank at most, so two blanks after the last word leave one at the front of the result.
// Call it straight after Next: AtEnd and Peek move past all the blanks, and those would then be
// lost from the text.
std::string LineReader::Rest() {
    size_t p = pos_;
    if (p < line_.size() && IsBlank(line_[p])) ++p;
    pos_ = line_.size();
    return p < line_.size() ? line_.substr(p) : std::string();
}

// The view points into the line the reader was given and is valid only as long as that string is.
// The next word is not consumed.
std::string_view LineReader::Peek() {
    SkipBlanks();
    return std::string_view(line_).substr(pos_);
}

void LineReader::SkipBlanks() {
    while (pos_ < line_.size() && IsBlank(line_[pos_])) ++pos_;
}

// ---------------------------------------------------------------- arguments of a command

bool ArgReader::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

std::string ArgReader::Usage() const { return std::string("write it as: ") + spec_.usage; }

// Appends to `words` and counts what is already there, so pass an empty vector to read exactly
// `count` words.
bool ArgReader::Words(size_t count, std::vector<std::string>& words) {
    std::string w;
    while (words.size() < count && line_.Next(w, error_)) words.push_back(w);
    // Tested before the count, so that an unclosed quote is reported as such and not as a wrong
    // number of arguments.
    if (!error_.empty()) return false;
    if (words.size() < count || !line_.AtEnd())
        return Fail(std::string(spec_.name) + " takes " + std::to_string(count) + (count == 1 ? " argument; " : " arguments; ") + Usage());
    return true;
}

// Both bounds are allowed values. ParseNumber refuses NaN and infinities, so the two comparisons
// can't be slipped past by a NaN. `out` is written only on success.
bool ArgReader::Number(const std::string& w, const char* what, double low, double high, double& out) {
    auto v = ParseNumber(w);
    if (!v) return Fail("'" + w + "' is not a number (" + what + "); " + Usage());
    if (*v < low || *v > high)
        return Fail(std::string(what) + " must be from " + FloatText(static_cast<float>(low)) + " to " +
                    FloatText(static_cast<float>(high)) + ", not " + w);
    out = *v;
    return true;
}

// ---------------------------------------------------------------- the whole script

bool ParseScript(const std::string& text, const std::string& file, std::vector<Command>& commands, int& lineCount, std::string& error) {
    commands.clear();
    lineCount = 0;
    size_t start = 0;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;  // a byte-order mark some editors write
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        // For "a\n" the second pass starts at 2, the size of the text, and stops here with
        // lineCount 1. An empty text stops here at once with lineCount 0.
        if (nl == std::string::npos && start == text.size()) break;  // no empty last line after a final newline
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Lines ending in CR LF would otherwise carry the CR into their last word or into the text
        // that Rest returns.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineCount;
        std::string why;
        if (!ParseLine(line, lineCount, commands, why)) {
            // The message can hold the file name and raw words from the script, so the whole of it
            // is escaped.
            error = ForTerminal(file + ":" + std::to_string(lineCount) + ": " + why);
            // Commands from the good lines before this one are dropped too, so a refused script
            // can't be run in part. lineCount stays at the bad line.
            commands.clear();
            return false;
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return true;
}

// ---------------------------------------------------------------- text

namespace {

// The whole of `text` as a T; floats must also be finite.
template <typename T>
std::optional<T> FromChars(const std::string& text) {
    T v{};
    if constexpr (std::is_floating_point_v<T>) {
        bool outOfRange = false;
        // The parse has to use up the whole text, so "1.5x" is refused and not read as 1.5.
        if (text.empty() || FloatChars::Parse(text, v, &outOfRange) != text.size() || outOfRange) return std::nullopt;
        if (!std::isfinite(v)) return std::nullopt;
    } else {
        // from_chars takes no leading blank or plus sign. "12a" fails because `end` stops before
        // the 'a', and 2147483648 fails as an int32_t because `ec` reports it out of range.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<double> ParseNumber(const std::string& text) { return FromChars<double>(text); }

std::optional<int32_t> ParseInt(const std::string& text) { return FromChars<int32_t>(text); }

std::optional<float> ParseFloat(const std::string& text) { return FromChars<float>(text); }

std::string FloatText(float v) { return FloatChars::Shortest(v); }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t Utf8Length(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    // The lead byte gives the length. C0 and C1 could only begin overlong forms and F5 upwards
    // would pass U+10FFFF, so these get 0, as does a continuation byte standing first.
    size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the string counts as malformed, and this also keeps the
    // loop below inside the string.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string ForTerminal(const std::string& s) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b < 0x7F) {
            out += s[i++];
            continue;
        }
        if (b == '\n' || b == '\r' || b == '\t') {
            out += b == '\n' ? "\\n" : b == '\r' ? "\\r" : "\\t";
            ++i;
            continue;
        }
        size_t n = b >= 0x80 ? Utf8Length(s, i) : 0;
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {  // C1 controls, U+0080..U+009F
            auto c = static_cast<unsigned char>(s[i + 1]);
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (n > 0) {
            out.append(s, i, n);
            i += n;
            continue;
        } else {
            // Other control bytes, DEL and malformed bytes end up here, for example 1B as \x1b.
            // Just one byte is consumed, so valid text right after a bad byte is still recognised.
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            n = 1;
        }
        i += n;
    }
    return out;
}

}  // namespace script
