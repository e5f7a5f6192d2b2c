// LZRW1-KH: literals, back copies of 3..18 bytes found through a 4,096-entry hash, and runs of 16..4095
// equal bytes, with one control bit an item.
#include "res/Lzrw1KH.h"

#include "platform/Errors.h"

#include <algorithm>
#include <array>

namespace kesto {

namespace {

    constexpr uint8_t kFlagCompressed = 0x40;
    constexpr uint8_t kFlagStored = 0x80;
    constexpr uint16_t kEmptySlot = 0xFFFF;
    constexpr size_t kMaxDistance = 4095;
    constexpr size_t kMinCopy = 3;
    constexpr size_t kMaxCopy = 18;
    constexpr size_t kMinRun = 16;
    constexpr size_t kMaxRun = 4095;
    constexpr int kItemsPerGroup = 16;

    using THashTable = std::array<uint16_t, 4096>;

    // At the last two positions of a chunk the bytes past its end count as 0: this only decides which
    // earlier position is tried, and a match is still checked byte by byte within the chunk.
    uint32_t Hash(std::span<const uint8_t> source, size_t x)
    {
        auto at = [&](size_t i) -> uint32_t { return i < source.size() ? source[i] : 0; };
        return (((((at(x) << 4) ^ at(x + 1)) << 4) ^ at(x + 2)) * 40543u >> 4) & 0xFFF;
    }

    size_t RunLength(std::span<const uint8_t> source, size_t x)
    {
        size_t length = 1;
        while (length < kMaxRun && x + length < source.size() && source[x + length] == source[x])
            ++length;
        return length;
    }

    // The length of the copy at `x` (0 when there is none of at least kMinCopy bytes) and its distance.
    // Updates the hash table in every case.
    size_t FindCopy(std::span<const uint8_t> source, size_t x, THashTable& table, size_t& distance)
    {
        uint32_t h = Hash(source, x);
        uint16_t candidate = table[h];
        table[h] = static_cast<uint16_t>(x);
        if (candidate == kEmptySlot || x - candidate > kMaxDistance)
            return 0;
        size_t matched = 0;
        while (matched < kMaxCopy && x + matched < source.size()
            && source[candidate + matched] == source[x + matched])
            ++matched;
        distance = x - candidate;
        return matched >= kMinCopy ? matched : 0;
    }

    void PutWordHighFirst(std::span<uint8_t> dest, size_t at, uint16_t value)
    {
        dest[at] = static_cast<uint8_t>(value >> 8);
        dest[at + 1] = static_cast<uint8_t>(value & 0xFF);
    }

} // namespace

size_t Lzrw1Compress(std::span<const uint8_t> source, std::span<uint8_t> dest)
{
    const size_t count = source.size();
    KESTO_ASSERT(count <= kLzrw1MaxChunk);
    KESTO_ASSERT(dest.size() >= Lzrw1OutputRoom(count));

    THashTable table;
    table.fill(kEmptySlot);
    dest[0] = kFlagCompressed;
    size_t x = 0;
    size_t y = 3;
    size_t z = 1;
    int items = 0;
    uint16_t control = 0;

    while (x < count && y <= count) {
        if (items == kItemsPerGroup) {
            PutWordHighFirst(dest, z, control);
            z = y;
            y += 2;
            items = 0;
        }
        size_t run = RunLength(source, x);
        size_t distance = 0;
        if (run >= kMinRun) {
            dest[y] = 0;
            PutWordHighFirst(dest, y + 1, static_cast<uint16_t>(run - kMinRun));
            dest[y + 3] = source[x];
            y += 4;
            x += run;
            control = static_cast<uint16_t>(control << 1 | 1);
        } else if (size_t length = FindCopy(source, x, table, distance); length > 0) {
            PutWordHighFirst(dest, y, static_cast<uint16_t>(distance << 4 | (length - kMinCopy)));
            y += 2;
            x += length;
            control = static_cast<uint16_t>(control << 1 | 1);
        } else {
            dest[y] = source[x];
            y += 1;
            x += 1;
            control = static_cast<uint16_t>(control << 1);
        }
        ++items;
    }
    // The last group's bits move up so that its first item is still in bit 15.
    control = static_cast<uint16_t>(control << (kItemsPerGroup - items));
    PutWordHighFirst(dest, z, control);

    if (y > count) {
        dest[0] = kFlagStored;
        std::copy(source.begin(), source.end(), dest.begin() + 1);
        return count + 1;
    }
    return y;
}

} // namespace kesto
