// The options of the kesto program.
#pragma once

#include "platform/Display.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace kesto {

struct TCommandLine {
    bool ShowHelp = false;
    bool ShowVersion = false;
    /// Runs without a display (tests, servers): pictures are kept, not shown.
    bool Headless = false;
    /// The game folder; empty means the folder of the executable.
    std::filesystem::path GameDir;
    /// Every client message sent and received is written here when not empty.
    std::filesystem::path TraceFile;
    /// Scale mode, filter, window size and full screen of the display.
    TDisplayOptions Display;
    /// Input played into the client by game tick when not empty.
    std::filesystem::path InputScript;
    /// Presented pictures are written here as PNG files when not empty.
    std::filesystem::path DumpFolder;
    /// Of the presented pictures, the first and every N-th after it are written (at least 1).
    int DumpEvery = 1;
    /// The game tick at which the client closes normally.
    std::optional<int32_t> ExitAfter;
    /// Why the arguments were refused; empty when they were accepted.
    std::string Error;
};

/// Reads the arguments after the program name.
TCommandLine ParseCommandLine(std::span<const char* const> args);

/// The text printed for --help.
std::string UsageText();

} // namespace kesto
