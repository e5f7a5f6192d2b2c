// The BMP file and info headers as the picture readers use them.
#pragma once

#include "platform/ByteReader.h"

#include <cstdint>
#include <istream>
#include <span>

namespace kesto::detail {

constexpr uint16_t kBmpType = 0x4D42; // "BM"
constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kBmpInfoHeaderSize = 40;

struct TBmpFileHeader {
    uint16_t Type;
    uint32_t DataOffset;
};

struct TBmpInfoHeader {
    int32_t Width;
    int32_t Height;
    uint16_t BitCount;
    uint32_t Compression;
    uint32_t ImageSize;
    uint32_t ClrUsed;
};

/// The file header from its kBmpFileHeaderSize bytes; zero fields where `bytes` is shorter.
inline TBmpFileHeader ParseBmpFileHeader(std::span<const uint8_t> bytes)
{
    TByteReader reader(bytes);
    return { reader.U16At(0), reader.U32At(10) };
}

/// The info header from its kBmpInfoHeaderSize bytes; zero fields where `bytes` is shorter.
inline TBmpInfoHeader ParseBmpInfoHeader(std::span<const uint8_t> bytes)
{
    TByteReader reader(bytes);
    return { reader.I32At(4), reader.I32At(8), reader.U16At(14), reader.U32At(16), reader.U32At(20),
        reader.U32At(32) };
}

/// The bytes from the stream's position to its end; 0 when the stream cannot tell.
inline uint64_t RemainingBytes(std::istream& stream)
{
    std::streampos here = stream.tellg();
    if (here < 0)
        return 0;
    stream.seekg(0, std::ios::end);
    std::streampos end = stream.tellg();
    stream.seekg(here);
    return end > here ? static_cast<uint64_t>(end - here) : 0;
}

} // namespace kesto::detail
