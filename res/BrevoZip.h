// TBrevoZip: writes one stream as a "BZF0" block of LZRW1-KH chunks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kesto {

/// Packs a byte stream into the "BZF0" block layout: a 20-byte little-endian header ("BZF0", 0, chunk
/// count, original size, data size) and a data area of (16-bit length, LZRW1-KH chunk) pairs for
/// 30,000-byte pieces of the input, every data byte stored complemented.
class TBrevoZip {
public:
    static constexpr size_t kHeaderSize = 20;

    TBrevoZip();

    /// Drops the data area; sizes and count become 0.
    void Clear();
    /// Replaces the data area by the compressed form of `stream`.
    void Compress(std::span<const uint8_t> stream);
    /// Appends the header and the data area to `stream`.
    void WriteTo(std::vector<uint8_t>& stream) const;

    /// The data area as stored, complemented.
    const std::vector<uint8_t>& Data() const { return FData; }
    int32_t DataSize() const { return static_cast<int32_t>(FData.size()); }
    int32_t OrigSize() const { return FOrigSize; }
    int32_t ChunkCount() const { return FChunkCount; }

private:
    std::vector<uint8_t> FData;
    int32_t FOrigSize = 0;
    int32_t FChunkCount = 0;
    std::vector<uint8_t> FOutBuf;
};

} // namespace kesto
