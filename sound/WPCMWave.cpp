// Reading and writing the strict 44-byte header of PCM wave files.
#include "sound/WPCMWave.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <array>

namespace kesto {

namespace {

    // Reads and writes PCM waves whose samples start exactly 44 bytes in. ReadHeader collects
    // those bytes in stages and lets DecodeWaveHeader make the full check, then ReadData takes the
    // samples from wherever the stream stands, so it has to follow ReadHeader directly.
    // EncodeWaveHeader writes the same layout back, which lets a caller rebuild a whole file from
    // the format and the samples.
    constexpr uint16_t kPcmFormat = 1;
    constexpr uint32_t kFormatChunkSize = 16;

    bool HasTag(TByteReader& bytes, size_t at, std::string_view tag) { return bytes.TextAt(at, 4) == tag; }

} // namespace

std::optional<TWaveHeader> DecodeWaveHeader(std::span<const uint8_t> bytes)
{
    TByteReader reader(bytes);
    // The size test stands first, so the fixed offsets after it, up to the data size at 40 to 43,
    // lie inside the span.
    if (bytes.size() < kWaveHeaderSize || !HasTag(reader, 0, "RIFF") || !HasTag(reader, 8, "WAVE")
        || !HasTag(reader, 12, "fmt ") || reader.U32At(16) != kFormatChunkSize
        || reader.U16At(20) != kPcmFormat || !HasTag(reader, 36, "data"))
        return std::nullopt;
    TWaveHeader header;
    header.Format.FormatTag = reader.U16At(20);
    header.Format.Channels = reader.U16At(22);
    header.Format.SamplesPerSec = reader.U32At(24);
    header.Format.AvgBytesPerSec = reader.U32At(28);
    header.Format.BlockAlign = reader.U16At(32);
    header.Format.BitsPerSample = reader.U16At(34);
    header.DataSize = reader.U32At(40);
    return header;
}

std::vector<uint8_t> EncodeWaveHeader(const TWaveFormat& format, uint32_t dataSize)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(kWaveHeaderSize);
    TByteWriter out(bytes);
    out.Text("RIFF");
    // The RIFF size counts what follows its own field, so the first 8 bytes are left out: 1000
    // data bytes give 44 - 8 + 1000 = 1036.
    out.U32(static_cast<uint32_t>(kWaveHeaderSize - 8 + dataSize));
    out.Text("WAVE");
    out.Text("fmt ");
    // A 16-byte format chunk ends after BitsPerSample, so the Size member of TWaveFormat is not
    // written.
    out.U32(kFormatChunkSize);
    out.U16(format.FormatTag);
    out.U16(format.Channels);
    out.U32(format.SamplesPerSec);
    out.U32(format.AvgBytesPerSec);
    out.U16(format.BlockAlign);
    out.U16(format.BitsPerSample);
    out.Text("data");
    out.U32(dataSize);
    return bytes;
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
    std::span<uint8_t> all(bytes);
    TByteReader reader(all);
    if (!ReadExactly(*stream, all.first(12)) || !HasTag(reader, 0, "RIFF") || !HasTag(reader, 8, "WAVE"))
        return false;
    if (!ReadExactly(*stream, all.subspan(12, 24)) || !HasTag(reader, 12, "fmt "))
        return false;
    if (!ReadExactly(*stream, all.subspan(36, 8)))
        return false;
    // The early tests cover only the first three tags; the format chunk size, the PCM format and
    // the "data" tag are checked here.
    auto header = DecodeWaveHeader(all);
    if (!header)
        return false;
    // The members change only after every check has passed, so a refused header leaves the earlier
    // values in place; a caller that reuses the object calls Clear first.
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
        // The last piece is cut to what is left: 150000 bytes are read as 65536, 65536 and 18928.
        // A data size of 0 skips the loop and succeeds with an empty buffer.
        size_t piece = std::min<size_t>(kPiece, FDataSize - have);
        buffer.resize(have + piece);
        if (!ReadExactly(stream, std::span(buffer).subspan(have, piece))) {
            buffer.clear();
            // Clearing alone would keep the capacity, so the memory of a cut wave is given back as
            // well.
            buffer.shrink_to_fit();
            return false;
        }
    }
    return true;
}

} // namespace kesto
