// TServerRecord's copying, compiled once for every file that holds a record, apart from the decoder
// in uServerMsg.cpp and from the moving, destroying and comparing in uServerMsgVariantMove.cpp, so that
// the three compile in parallel: each costs seconds for a variant of 72 records.
#include "net/uServerMsg.h"

namespace kesto {

TServerRecord::TServerRecord(const TServerRecord& other) = default;
TServerRecord& TServerRecord::operator=(const TServerRecord& other) = default;

} // namespace kesto
