#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

namespace {
// What --help and --version print goes to a pipe or a file the user chose: a full disk or a closed pipe is an
// error, not a success with nothing written.
int Print(const std::string& text) {
    errno = 0;
    std::cout << text << std::flush;
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "atelier-duo: cannot write to the standard output" << (errno ? std::string(": ") + std::strerror(errno) : "") << "\n";
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLineOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "atelier-duo: " << error << "\n" << UsageText();
        return 2;
    }
    if (options.help) return Print(UsageText());
    if (options.version) return Print(VersionText());
    // Without a display the window would open off-screen, where nobody sees it: say so instead.
    if (!options.headless && options.script.empty() && !AppPaths::HasDisplay(error)) {
        std::cerr << "atelier-duo: " << error << "\n";
        return 1;
    }
    GameApp app(options);
    if (!app.Init(error)) {
        std::cerr << "atelier-duo: " << error << "\n";
        return 1;
    }
    return app.Run();
}
