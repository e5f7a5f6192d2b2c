// Message trace lines.
#include "net/MessageTrace.h"

#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Clock.h"

#include <string>

namespace kesto {

// Formats each message as text and appends it to a file as one flushed line with its direction and
// game tick. The clock is kept by reference and must outlive the trace.
TMessageTrace::TMessageTrace(const std::filesystem::path& fileName, const IClock& clock)
    : FFile(fileName, std::ios::binary | std::ios::trunc)
    , FClock(clock)
{
}

void TMessageTrace::Received(std::span<const uint8_t> message)
{
    WriteLine("recv", FormatServerMessage(message));
}

void TMessageTrace::Sent(std::span<const uint8_t> message, bool accepted)
{
    // "drop" marks a message that was not accepted.
    WriteLine(accepted ? "send" : "drop", FormatClientMessage(message));
}

void TMessageTrace::WriteLine(const char* direction, const std::string& text)
{
    if (!FFile.is_open())
        return;
    FFile << direction << ' ' << FClock.GameTick() << ' ' << text << '\n';
    FFile.flush();
}

} // namespace kesto
