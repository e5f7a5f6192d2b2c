// Builds a message in a zero-filled buffer.
#include "net/uMessageWriter.h"

#include "net/uBuffer.h"
#include "net/uMessages.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kesto {

// Each write first extends the zero-filled buffer to cover its field and then copies into place,
// so fields may be set in any order. Extend only grows the buffer and asserts that the end stays
// within kMaxMessageLength. Finish pads to the minimum size and moves the bytes out, so it must be
// the last call.
void TMessageWriter::Extend(size_t end)
{
    KESTO_ASSERT(end <= kMaxMessageLength);
    if (FBytes.size() < end)
        FBytes.resize(end, 0);
}

void TMessageWriter::Text(size_t at, size_t width, std::string_view text)
{
    KESTO_ASSERT(width > 0);
    Extend(at + width);
    size_t length = std::min(text.size(), width - 1);
    std::memcpy(FBytes.data() + at, text.data(), length);
    // Clears the rest of the field, so a shorter text written over a longer one leaves none of it
    // behind.
    std::fill(FBytes.begin() + static_cast<ptrdiff_t>(at + length),
        FBytes.begin() + static_cast<ptrdiff_t>(at + width), uint8_t { 0 });
}

void TMessageWriter::WordString(size_t at, std::string_view text)
{
    KESTO_ASSERT(at + 2 <= kMaxMessageLength);
    // The assertion above keeps this subtraction from wrapping. At offset 4090, 4093 - 4090 - 2
    // leaves room for 1 byte of text.
    size_t length = std::min(text.size(), kMaxMessageLength - at - 2);
    // PutWordString adds a zero byte after the text that is not part of the message.
    std::vector<uint8_t> field(length + 3);
    PutWordString(field, text.substr(0, length));
    Extend(at + length + 2);
    std::memcpy(FBytes.data() + at, field.data(), length + 2);
}

void TMessageWriter::ShortString(size_t at, size_t maxLength, std::string_view text)
{
    KESTO_ASSERT(maxLength <= 255);
    Extend(at + maxLength + 1);
    size_t length = std::min(text.size(), maxLength);
    Byte(at, static_cast<uint8_t>(length));
    std::memcpy(FBytes.data() + at + 1, text.data(), length);
    std::fill(FBytes.begin() + static_cast<ptrdiff_t>(at + 1 + length),
        FBytes.begin() + static_cast<ptrdiff_t>(at + 1 + maxLength), uint8_t { 0 });
}

std::vector<uint8_t> TMessageWriter::Finish(size_t minSize)
{
    Extend(minSize);
    return std::move(FBytes);
}

} // namespace kesto
