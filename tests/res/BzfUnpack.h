// Test-side readers of LZRW1-KH chunks and "BZF0" blocks, to prove that what the writers pack unpacks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kesto::test {

using TBytes = std::vector<uint8_t>;

/// The input of one LZRW1-KH chunk, or nothing when the chunk is malformed.
std::optional<TBytes> Lzrw1Decompress(std::span<const uint8_t> chunk);

/// The header fields and the unpacked content of a "BZF0" block.
struct TBzfBlock {
    int32_t ChunkCount = 0;
    int32_t OrigSize = 0;
    int32_t DataSize = 0;
    TBytes Content;
    /// Each chunk's stored length, in order.
    std::vector<uint16_t> ChunkLengths;
};

/// Reads the block at the start of `bytes`; nothing when it is malformed.
std::optional<TBzfBlock> UnpackBzf(std::span<const uint8_t> bytes);

/// The little-endian 32-bit number at `at`; 0 when the bytes end first.
uint32_t GetLE32(std::span<const uint8_t> bytes, size_t at);

} // namespace kesto::test
