// The work buffer of received payloads.
#include "net/uWorkBuffer.h"

#include <algorithm>

namespace kesto {

bool TWorkBuffer::Load(std::span<const uint8_t> payload)
{
    Clear();
    if (payload.size() >= kSize)
        return false;
    std::copy(payload.begin(), payload.end(), FBytes.begin());
    FSize = payload.size();
    return true;
}

void TWorkBuffer::Clear()
{
    // Only the bytes of the last payload can be non-zero.
    std::fill_n(FBytes.begin(), FSize, uint8_t { 0 });
    FSize = 0;
}

std::span<const uint8_t> TWorkBuffer::Message() const
{
    if (FSize < 2)
        return {};
    return Payload().subspan(2);
}

} // namespace kesto
