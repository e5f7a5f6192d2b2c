// Bounded reads of message fields: little-endian integers and the protocol's text forms.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kesto {

/// Reads the fields of one message (byte 0 is the code). A byte past the end of the message reads as
/// zero, so a field beyond a short message is zero and never a byte of anything else.
class TMessageReader {
public:
    explicit TMessageReader(std::span<const uint8_t> message)
        : FMessage(message)
    {
    }

    size_t Size() const { return FMessage.size(); }
    uint8_t Byte(size_t at) const { return at < FMessage.size() ? FMessage[at] : 0; }

    /// A little-endian integer of sizeof(T) bytes at `at`.
    template <std::integral T> T Int(size_t at) const
    {
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<uint64_t>(Byte(at + i)) << (8 * i);
        return static_cast<T>(value);
    }

    /// A text of at most `width` bytes ended by a zero byte inside the field (text19 has width 19).
    std::string Text(size_t at, size_t width) const;
    /// A word string: 16-bit length, then the text; see GetWordString.
    std::string WordString(size_t at) const;
    /// A length byte, then at most `maxLength` bytes (the field holds maxLength + 1 bytes); the text
    /// also ends at a zero byte.
    std::string ShortString(size_t at, size_t maxLength) const;

private:
    std::span<const uint8_t> Tail(size_t at) const;

    std::span<const uint8_t> FMessage;
};

} // namespace kesto
