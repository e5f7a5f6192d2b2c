// TByteReader and the exact stream read.
#include "platform/ByteReader.h"

#include <algorithm>

namespace kesto {

// Serves bounds-checked little-endian reads in which every access first passes through Fits, the
// one place that records a failure. Offset reads leave the position alone, while sequential ones
// advance it only after the check passes. The failure flag is never cleared here, so a caller can
// decode a run of fields and test the outcome once.
bool TByteReader::Fits(size_t at, size_t count)
{
    // Subtracting, rather than testing at + count, avoids size_t overflow: with 10 bytes, at 8
    // leaves 2, so count 3 fails.
    bool fits = at <= FBytes.size() && count <= FBytes.size() - at;
    FFailed = FFailed || !fits;
    return fits;
}

uint64_t TByteReader::Field(size_t at, size_t size)
{
    if (!Fits(at, size))
        return 0;
    uint64_t value = 0;
    // The byte is widened first because an int could not be shifted by 32 or more.
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint64_t>(FBytes[at + i]) << (8 * i);
    return value;
}

uint64_t TByteReader::Next(size_t size)
{
    if (!Fits(FPosition, size))
        return 0;
    uint64_t value = Field(FPosition, size);
    FPosition += size;
    return value;
}

std::span<const uint8_t> TByteReader::BytesAt(size_t at, size_t count)
{
    if (!Fits(at, count))
        return {};
    return FBytes.subspan(at, count);
}

std::string_view TByteReader::TextAt(size_t at, size_t width)
{
    auto field = BytesAt(at, width);
    auto end = std::find(field.begin(), field.end(), uint8_t { 0 });
    return { reinterpret_cast<const char*>(field.data()), static_cast<size_t>(end - field.begin()) };
}

std::span<const uint8_t> TByteReader::Bytes(size_t count)
{
    if (!Fits(FPosition, count))
        return {};
    FPosition += count;
    return FBytes.subspan(FPosition - count, count);
}

std::string_view TByteReader::Text(size_t width)
{
    if (!Fits(FPosition, width))
        return {};
    FPosition += width;
    return TextAt(FPosition - width, width);
}

void TByteReader::Skip(size_t count)
{
    if (Fits(FPosition, count))
        FPosition += count;
}

void TByteReader::Seek(size_t at)
{
    if (Fits(at, 0))
        FPosition = at;
}

bool ReadExactly(std::istream& stream, std::span<uint8_t> into)
{
    stream.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(into.size()));
    return static_cast<size_t>(stream.gcount()) == into.size();
}

} // namespace kesto
