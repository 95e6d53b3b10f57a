/*
 * Sends each line to stderr, to an attached file and to the registered sinks. The level methods
 * all go through Write, which prints and copies the sink list under one mutex, then calls the
 * sinks after releasing it.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex;
    bool verbose = false;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

std::string Log::Excerpt(std::string_view value, size_t limit) {
    if (value.size() <= limit) return std::string(value);
    // If byte 200 is inside a character that starts at byte 199, the cut moves back to 199 and
    // that character is left out whole.
    size_t cut = limit;
    // Never split a UTF-8 sequence: back up over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return std::string(value.substr(0, cut)) + "... (" + std::to_string(value.size()) + " bytes)";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::map<int, Sink> sinks;
    std::string line(text);
    {
        // Background scene loading may log, so the shared state is guarded.
        std::lock_guard lock(State().mutex);
        auto& s = State();
        // The verbose switch affects only stderr; the file and the sinks get Info lines
        // regardless.
        if (level != LogLevel::Info || s.verbose) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        if (s.file.is_open()) {
            s.file << Prefix(level) << line << '\n';
            s.file.flush();
        }
        // The copy lets a sink log or remove itself without locking the mutex twice. A sink
        // removed by another thread meanwhile may still receive this line.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

void Log::SetVerbose(bool on) {
    std::lock_guard lock(State().mutex);
    State().verbose = on;
}

bool Log::Verbose() {
    std::lock_guard lock(State().mutex);
    return State().verbose;
}

void Log::AttachFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    auto& s = State();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids only count up, so an old id can't remove a sink added later.
    int id = State().nextSink++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}
