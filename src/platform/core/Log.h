#pragma once
#include <functional>
#include <string>
#include <string_view>

// The game's log. Info lines go to stderr only with --verbose; warnings and errors always.
// Every line is also appended to game.log in the data folder once a file is attached.
// Tests and the automation script observe lines through a sink.
enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // A stored or outside value as a log line shows it: whole when short, else its first `limit` bytes (cut at
    // a character boundary) and its length, so a huge stored text can't flood the log.
    static std::string Excerpt(std::string_view value, size_t limit = 200);

    static void SetVerbose(bool on);
    static bool Verbose();
    // Attach (or detach with an empty path) the game.log file.
    static void AttachFile(const std::string& path);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Returns an id that RemoveSink takes.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};
