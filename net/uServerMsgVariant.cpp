// TServerRecord's copying, moving, destroying and comparing, compiled once for every file that holds a
// record; apart from the decoder in uServerMsg.cpp so that the two compile in parallel.
#include "net/uServerMsg.h"

namespace kesto {

TServerRecord::TServerRecord(const TServerRecord& other) = default;
TServerRecord::TServerRecord(TServerRecord&& other) noexcept = default;
TServerRecord& TServerRecord::operator=(const TServerRecord& other) = default;
TServerRecord& TServerRecord::operator=(TServerRecord&& other) noexcept = default;
TServerRecord::~TServerRecord() = default;

bool TServerRecord::operator==(const TServerRecord& other) const
{
    return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
}

} // namespace kesto
