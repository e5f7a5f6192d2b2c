// Byte ring, packet ring and word strings.
#include "net/uBuffer.h"

#include "platform/ByteReader.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace kesto {

// Stores bytes in a fixed ring, queues whole packets on top of that ring, and encodes or decodes
// text behind a 16-bit length. TBuffer counts the held bytes in FCount, because equal read and
// write positions can mean either empty or full. TPacketBuffer keeps its bytes in FBytes and their
// lengths in FLengths, and the two must advance together or packet boundaries are lost.
TBuffer::TBuffer(int32_t size)
{
    if (size <= 0)
        return;
    FData.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    if (FData)
        FCapacity = size;
}

void TBuffer::Clear()
{
    FCount = 0;
    FReadPos = 0;
    FWritePos = 0;
}

bool TBuffer::Put(const void* source, int32_t n)
{
    // Without storage FCapacity is 0, so any positive n is refused here and the modulo below never
    // divides by zero.
    if (n <= 0 || FCapacity - FCount < n)
        return false;
    auto* bytes = static_cast<const uint8_t*>(source);
    // Splits the copy where the storage ends: with capacity 10, FWritePos 8 and n 5, two bytes go
    // to 8 and 9, three to 0 to 2, and FWritePos becomes 3.
    int32_t first = std::min(n, FCapacity - FWritePos);
    std::memcpy(FData.get() + FWritePos, bytes, static_cast<size_t>(first));
    std::memcpy(FData.get(), bytes + first, static_cast<size_t>(n - first));
    FWritePos = (FWritePos + n) % FCapacity;
    FCount += n;
    return true;
}

bool TBuffer::Peek(void* dest, int32_t n) const
{
    if (n <= 0 || FCount < n)
        return false;
    auto* bytes = static_cast<uint8_t*>(dest);
    int32_t first = std::min(n, FCapacity - FReadPos);
    std::memcpy(bytes, FData.get() + FReadPos, static_cast<size_t>(first));
    std::memcpy(bytes + first, FData.get(), static_cast<size_t>(n - first));
    return true;
}

bool TBuffer::Get(void* dest, int32_t n)
{
    if (!Peek(dest, n))
        return false;
    return Skip(n);
}

bool TBuffer::Skip(int32_t n)
{
    if (n <= 0 || FCount < n)
        return false;
    FReadPos = (FReadPos + n) % FCapacity;
    FCount -= n;
    return true;
}

TPacketBuffer::TPacketBuffer(int32_t size)
    : FBytes(size)
{
}

void TPacketBuffer::Clear()
{
    FCount = 0;
    FReadIndex = 0;
    FWriteIndex = 0;
    FLengths.fill(0);
    FBytes.Clear();
}

bool TPacketBuffer::Put(const void* source, int32_t n)
{
    // The packet count is tested first, so a full length ring leaves FBytes untouched.
    if (FCount >= kMaxPackets || !FBytes.Put(source, n))
        return false;
    FLengths[static_cast<size_t>(FWriteIndex)] = n;
    FWriteIndex = (FWriteIndex + 1) % kMaxPackets;
    ++FCount;
    return true;
}

bool TPacketBuffer::Get(std::span<uint8_t> dest, int32_t* length)
{
    if (FCount == 0)
        return false;
    int32_t n = FLengths[static_cast<size_t>(FReadIndex)];
    // The size test must precede FBytes.Get, which consumes. A packet too big for `dest` stays at
    // the head and holds back those behind it.
    if (static_cast<size_t>(n) > dest.size() || !FBytes.Get(dest.data(), n))
        return false;
    FLengths[static_cast<size_t>(FReadIndex)] = 0;
    FReadIndex = (FReadIndex + 1) % kMaxPackets;
    --FCount;
    if (length != nullptr)
        *length = n;
    return true;
}

int32_t PutWordString(std::span<uint8_t> dest, std::string_view text)
{
    KESTO_ASSERT(dest.size() >= 3);
    // Reserves two length bytes and the final zero: a `dest` of 10 takes 7 bytes of a longer text
    // and the result is 9.
    size_t length = std::min({ text.size(), static_cast<size_t>(kMaxWordStringText), dest.size() - 3 });
    dest[0] = static_cast<uint8_t>(length & 0xFF);
    dest[1] = static_cast<uint8_t>(length >> 8);
    std::memcpy(dest.data() + 2, text.data(), length);
    dest[2 + length] = 0;
    return static_cast<int32_t>(length) + 2;
}

std::string GetWordString(std::span<const uint8_t> source)
{
    // A source too short for the length word reads as an empty text.
    TByteReader reader(source);
    uint16_t length = reader.U16();
    if (length > kMaxWordStringText)
        return {};
    auto text = reader.Bytes(std::min<size_t>(length, reader.Remaining()));
    auto end = std::find(text.begin(), text.end(), uint8_t { 0 });
    return std::string(text.begin(), end);
}

uint16_t WordStringSize(std::span<const uint8_t> source)
{
    // Length words above 4093 count in full here, although GetWordString reads them as empty;
    // 65534 wraps to 0.
    return static_cast<uint16_t>(TByteReader(source).U16At(0) + 2);
}

} // namespace kesto
