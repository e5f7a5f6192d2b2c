// Command-line options.
#include "shell/CommandLine.h"

#include <string_view>

namespace kesto {

TCommandLine ParseCommandLine(std::span<const char* const> args)
{
    TCommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.ShowHelp = true;
        } else if (arg == "--version") {
            result.ShowVersion = true;
        } else if (arg == "--game-dir") {
            if (i + 1 >= args.size()) {
                result.Error = "--game-dir needs a folder";
                break;
            }
            result.GameDir = args[++i];
        } else if (arg.starts_with("--game-dir=")) {
            result.GameDir = std::string(arg.substr(11));
        } else {
            result.Error = "unknown option: " + std::string(arg);
            break;
        }
    }
    return result;
}

std::string UsageText()
{
    return "Usage: kesto [--game-dir DIR] [--help] [--version]\n"
           "\n"
           "  --game-dir DIR  the game folder with the data files (default: the program's folder)\n"
           "  --help          show this text\n"
           "  --version       show the version\n";
}

} // namespace kesto
