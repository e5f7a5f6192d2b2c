// The BMP file and info headers as the picture readers use them.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>

namespace kesto::detail {

constexpr uint16_t kBmpType = 0x4D42; // "BM"
constexpr size_t kBmpFileHeaderSize = 14;
constexpr size_t kBmpInfoHeaderSize = 40;

inline uint16_t ReadLE16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

inline uint32_t ReadLE32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8
        | static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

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

inline TBmpFileHeader ParseBmpFileHeader(const uint8_t* bytes)
{
    return { ReadLE16(bytes), ReadLE32(bytes + 10) };
}

inline TBmpInfoHeader ParseBmpInfoHeader(const uint8_t* bytes)
{
    return { static_cast<int32_t>(ReadLE32(bytes + 4)), static_cast<int32_t>(ReadLE32(bytes + 8)),
        ReadLE16(bytes + 14), ReadLE32(bytes + 16), ReadLE32(bytes + 20), ReadLE32(bytes + 32) };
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

/// Reads exactly `count` bytes; false when the stream ends first.
inline bool ReadExactly(std::istream& stream, void* into, uint64_t count)
{
    return static_cast<bool>(stream.read(static_cast<char*>(into), static_cast<std::streamsize>(count)));
}

} // namespace kesto::detail
