// The LZRW1-KH compressor that packs the chunks of the capture files' compressed blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kesto {

/// The largest input Lzrw1Compress takes at once.
inline constexpr size_t kLzrw1MaxChunk = 30000;

/// The output room Lzrw1Compress needs for `count` input bytes: its last item may end up to six bytes
/// past `count` before it finds that the output is not smaller and stores the input instead.
constexpr size_t Lzrw1OutputRoom(size_t count) { return count + 6; }

/// Compresses `source` (at most kLzrw1MaxChunk bytes) into `dest` (at least Lzrw1OutputRoom bytes) and
/// returns the output length. The output starts with 0x40 and holds control words and items, or, when
/// that would not be smaller than the input, 0x80 followed by the input unchanged.
size_t Lzrw1Compress(std::span<const uint8_t> source, std::span<uint8_t> dest);

} // namespace kesto
