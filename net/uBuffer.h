// Byte ring, packet ring and the word-prefixed strings that carry text inside messages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

/// A fixed-size ring of bytes. Every operation either does all it is asked or nothing.
class TBuffer {
public:
    /// Allocates `size` bytes; a size of 0 or less, or a failed allocation, leaves a buffer that
    /// refuses every Put.
    explicit TBuffer(int32_t size);

    void Clear();
    /// Stores n bytes, or nothing when n <= 0 or fewer than n bytes are free.
    bool Put(const void* source, int32_t n);
    /// Copies the n oldest bytes without consuming them; false when n <= 0 or fewer are held.
    bool Peek(void* dest, int32_t n) const;
    /// As Peek, then consumes the bytes.
    bool Get(void* dest, int32_t n);
    /// Consumes n bytes without copying them.
    bool Skip(int32_t n);

    int32_t Capacity() const { return FCapacity; }
    int32_t Count() const { return FCount; }
    int32_t ReadPos() const { return FReadPos; }
    int32_t WritePos() const { return FWritePos; }

private:
    int32_t FCapacity = 0;
    int32_t FCount = 0;
    int32_t FReadPos = 0;
    int32_t FWritePos = 0;
    std::unique_ptr<uint8_t[]> FData;
};

/// A queue of at most 8192 whole packets whose bytes lie one after another in one TBuffer.
class TPacketBuffer {
public:
    static constexpr int32_t kMaxPackets = 8192;

    explicit TPacketBuffer(int32_t size);

    void Clear();
    /// Queues one packet of n bytes; false when 8192 are held or the bytes do not fit.
    bool Put(const void* source, int32_t n);
    /// Takes the oldest packet into `dest`; false when none is held or it does not fit in `dest`
    /// (the queue is then unchanged). `length`, when given, receives the packet's length.
    bool Get(std::span<uint8_t> dest, int32_t* length = nullptr);
    int32_t Count() const { return FCount; }

private:
    int32_t FCount = 0;
    int32_t FReadIndex = 0;
    int32_t FWriteIndex = 0;
    std::array<int32_t, kMaxPackets> FLengths {};
    TBuffer FBytes;
};

/// The longest text a word string carries.
inline constexpr int32_t kMaxWordStringText = 4093;

/// Writes the 16-bit length, the text (cut to 4093 bytes, and to what `dest` holds) and a zero byte.
/// Returns the word string's size in the message: text length + 2 (the zero byte is not counted).
int32_t PutWordString(std::span<uint8_t> dest, std::string_view text);

/// Reads a word string from the start of `source`, the rest of the message that holds it. A length above
/// 4093 gives an empty text; the text ends at an embedded zero byte and never reaches past `source`.
std::string GetWordString(std::span<const uint8_t> source);

/// The length word plus 2, as a 16-bit value; 2 when `source` is too short to hold the length word.
uint16_t WordStringSize(std::span<const uint8_t> source);

} // namespace kesto
