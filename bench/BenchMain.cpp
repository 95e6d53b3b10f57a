// Benchmarks of the real game. A benchmark whose run writes an error line to the game log measured a broken
// game: it is reported as failed instead of with a figure, and the run exits with status 1. Lines the run itself
// expects (ExpectErrorLines) pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ErrorLines.h"
#include "platform/core/Log.h"
#include "platform/core/RenderBackend.h"

namespace {

std::mutex g_mutex;
// The error lines of the benchmark running now: how many, and the first few of them kept; the ones it expects.
constexpr size_t kKeptErrors = 100;
size_t g_errorCount = 0;
std::vector<std::string> g_errors;
std::vector<std::string> g_expected;

class ErrorLineReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<std::string> errors, expected;
        size_t count;
        {
            std::lock_guard lock(g_mutex);
            errors.swap(g_errors);
            expected.swap(g_expected);
            count = std::exchange(g_errorCount, 0);
        }
        // Each expected line lets one error line of its text pass; the first one left names the failure.
        for (const std::string& line : expected)
            if (auto it = std::find(errors.begin(), errors.end(), line); it != errors.end()) {
                errors.erase(it);
                --count;
            }
        if (count == 0) return ConsoleReporter::ReportRuns(runs);
        const std::string first = errors.empty() ? std::string("(not kept)") : errors.front().substr(0, 300);
        failed = true;
        std::vector<Run> marked = runs;
        for (Run& r : marked) {
            r.error_occurred = true;
            r.error_message = std::to_string(count) + " error line(s) in the game log, the first: " + first;
        }
        ConsoleReporter::ReportRuns(marked);
    }
    bool failed = false;
};

}  // namespace

void ExpectErrorLines(const std::vector<std::string>& lines) {
    std::lock_guard lock(g_mutex);
    g_expected.insert(g_expected.end(), lines.begin(), lines.end());
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::AddSink([](LogLevel level, const std::string& line) {
        if (level != LogLevel::Error) return;
        std::lock_guard lock(g_mutex);
        if (g_errorCount++ < kKeptErrors) g_errors.push_back(line);
    });
    std::string fontError;
    const std::string fonts = std::string(ATELIER_SOURCE_DIR) + "/data/fonts/";
    if (!FontRenderer::Open(fonts + "Comfortaa-Regular.ttf", fonts + "Comfortaa-Bold.ttf", fontError)) {
        std::fprintf(stderr, "atelier-bench: %s\n", fontError.c_str());
        return 1;
    }
    ErrorLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
