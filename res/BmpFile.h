// 16-bit pictures and their BMP file form, for screen captures.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kesto {

/// A view of Width x Height x1r5g5b5 pixels, rows top to bottom without gaps.
struct TPicture16 {
    std::span<const uint16_t> Pixels;
    int Width = 0;
    int Height = 0;
};

/// The picture as a 16-bit BI_RGB BMP file (5 bits each of red, green and blue; the top bit written as
/// 0), rows bottom to top, each padded to 4 bytes. An empty picture (no pixels) gives no bytes.
std::vector<uint8_t> EncodeBmp16(const TPicture16& picture);

} // namespace kesto
