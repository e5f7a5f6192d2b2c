// Builds a message in a zero-filled buffer: little-endian integers and the protocol's text forms.
#pragma once

#include "platform/ByteWriter.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kesto {

/// Writes the fields of one message. Bytes no field sets are zero; the message ends at the end of its
/// last field or at the minimum size given to Finish, whichever is further. Integers are placed by
/// TByteWriter once the message reaches past them.
class TMessageWriter {
public:
    void Byte(size_t at, uint8_t value) { Int(at, value); }

    template <std::integral T> void Int(size_t at, T value)
    {
        Extend(at + sizeof(T));
        TByteWriter(FBytes).IntAt(at, value);
    }

    /// The text cut to `width` - 1 bytes and a zero byte, in a field of `width` bytes.
    void Text(size_t at, size_t width, std::string_view text);
    /// A word string; the text is cut so that the message stays within kMaxMessageLength.
    void WordString(size_t at, std::string_view text);
    /// A length byte and the text cut to `maxLength` bytes, in a field of maxLength + 1 bytes.
    void ShortString(size_t at, size_t maxLength, std::string_view text);

    /// The message bytes, at least `minSize` of them.
    std::vector<uint8_t> Finish(size_t minSize);

private:
    void Extend(size_t end);

    std::vector<uint8_t> FBytes;
};

} // namespace kesto
