#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace {
struct LogState {
    std::mutex mutex;
    bool verbose = false;
    int file = -1;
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
        if (level != LogLevel::Info || s.verbose) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        if (s.file >= 0) {
            std::string out = std::string(Prefix(level)) + line + '\n';
            // One write per line (O_APPEND): a line is never interleaved with another process's.
            for (size_t done = 0; done < out.size();) {
                ssize_t n = ::write(s.file, out.data() + done, out.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // a full disk costs log lines, never the game
                done += static_cast<size_t>(n);
            }
        }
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

namespace {
// The log file in the data folder, never what a link there points to: a link put in its place is replaced by a
// file of our own, and anything but a plain file (a folder, a pipe that would block) is not written to.
int OpenLogFile(const std::string& path) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), kFlags, 0644);
    if (fd < 0 && errno == ELOOP) {
        std::fprintf(stderr, "warning: %s was a link; it is replaced by a file of its own\n", path.c_str());
        if (::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), kFlags | O_EXCL, 0644);
    }
    if (fd < 0) {
        std::fprintf(stderr, "warning: the log file %s can't be opened: %s\n", path.c_str(), std::strerror(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "warning: %s is not a plain file; nothing is logged to it\n", path.c_str());
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

void Log::AttachFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    auto& s = State();
    if (s.file >= 0) ::close(s.file);
    s.file = path.empty() ? -1 : OpenLogFile(path);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextSink++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}
