// The desktop program: reads the command line and hands over to the runner.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/DesktopRunner.h"

// Exits with 2 and the usage on stderr for a bad command line, with 0 after help or version on
// stdout, and otherwise with the runner's result. Parsing errors are handled first, so they win
// over help.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<DesktopOptions> options = parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "bopwick: %s\n%s", error.c_str(), usageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", usageText().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("bopwick 0.1\n");
        return 0;
    }
    return DesktopRunner(*options).run();
}
