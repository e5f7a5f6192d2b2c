// TWPCMWave: the reader of plain PCM wave files, which accepts only the simplest RIFF WAVE layout.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <vector>

namespace kesto {

/// The wave format in the layout of a WAVEFORMATEX, with no extra bytes.
struct TWaveFormat {
    uint16_t FormatTag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
    uint16_t Size = 0;

    friend bool operator==(const TWaveFormat&, const TWaveFormat&) = default;
};

/// What the 44 header bytes of an accepted wave say.
struct TWaveHeader {
    TWaveFormat Format;
    uint32_t DataSize = 0;
};

/// The bytes of the header every accepted wave starts with.
inline constexpr size_t kWaveHeaderSize = 44;

/// Decodes the header: "RIFF", "WAVE", a 16-byte "fmt " chunk of format 1 (PCM) and the "data" chunk
/// right after it. Anything else (an extra chunk first, an 18-byte format chunk, too few bytes) gives
/// nothing.
std::optional<TWaveHeader> DecodeWaveHeader(std::span<const uint8_t> bytes);

/// The 44-byte header of a wave with the given format and data size, as DecodeWaveHeader accepts it.
std::vector<uint8_t> EncodeWaveHeader(const TWaveFormat& format, uint32_t dataSize);

/// Reads one wave from the current position of a stream: first its header, then its samples.
class TWPCMWave {
public:
    /// Forgets format, size and position.
    void Clear();
    /// Reads and checks the header (in three reads of 12, 24 and 8 bytes); on success keeps the format,
    /// the data size and the position of the samples. False on any mismatch or without a stream.
    bool ReadHeader(std::istream* stream);
    /// Reads exactly DataSize() bytes into `buffer`; false, with `buffer` empty, when the stream ends
    /// first. Memory grows with what the stream really holds, never with the size the header claims.
    bool ReadData(std::istream& stream, std::vector<uint8_t>& buffer) const;

    const TWaveFormat& Format() const { return FFormat; }
    uint32_t DataSize() const { return FDataSize; }
    /// The stream position of the first sample, or -1 before a header was read.
    std::streamoff DataPosition() const { return FDataPosition; }

private:
    TWaveFormat FFormat;
    uint32_t FDataSize = 0;
    std::streamoff FDataPosition = -1;
};

} // namespace kesto
