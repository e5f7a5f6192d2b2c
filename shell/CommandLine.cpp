// Command-line options.
#include "shell/CommandLine.h"

#include <optional>
#include <string_view>

namespace kesto {

namespace {

    /// The value of an option given as "--name VALUE" or "--name=VALUE"; `i` moves past a separate
    /// value. Nothing when `arg` is not this option; `missing` is set when the value is absent.
    std::optional<std::string_view> OptionValue(
        std::string_view name, std::span<const char* const> args, size_t& i, bool& missing)
    {
        std::string_view arg = args[i];
        if (arg == name) {
            if (i + 1 >= args.size()) {
                missing = true;
                return std::string_view {};
            }
            return std::string_view(args[++i]);
        }
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
            return arg.substr(name.size() + 1);
        return std::nullopt;
    }

    /// Applies a display option's value; false when the value is not one of its choices.
    bool ApplyDisplayOption(std::string_view name, std::string_view value, TDisplayOptions& display)
    {
        if (name == "--scale") {
            auto mode = ParseScaleMode(value);
            if (mode)
                display.Scale = *mode;
            return mode.has_value();
        }
        if (name == "--filter") {
            auto filter = ParseScaleFilter(value);
            if (filter)
                display.Filter = *filter;
            return filter.has_value();
        }
        auto scale = ParseWindowScale(value);
        if (scale)
            display.WindowScale = *scale;
        return scale.has_value();
    }

} // namespace

TCommandLine ParseCommandLine(std::span<const char* const> args)
{
    static constexpr std::string_view kValueOptions[]
        = { "--game-dir", "--trace-messages", "--scale", "--filter", "--window-scale" };
    TCommandLine result;
    for (size_t i = 0; i < args.size() && result.Error.empty(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.ShowHelp = true;
            continue;
        }
        if (arg == "--version") {
            result.ShowVersion = true;
            continue;
        }
        if (arg == "--headless") {
            result.Headless = true;
            continue;
        }
        if (arg == "--windowed" || arg == "--fullscreen") {
            result.Display.FullScreen = arg == "--fullscreen";
            continue;
        }
        bool matched = false;
        for (std::string_view name : kValueOptions) {
            bool missing = false;
            auto value = OptionValue(name, args, i, missing);
            if (!value)
                continue;
            matched = true;
            if (missing || value->empty())
                result.Error = std::string(name) + " needs a value";
            else if (name == "--game-dir")
                result.GameDir = std::string(*value);
            else if (name == "--trace-messages")
                result.TraceFile = std::string(*value);
            else if (!ApplyDisplayOption(name, *value, result.Display))
                result.Error = "bad value for " + std::string(name) + ": " + std::string(*value);
            break;
        }
        if (!matched)
            result.Error = "unknown option: " + std::string(arg);
    }
    return result;
}

std::string UsageText()
{
    return "Usage: kesto [options]\n"
           "\n"
           "  --game-dir DIR         the game folder with the data files (default: the program's folder)\n"
           "  --windowed             start in a 640x480 window (Alt+Enter switches)\n"
           "  --fullscreen           start in full screen (the default)\n"
           "  --scale MODE           integer (default), fit or stretch\n"
           "  --filter MODE          nearest (default) or linear\n"
           "  --window-scale N       window size as 1..4 times the picture\n"
           "  --headless             run without a display\n"
           "  --trace-messages FILE  write every client and server message to FILE\n"
           "  --help                 show this text\n"
           "  --version              show the version\n";
}

} // namespace kesto
