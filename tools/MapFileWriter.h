// Writes BRVMAP2 map files.
#pragma once

#include "world/clmap.h"

#include <filesystem>
#include <vector>

namespace kesto {

/// Writes a map of `width` x `height` cells given row by row in `cells`. Only whole 40 x 40 blocks are
/// stored, as the format holds; cells past the last whole block are dropped. False when the file
/// cannot be written or `cells` does not hold width x height cells.
bool WriteMapFile(
    const std::filesystem::path& path, int32_t width, int32_t height, const std::vector<TMapCell>& cells);

} // namespace kesto
