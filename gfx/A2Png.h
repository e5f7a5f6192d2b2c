// PNG files of 16-bit pictures, for test frames, screenshots of the headless host and the data tool.
#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kesto {

class TA2Image;

/// Width x Height x1r5g5b5 colours, rows top first.
struct TPngPixels {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint16_t> Pixels;
};

/// Writes an 8-bit RGB PNG; each 5-bit channel c becomes (c shl 3) or (c shr 2), so reading it back with
/// LoadPng gives the same colours. False when the file cannot be written or the sizes do not match.
bool SavePng(
    int32_t width, int32_t height, std::span<const uint16_t> pixels, const std::filesystem::path& path);
bool SavePng(const TA2Image& image, const std::filesystem::path& path);

/// Reads any PNG: each channel keeps its top five bits; a pixel less than half opaque becomes 0.
TResult<TPngPixels> LoadPng(const std::filesystem::path& path);

} // namespace kesto
