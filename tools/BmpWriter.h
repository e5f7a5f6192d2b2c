// Writes BMP pictures: 8-bit picture files and the 8/16/24-bit pictures embedded in effect files.
#pragma once

#include "res/BmpFile.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kesto {

/// An uncompressed 8-bit BMP file (bottom-up rows padded to 4 bytes, a 256-entry colour table) of a
/// picture of at most 255 colours besides 0; nothing when it has more.
std::optional<std::vector<uint8_t>> EncodeBmp8(const TPicture16& picture);

enum class TBmpRowOrder { BottomUp, TopDown };

/// One BMP picture as embedded in effect files: 8 (colour table of the colours used), 16 or 24 bits a
/// pixel, rows packed without padding, the way the embedded-picture reader takes them. Nothing for
/// another bit count or an 8-bit picture of too many colours.
std::optional<std::vector<uint8_t>> EncodeBmpStream(
    const TPicture16& picture, int bitCount, TBmpRowOrder order);

} // namespace kesto
