// Message bytes written by hand for the message tests, independent of the message writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kesto::test {

/// A message of `size` zero bytes (at least the code) with fields put at their offsets.
class TMessageBytes {
public:
    explicit TMessageBytes(uint8_t code, size_t size = 1)
        : FBytes(size, 0)
    {
        FBytes[0] = code;
    }

    /// A little-endian integer of `width` bytes.
    TMessageBytes& Int(size_t at, uint64_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i)
            Byte(at + i, static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    TMessageBytes& U8(size_t at, uint64_t value) { return Int(at, value, 1); }
    TMessageBytes& U16(size_t at, uint64_t value) { return Int(at, value, 2); }
    TMessageBytes& U32(size_t at, uint64_t value) { return Int(at, value, 4); }
    /// The bytes of the text, without a terminator (the zero bytes around are the message's).
    TMessageBytes& Chars(size_t at, std::string_view text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            Byte(at + i, static_cast<uint8_t>(text[i]));
        return *this;
    }
    /// A word string: the 16-bit length, then the text.
    TMessageBytes& Word(size_t at, std::string_view text) { return U16(at, text.size()).Chars(at + 2, text); }

    const std::vector<uint8_t>& Bytes() const { return FBytes; }
    operator const std::vector<uint8_t>&() const { return FBytes; }

private:
    void Byte(size_t at, uint8_t value)
    {
        if (FBytes.size() <= at)
            FBytes.resize(at + 1, 0);
        FBytes[at] = value;
    }

    std::vector<uint8_t> FBytes;
};

} // namespace kesto::test
