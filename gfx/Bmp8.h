// LoadBmp8: reading an uncompressed 8-bit BMP file (window backgrounds and other single pictures).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

namespace kesto {

class TPathResolver;

struct TBmpColor {
    uint8_t Blue = 0;
    uint8_t Green = 0;
    uint8_t Red = 0;
    uint8_t Reserved = 0;
};

/// An 8-bit picture as read: rows top first, each RowLength bytes (the width rounded up to 4).
struct TBmp8 {
    int32_t Width = 0;
    /// Negative: the rows are stored top-down.
    int32_t Height = 0;
    int32_t RowLength = 0;
    /// The file's colour table; entries it does not hold are 0.
    std::array<TBmpColor, 256> Colors {};
    std::vector<uint8_t> Bits;
};

/// Reads the file; raises EKesto with "%s File not Found", "Not a valid bitmap file", "The image must be
/// an 8bpp (256 color) image", "The image must be uncompressed (RGB encoded)" or, for a file shorter
/// than its headers and rows, "Stream read error".
TBmp8 LoadBmp8(TPathResolver& files, std::string_view fileName);

/// The same from a stream positioned at the start of the file.
TBmp8 LoadBmp8(std::istream& stream);

} // namespace kesto
