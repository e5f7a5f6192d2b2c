// The demo game folder: every file the client reads, generated the same way on every run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kesto {

/// The demo server's address and port, which the folder's server list names.
inline constexpr const char* kDemoServerAddress = "127.0.0.1";
inline constexpr const char* kDemoServerPort = "3051";

/// Writes the demo world into `dir` (created when missing; files already there are replaced). Returns
/// the names of the files that could not be written; empty on success.
std::vector<std::string> WriteDemoFolder(const std::filesystem::path& dir);

} // namespace kesto
