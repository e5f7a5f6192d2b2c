// Bounded reads of message fields.
#include "net/uMessageReader.h"

#include "net/uBuffer.h"

#include <algorithm>

namespace kesto {

namespace {

    std::string UpToZero(std::span<const uint8_t> bytes)
    {
        auto end = std::find(bytes.begin(), bytes.end(), uint8_t { 0 });
        return std::string(bytes.begin(), end);
    }

} // namespace

std::span<const uint8_t> TMessageReader::Tail(size_t at) const
{
    return FMessage.subspan(std::min(at, FMessage.size()));
}

std::string TMessageReader::Text(size_t at, size_t width) const
{
    auto tail = Tail(at);
    return UpToZero(tail.first(std::min(width, tail.size())));
}

std::string TMessageReader::WordString(size_t at) const { return GetWordString(Tail(at)); }

std::string TMessageReader::ShortString(size_t at, size_t maxLength) const
{
    size_t length = std::min<size_t>(Byte(at), maxLength);
    auto tail = Tail(at + 1);
    return UpToZero(tail.first(std::min(length, tail.size())));
}

} // namespace kesto
