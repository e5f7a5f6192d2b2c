// Bounded reads of message fields: little-endian integers and the protocol's text forms.
#pragma once

#include "platform/ByteReader.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kesto {

/// Reads the fields of one message (byte 0 is the code) through TByteReader. A byte past the end of the
/// message reads as zero, so a field beyond a short message is zero and never a byte of anything else.
class TMessageReader {
public:
    explicit TMessageReader(std::span<const uint8_t> message)
        : FMessage(message)
    {
    }

    size_t Size() const { return FMessage.size(); }
    uint8_t Byte(size_t at) const { return Int<uint8_t>(at); }

    /// A little-endian integer of sizeof(T) bytes at `at`; its bytes past the end count as zero.
    template <std::integral T> T Int(size_t at) const
    {
        std::array<uint8_t, sizeof(T)> padded {};
        std::ranges::copy(Field(at, sizeof(T)), padded.begin());
        return TByteReader(padded).IntAt<T>(0);
    }

    /// A text of at most `width` bytes ended by a zero byte inside the field (text19 has width 19).
    std::string Text(size_t at, size_t width) const;
    /// A word string: 16-bit length, then the text; see GetWordString.
    std::string WordString(size_t at) const;
    /// A length byte, then at most `maxLength` bytes (the field holds maxLength + 1 bytes); the text
    /// also ends at a zero byte.
    std::string ShortString(size_t at, size_t maxLength) const;

private:
    /// The bytes of the field of `width` bytes at `at` that lie inside the message.
    std::span<const uint8_t> Field(size_t at, size_t width) const;

    std::span<const uint8_t> FMessage;
};

} // namespace kesto
