// Benchmarks of the real game. A benchmark whose run writes an error line to the game log measured a broken
// game: it is reported as failed instead of with a figure, and the run exits with status 1.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RenderBackend.h"

namespace {

std::mutex g_mutex;
int g_errors = 0;
std::string g_firstError;

class ErrorLineReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        int errors;
        std::string first;
        {
            std::lock_guard lock(g_mutex);
            errors = g_errors;
            first = g_firstError;
            g_errors = 0;
            g_firstError.clear();
        }
        if (errors == 0) return ConsoleReporter::ReportRuns(runs);
        failed = true;
        std::vector<Run> marked = runs;
        for (Run& r : marked) {
            r.error_occurred = true;
            r.error_message = std::to_string(errors) + " error line(s) in the game log, the first: " + first;
        }
        ConsoleReporter::ReportRuns(marked);
    }
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Log::AddSink([](LogLevel level, const std::string& line) {
        if (level != LogLevel::Error) return;
        std::lock_guard lock(g_mutex);
        if (g_errors++ == 0) g_firstError = line.substr(0, 300);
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
