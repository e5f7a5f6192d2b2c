// Fuzz target: arbitrary bytes read as a received payload and as server and client messages of every
// code, then rebuilt and formatted as trace lines.
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "net/uWorkBuffer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

void CheckLine(const std::string& line)
{
    if (line.find_first_of("\r\n") != std::string::npos)
        __builtin_trap();
}

void CheckBuilt(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > kesto::kMaxMessageLength)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> message(data, size);
    CheckBuilt(kesto::BuildServerMessage(kesto::ReadServerMessage(message)));
    CheckBuilt(kesto::BuildClientMessage(kesto::ReadClientMessage(message)));
    CheckLine(kesto::FormatServerMessage(message));
    CheckLine(kesto::FormatClientMessage(message));

    // As a payload, after whatever the previous input left in the work buffer: its message must read
    // exactly like the same bytes on their own.
    static kesto::TWorkBuffer work;
    if (work.Load(message) && size >= 2
        && kesto::FormatServerMessage(work.Message()) != kesto::FormatServerMessage(message.subspan(2)))
        __builtin_trap();
    return 0;
}
