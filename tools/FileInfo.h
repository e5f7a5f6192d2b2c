// The "info" report: what a game data file holds, read through the client's own readers.
#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <string>

namespace kesto {

/// A text report of the file's kind, its header and its entries (image libraries, BMP pictures, maps,
/// tile and object libraries, effect files, waves, the wave library, record tables, text tables, the string
/// table, the server list, the help index and its content file, and the sprite preload list). An error names
/// a file that cannot be read or whose kind is not known.
TResult<std::string> DescribeFile(const std::filesystem::path& path);

} // namespace kesto
