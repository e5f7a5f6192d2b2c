// Writes image library files: "BRV0" (8-bit with one shared palette) and "BRV1" (16-bit).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace kesto {

/// One image of a library: Width x Height colours, rows top first, and its draw offset.
struct TLibraryImage {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Px = 0;
    int32_t Py = 0;
    std::vector<uint16_t> Pixels;
};

enum class TImageLibraryKind { Palette8, Color16 };

/// The file's bytes. Rows are padded to a multiple of 4 pixels with colour 0, as the format stores them.
/// Nothing when an image's pixels do not match its size, or when a Palette8 library holds more than 255
/// colours besides 0.
std::optional<std::vector<uint8_t>> EncodeImageLibrary(
    std::span<const TLibraryImage> images, TImageLibraryKind kind);

/// Encodes and writes the file; false when encoding or writing fails.
bool WriteImageLibrary(
    const std::filesystem::path& path, std::span<const TLibraryImage> images, TImageLibraryKind kind);

/// The width the format stores for an image: rounded up to a multiple of 4.
constexpr int32_t PaddedWidth(int32_t width) { return (width + 3) / 4 * 4; }

} // namespace kesto
