/*
 * Parses the command line, answers help or version requests, and otherwise builds the game,
 * initialises it and returns its run's status. Unparsable arguments exit with 2, a failed Init
 * with 1.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    CommandLineOptions options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "atelier-duo: " << error << "\n" << UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << "Atelier Duo " << ATELIER_VERSION << "\n";
        return 0;
    }
    GameApp app(options);
    if (!app.Init(error)) {
        std::cerr << "atelier-duo: " << error << "\n";
        return 1;
    }
    return app.Run();
}
