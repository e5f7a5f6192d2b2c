// TXDib: a 16-bit picture read from a BMP image embedded in another data file.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <vector>

namespace kesto {

/// Width x Height 16-bit colours, rows top first; empty (0 x 0) until a picture is read.
class TXDib {
public:
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    std::span<const uint16_t> Bits() const { return FBits; }

    void Clear();
    /// Reads one 8-, 16- or 24-bit BMP picture from the stream's position and leaves the stream right
    /// after its pixel data. A picture without the "BM" type, of another bit count, or whose data are
    /// too short for its size stays empty; false only when the stream ends before the picture does
    /// (the stream is then left at its end).
    bool LoadFromStream(std::istream& stream);

private:
    bool ReadPicture(std::istream& stream);

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint16_t> FBits;
};

} // namespace kesto
