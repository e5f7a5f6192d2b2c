// TServerRecord's moving, destroying and comparing, compiled once; its copying is in
// uServerMsgVariant.cpp, apart, so that the two halves compile in parallel.
#include "net/uServerMsg.h"

namespace kesto {

TServerRecord::TServerRecord(TServerRecord&& other) noexcept = default;
TServerRecord& TServerRecord::operator=(TServerRecord&& other) noexcept = default;
TServerRecord::~TServerRecord() = default;

bool TServerRecord::operator==(const TServerRecord& other) const
{
    return static_cast<const variant&>(*this) == static_cast<const variant&>(other);
}

} // namespace kesto
