// TPacketSender: the outgoing queue that frames, encodes and writes packets to the socket.
#pragma once

#include "net/QueueLog.h"
#include "net/WireAlphabet.h"
#include "net/uBuffer.h"
#include "net/uPackets.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kesto {

class IClock;
class IPacketSocket;
class TPathResolver;

/// Frames wait in a byte ring until the socket can take them; the ring never grows. Overflows go to the
/// log ".\Log\" + name + "Sender.Log".
class TPacketSender {
public:
    /// Offered to the socket per Flush at most.
    static constexpr int32_t kFlushWindow = 8192;

    /// A size of 0 or less gives the default of 16384 bytes.
    TPacketSender(std::string name, int32_t size, const TWireAlphabet& alphabet, TPathResolver& resolver,
        const IClock& clock);

    void Clear() { FBuffer.Clear(); }
    /// The connected socket, or nullptr; not owned.
    void SetSocket(IPacketSocket* socket) { FSocket = socket; }
    void SetCanWrite(bool canWrite) { FCanWrite = canWrite; }
    bool CanWrite() const { return FCanWrite; }
    /// Framed bytes waiting to be written.
    int32_t Count() const { return FBuffer.Count(); }

    /// Queues the frame of one packet whole; false for a payload over 4096 bytes or when the frame does
    /// not fit (that one is logged).
    bool PutPacket(int32_t sequence, uint8_t flagA, uint8_t flagB, std::span<const uint8_t> payload);
    /// Offers the oldest bytes (8192 at most) to the socket while it can write; what it did not take
    /// stays queued in order, and writing pauses until SetCanWrite(true).
    void Flush();

private:
    std::string FName;
    TWireAlphabet FAlphabet;
    TBuffer FBuffer;
    TQueueLog FLog;
    IPacketSocket* FSocket = nullptr;
    bool FCanWrite = false;
    std::array<uint8_t, kMaxFrameSize> FFrame {};
    std::array<uint8_t, kFlushWindow> FWindow {};
};

} // namespace kesto
