// Reading and writing the strict 44-byte header of PCM wave files.
#include "sound/WPCMWave.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kesto {

namespace {

    constexpr uint16_t kPcmFormat = 1;
    constexpr uint32_t kFormatChunkSize = 16;

    uint16_t Get16(std::span<const uint8_t> bytes, size_t at)
    {
        return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
    }

    uint32_t Get32(std::span<const uint8_t> bytes, size_t at)
    {
        return static_cast<uint32_t>(Get16(bytes, at)) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
    }

    bool HasTag(std::span<const uint8_t> bytes, size_t at, const char (&tag)[5])
    {
        return std::memcmp(bytes.data() + at, tag, 4) == 0;
    }

    void Put16(std::vector<uint8_t>& out, uint16_t value)
    {
        out.push_back(static_cast<uint8_t>(value));
        out.push_back(static_cast<uint8_t>(value >> 8));
    }

    void Put32(std::vector<uint8_t>& out, uint32_t value)
    {
        Put16(out, static_cast<uint16_t>(value));
        Put16(out, static_cast<uint16_t>(value >> 16));
    }

    void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

    bool ReadExactly(std::istream& stream, uint8_t* into, size_t count)
    {
        stream.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
        return static_cast<size_t>(stream.gcount()) == count;
    }

} // namespace

std::optional<TWaveHeader> DecodeWaveHeader(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kWaveHeaderSize || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")
        || !HasTag(bytes, 12, "fmt ") || Get32(bytes, 16) != kFormatChunkSize
        || Get16(bytes, 20) != kPcmFormat || !HasTag(bytes, 36, "data"))
        return std::nullopt;
    TWaveHeader header;
    header.Format.FormatTag = Get16(bytes, 20);
    header.Format.Channels = Get16(bytes, 22);
    header.Format.SamplesPerSec = Get32(bytes, 24);
    header.Format.AvgBytesPerSec = Get32(bytes, 28);
    header.Format.BlockAlign = Get16(bytes, 32);
    header.Format.BitsPerSample = Get16(bytes, 34);
    header.DataSize = Get32(bytes, 40);
    return header;
}

std::vector<uint8_t> EncodeWaveHeader(const TWaveFormat& format, uint32_t dataSize)
{
    std::vector<uint8_t> out;
    out.reserve(kWaveHeaderSize);
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(kWaveHeaderSize - 8 + dataSize));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFormatChunkSize);
    Put16(out, format.FormatTag);
    Put16(out, format.Channels);
    Put32(out, format.SamplesPerSec);
    Put32(out, format.AvgBytesPerSec);
    Put16(out, format.BlockAlign);
    Put16(out, format.BitsPerSample);
    PutTag(out, "data");
    Put32(out, dataSize);
    return out;
}

void TWPCMWave::Clear()
{
    FFormat = {};
    FDataSize = 0;
    FDataPosition = -1;
}

bool TWPCMWave::ReadHeader(std::istream* stream)
{
    if (!stream)
        return false;
    // The three reads follow the chunk layout: RIFF header, format chunk, data chunk header. Each part is
    // checked as soon as it is there, so a wave with another chunk first is refused after 12 + 24 bytes.
    std::array<uint8_t, kWaveHeaderSize> bytes {};
    std::span<const uint8_t> all(bytes);
    if (!ReadExactly(*stream, bytes.data(), 12) || !HasTag(all, 0, "RIFF") || !HasTag(all, 8, "WAVE"))
        return false;
    if (!ReadExactly(*stream, bytes.data() + 12, 24) || !HasTag(all, 12, "fmt "))
        return false;
    if (!ReadExactly(*stream, bytes.data() + 36, 8))
        return false;
    auto header = DecodeWaveHeader(all);
    if (!header)
        return false;
    FFormat = header->Format;
    FDataSize = header->DataSize;
    FDataPosition = stream->tellg();
    return true;
}

bool TWPCMWave::ReadData(std::istream& stream, std::vector<uint8_t>& buffer) const
{
    constexpr size_t kPiece = 64 * 1024;
    buffer.clear();
    while (buffer.size() < FDataSize) {
        size_t have = buffer.size();
        size_t piece = std::min<size_t>(kPiece, FDataSize - have);
        buffer.resize(have + piece);
        if (!ReadExactly(stream, buffer.data() + have, piece)) {
            buffer.clear();
            buffer.shrink_to_fit();
            return false;
        }
    }
    return true;
}

} // namespace kesto
