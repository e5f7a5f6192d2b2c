// Program entry of the kesto client.
#include "shell/CommandLine.h"

#include <cstdio>
#include <span>

int main(int argc, char** argv)
{
    using namespace kesto;
    TCommandLine options
        = ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
    if (!options.Error.empty()) {
        std::fprintf(stderr, "kesto: %s\n%s", options.Error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.ShowHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.ShowVersion) {
        std::puts("kesto " KESTO_VERSION);
        return 0;
    }
    std::puts("kesto: the client cannot run a game yet; this build only checks its options.");
    return 0;
}
