// Test-side LZRW1-KH decompressor and "BZF0" block reader.
#include "tests/res/BzfUnpack.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace kesto::test {

namespace {

    // Unpacks blocks independently of the compressor, so the tests can check its output against
    // the format and not against itself. UnpackBzf checks the header, inverts the data area and
    // walks through the length-prefixed chunks, passing each to Lzrw1Decompress. That function
    // copies literals itself and leaves copy and run items to ExpandItem. Malformed input at any
    // level makes the whole result empty, with no partial content.
    constexpr uint8_t kFlagCompressed = 0x40;
    constexpr uint8_t kFlagStored = 0x80;

    // Applies one copy or run item at `at`; false when it is malformed.
    bool ExpandItem(std::span<const uint8_t> chunk, size_t& at, TBytes& out)
    {
        if (at + 2 > chunk.size())
            return false;
        uint16_t word = static_cast<uint16_t>(chunk[at] << 8 | chunk[at + 1]);
        // A distance of zero marks a run. The upper half of chunk[at + 1] is then zero as well, so
        // the count has 12 bits and a run is 16 to 4111 bytes long.
        if ((word >> 4) == 0) {
            if (at + 4 > chunk.size())
                return false;
            size_t count = static_cast<size_t>(chunk[at + 1] << 8 | chunk[at + 2]) + 16;
            out.insert(out.end(), count, chunk[at + 3]);
            at += 4;
            return true;
        }
        // A copy reaches back 1 to 4095 bytes and is 3 to 18 bytes long: the word 0x0012 means
        // distance 1, length 5.
        size_t distance = word >> 4;
        size_t length = (word & 0xF) + 3u;
        if (distance > out.size())
            return false;
        // Bytes are copied one at a time because source and target may overlap. Distance 1 with
        // length 5 repeats the last byte five times.
        for (size_t i = 0; i < length; ++i)
            out.push_back(out[out.size() - distance]);
        at += 2;
        return true;
    }

} // namespace

std::optional<TBytes> Lzrw1Decompress(std::span<const uint8_t> chunk)
{
    if (chunk.empty())
        return std::nullopt;
    if (chunk[0] == kFlagStored)
        return TBytes(chunk.begin() + 1, chunk.end());
    if (chunk[0] != kFlagCompressed)
        return std::nullopt;
    TBytes out;
    size_t at = 1;
    while (at < chunk.size()) {
        if (at + 2 > chunk.size())
            return std::nullopt;
        uint16_t control = static_cast<uint16_t>(chunk[at] << 8 | chunk[at + 1]);
        at += 2;
        // Bits are used from the highest down, one per item. The last group may have fewer than 16
        // items, so the end of the chunk also ends the loop and the remaining bits are ignored.
        for (int bit = 15; bit >= 0 && at < chunk.size(); --bit) {
            if ((control >> bit & 1) == 0)
                out.push_back(chunk[at++]);
            else if (!ExpandItem(chunk, at, out))
                return std::nullopt;
        }
    }
    return out;
}

uint32_t GetLE32(std::span<const uint8_t> bytes, size_t at) { return TByteReader(bytes).U32At(at); }

std::optional<TBzfBlock> UnpackBzf(std::span<const uint8_t> bytes)
{
    // The size test has to stand first, since the later ones read from the header.
    if (bytes.size() < 20 || !std::equal(bytes.begin(), bytes.begin() + 4, "BZF0") || GetLE32(bytes, 4) != 0)
        return std::nullopt;
    TBzfBlock block;
    block.ChunkCount = static_cast<int32_t>(GetLE32(bytes, 8));
    block.OrigSize = static_cast<int32_t>(GetLE32(bytes, 12));
    block.DataSize = static_cast<int32_t>(GetLE32(bytes, 16));
    // The sign is checked before the cast, which would turn a negative size into a huge one. Bytes
    // after the data area are accepted.
    if (block.DataSize < 0 || bytes.size() - 20 < static_cast<size_t>(block.DataSize))
        return std::nullopt;
    TBytes data(bytes.begin() + 20, bytes.begin() + 20 + block.DataSize);
    // The inversion covers the chunk lengths too, so it must be done before the first one is read.
    for (uint8_t& byte : data)
        byte = static_cast<uint8_t>(~byte);
    size_t at = 0;
    for (int32_t i = 0; i < block.ChunkCount; ++i) {
        if (at + 2 > data.size())
            return std::nullopt;
        uint16_t length = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        at += 2;
        if (at + length > data.size())
            return std::nullopt;
        auto chunk = Lzrw1Decompress(std::span(data).subspan(at, length));
        if (!chunk)
            return std::nullopt;
        block.ChunkLengths.push_back(length);
        block.Content.insert(block.Content.end(), chunk->begin(), chunk->end());
        at += length;
    }
    // The chunks must fill the data area exactly; a remainder means that count and size disagree.
    if (at != data.size())
        return std::nullopt;
    return block;
}

} // namespace kesto::test
