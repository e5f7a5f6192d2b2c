// Command-line options.
#include "shell/CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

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
            // Moves the caller's loop index too, so ParseCommandLine does not read the value as an
            // option. The next argument is taken whatever it looks like, even when it begins with
            // "--".
            return std::string_view(args[++i]);
        }
        // The "=" must follow the name directly: "--scale=fit" yields "fit", while "--scalefit"
        // matches nothing and ends as an unknown option.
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
        // Whatever name is left is taken to be --window-scale. A new option that takes a value
        // must be handled before this point, or its value is read as a window scale.
        auto scale = ParseWindowScale(value);
        if (scale)
            display.WindowScale = *scale;
        return scale.has_value();
    }

    /// A whole decimal number from 1 to INT32_MAX.
    std::optional<int32_t> PositiveNumber(std::string_view text)
    {
        int32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: "12x" stops at the "x" and is refused, as are "0",
        // "-5" and 2147483648, which does not fit.
        if (error != std::errc {} || end != text.data() + text.size() || value < 1)
            return std::nullopt;
        return value;
    }

    /// Applies the value of an option that takes one; false when the value is not acceptable.
    bool ApplyValue(std::string_view name, std::string_view value, TCommandLine& result)
    {
        if (name == "--dump-every" || name == "--exit-after") {
            auto number = PositiveNumber(value);
            if (number && name == "--dump-every")
                result.DumpEvery = *number;
            else if (number)
                result.ExitAfter = *number;
            return number.has_value();
        }
        static constexpr std::pair<std::string_view, std::filesystem::path TCommandLine::*> kPaths[]
            = { { "--game-dir", &TCommandLine::GameDir }, { "--trace-messages", &TCommandLine::TraceFile },
                  { "--input-script", &TCommandLine::InputScript },
                  { "--dump-frames", &TCommandLine::DumpFolder } };
        // A path option needs an entry in kPaths as well as in kValueOptions; with only the latter
        // it would fall through to the display options.
        for (const auto& [option, field] : kPaths) {
            if (name == option) {
                result.*field = std::string(value);
                return true;
            }
        }
        return ApplyDisplayOption(name, value, result.Display);
    }

} // namespace

// Walks the arguments once, left to right, and stops at the first error. When an option is
// repeated the later one wins, so "--windowed --fullscreen" ends in full screen. Help and version
// only set flags; acting on them is left to the caller.
TCommandLine ParseCommandLine(std::span<const char* const> args)
{
    static constexpr std::string_view kValueOptions[] = { "--game-dir", "--trace-messages", "--scale",
        "--filter", "--window-scale", "--input-script", "--dump-frames", "--dump-every", "--exit-after" };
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
        // Each name is compared in full, up to the end of the argument or its "=", so at most one
        // can match and the order of the list does not matter.
        for (std::string_view name : kValueOptions) {
            bool missing = false;
            auto value = OptionValue(name, args, i, missing);
            if (!value)
                continue;
            matched = true;
            // Catches both "--scale" as the last argument and "--scale=", so ApplyValue is never
            // given an empty value.
            if (missing || value->empty())
                result.Error = std::string(name) + " needs a value";
            else if (!ApplyValue(name, *value, result))
                result.Error = "bad value for " + std::string(name) + ": " + std::string(*value);
            break;
        }
        if (!matched)
            result.Error = "unknown option: " + std::string(arg);
    }
    // Tested after the loop so the two options may come in either order. An explicit "--dump-every
    // 1" equals the default and passes without a folder.
    if (result.Error.empty() && result.DumpEvery != 1 && result.DumpFolder.empty())
        result.Error = "--dump-every needs --dump-frames";
    return result;
}

// Written by hand apart from kValueOptions, so a new or changed option has to be entered here as
// well.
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
           "  --input-script FILE    play the input script FILE into the client (see the README)\n"
           "  --dump-frames DIR      write presented pictures to DIR as PNG, named by game tick\n"
           "  --dump-every N         write only the first and every N-th picture (default 1)\n"
           "  --exit-after TICKS     close normally at game tick TICKS (10 ms each)\n"
           "  --help                 show this text\n"
           "  --version              show the version\n";
}

} // namespace kesto
