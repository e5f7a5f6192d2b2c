// TByteReader: bounds-checked little-endian reads from bytes held elsewhere.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string_view>

namespace kesto {

/// Reads integers, byte spans and fixed-size text fields from a span it does not own, either at an
/// offset or sequentially from a position. Every read is checked against the end: a read that does not
/// fit gives zero (an empty span, an empty text), moves nothing and clears Ok() for good, so a decoder
/// reads a whole record and checks Ok() once. Nothing is ever read outside the span; nothing throws.
class TByteReader {
public:
    TByteReader() = default;
    explicit TByteReader(std::span<const uint8_t> bytes)
        : FBytes(bytes)
    {
    }
    explicit TByteReader(std::string_view bytes)
        : FBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
    {
    }

    /// True while every read so far fitted.
    bool Ok() const { return !FFailed; }
    size_t Size() const { return FBytes.size(); }
    size_t Position() const { return FPosition; }
    size_t Remaining() const { return FBytes.size() - FPosition; }

    // ---- At an offset (the position stays) ----
    /// A little-endian integer of sizeof(T) bytes at `at`.
    template <std::integral T> T IntAt(size_t at) { return static_cast<T>(Field(at, sizeof(T))); }
    uint8_t U8At(size_t at) { return IntAt<uint8_t>(at); }
    uint16_t U16At(size_t at) { return IntAt<uint16_t>(at); }
    uint32_t U32At(size_t at) { return IntAt<uint32_t>(at); }
    int16_t I16At(size_t at) { return IntAt<int16_t>(at); }
    int32_t I32At(size_t at) { return IntAt<int32_t>(at); }
    /// The `count` bytes at `at`; they stay valid as long as the bytes the reader reads.
    std::span<const uint8_t> BytesAt(size_t at, size_t count);
    /// A text field of `width` bytes at `at`: its bytes up to the first zero byte, at most the whole field.
    std::string_view TextAt(size_t at, size_t width);

    // ---- Sequential (from the position, which moves past what was read) ----
    template <std::integral T> T Int() { return static_cast<T>(Next(sizeof(T))); }
    uint8_t U8() { return Int<uint8_t>(); }
    uint16_t U16() { return Int<uint16_t>(); }
    uint32_t U32() { return Int<uint32_t>(); }
    int16_t I16() { return Int<int16_t>(); }
    int32_t I32() { return Int<int32_t>(); }
    std::span<const uint8_t> Bytes(size_t count);
    std::string_view Text(size_t width);
    /// Moves the position `count` bytes on; fails (and stays) when fewer remain.
    void Skip(size_t count);
    /// Moves the position to `at`, which may be the end; fails (and stays) beyond it.
    void Seek(size_t at);

private:
    bool Fits(size_t at, size_t count);
    uint64_t Field(size_t at, size_t size);
    uint64_t Next(size_t size);

    std::span<const uint8_t> FBytes;
    size_t FPosition = 0;
    bool FFailed = false;
};

/// Reads exactly `into.size()` bytes from the stream; false when it ends first.
bool ReadExactly(std::istream& stream, std::span<uint8_t> into);

} // namespace kesto
