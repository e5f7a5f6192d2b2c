// Bounded reads of message fields.
#include "net/uMessageReader.h"

#include "net/uBuffer.h"

namespace kesto {

namespace {

    /// The field's bytes up to its first zero byte.
    std::string UpToZero(std::span<const uint8_t> field)
    {
        return std::string(TByteReader(field).TextAt(0, field.size()));
    }

} // namespace

std::span<const uint8_t> TMessageReader::Field(size_t at, size_t width) const
{
    size_t start = std::min(at, FMessage.size());
    return TByteReader(FMessage).BytesAt(start, std::min(width, FMessage.size() - start));
}

std::string TMessageReader::Text(size_t at, size_t width) const { return UpToZero(Field(at, width)); }

std::string TMessageReader::WordString(size_t at) const { return GetWordString(Field(at, FMessage.size())); }

std::string TMessageReader::ShortString(size_t at, size_t maxLength) const
{
    return UpToZero(Field(at + 1, std::min<size_t>(Byte(at), maxLength)));
}

} // namespace kesto
