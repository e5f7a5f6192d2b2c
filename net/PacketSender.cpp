// The outgoing packet queue.
#include "net/PacketSender.h"

#include "net/PacketSocket.h"

#include <algorithm>
#include <cstdio>

namespace kesto {

// Encodes packets into frames, queues them in a byte ring and hands them to the socket in order.
// PutPacket only queues; bytes leave when Flush runs with a socket set and writing allowed.
TPacketSender::TPacketSender(std::string name, int32_t size, const TWireAlphabet& alphabet,
    TPathResolver& resolver, const IClock& clock)
    : FName(std::move(name))
    , FAlphabet(alphabet)
    , FBuffer(size > 0 ? size : kDefaultQueueSize)
    , FLog(resolver, clock, FName + "Sender.Log")
{
}

bool TPacketSender::PutPacket(
    int32_t sequence, uint8_t flagA, uint8_t flagB, std::span<const uint8_t> payload)
{
    auto size = EncodeFrame(FAlphabet, sequence, flagA, flagB, payload, FFrame);
    if (!size)
        return false;
    if (FBuffer.Put(FFrame.data(), *size))
        return true;
    char line[160];
    std::snprintf(line, sizeof line, "%sSendBuffer.Put failed BufferSize=%d, InputSize=%d", FName.c_str(),
        FBuffer.Count(), *size);
    FLog.Write(line);
    return false;
}

void TPacketSender::Flush()
{
    if (FSocket == nullptr || !FCanWrite || FBuffer.Count() == 0)
        return;
    int32_t offered = std::min(FBuffer.Count(), kFlushWindow);
    FBuffer.Peek(FWindow.data(), offered);
    // The clamp turns a negative error result into 0 bytes taken, so nothing is lost from the
    // queue. With 10000 bytes queued and 5000 of the offered 8192 taken, 5000 are skipped, 5000
    // stay and writing pauses.
    int32_t taken
        = std::clamp(FSocket->SendBuf(std::span(FWindow).first(static_cast<size_t>(offered))), 0, offered);
    if (taken > 0)
        FBuffer.Skip(taken);
    if (taken < offered)
        FCanWrite = false;
}

} // namespace kesto
