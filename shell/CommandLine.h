// The options of the kesto program.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace kesto {

struct TCommandLine {
    bool ShowHelp = false;
    bool ShowVersion = false;
    /// The game folder; empty means the folder of the executable.
    std::filesystem::path GameDir;
    /// Why the arguments were refused; empty when they were accepted.
    std::string Error;
};

/// Reads the arguments after the program name.
TCommandLine ParseCommandLine(std::span<const char* const> args);

/// The text printed for --help.
std::string UsageText();

} // namespace kesto
