#pragma once
// Reading an automation script: lines into words, words into numbers, and the shared argument checks that
// every command's parse entry uses, so that all commands word their errors alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommands.h"

namespace script {

// Reads the words of one line. Words are split at blanks; "a b" is one word.
class LineReader {
public:
    explicit LineReader(const std::string& line) : line_(line) {}

    bool AtEnd();
    // False at the end of the line or on an unterminated quote (then `error` is set).
    bool Next(std::string& word, std::string& error);
    // Everything after the one blank that follows the last word read, exactly as written.
    std::string Rest();
    // What is left, starting at the next word.
    std::string_view Peek();

private:
    void SkipBlanks();
    const std::string& line_;
    size_t pos_ = 0;
};

// The arguments of one command line, read on behalf of that command's parse entry. Every failing read leaves a
// message in Error().
class ArgReader {
public:
    ArgReader(LineReader& line, const CommandSpec& spec) : line_(line), spec_(spec) {}

    LineReader& Line() { return line_; }
    const CommandSpec& Spec() const { return spec_; }
    std::string& Error() { return error_; }
    // Sets the error and gives false, so a parse entry can `return args.Fail(...)`.
    bool Fail(std::string message);
    // "write it as: <usage>", the tail of most messages.
    std::string Usage() const;

    // Exactly `count` words after the command, and nothing else on the line.
    bool Words(size_t count, std::vector<std::string>& words);
    // `w` as a number from `low` to `high`; `what` names it in the message.
    bool Number(const std::string& w, const char* what, double low, double high, double& out);

private:
    LineReader& line_;
    const CommandSpec& spec_;
    std::string error_;
};

// Reads a whole script. A bad line gives false and "FILE:LINE: message"; `lineCount` is the number of lines.
bool ParseScript(const std::string& text, const std::string& file, std::vector<Command>& commands, int& lineCount, std::string& error);

std::optional<double> ParseNumber(const std::string& text);
std::optional<int32_t> ParseInt(const std::string& text);
std::optional<float> ParseFloat(const std::string& text);
// Shortest text that reads back as the same float: 0.1f prints as 0.1.
std::string FloatText(float v);
std::string Quoted(const std::string& s);
// `s` safe to print on a terminal: control bytes, C1 controls and bytes that are not UTF-8 are written as
// escapes (\n, \t, \r, \xHH, \u0085), so a script or a log line can't move the cursor or recolour the screen.
// Printable text, UTF-8 letters included, is kept as it is.
std::string ForTerminal(const std::string& s);

}  // namespace script
