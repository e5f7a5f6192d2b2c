// TClientSession: one connected client of the demo server, from the bytes it sends to the frames it gets.
#pragma once

#include "net/PacketSender.h"
#include "tools/demoserver/ClientPacketReader.h"
#include "tools/demoserver/LogonHandler.h"
#include "tools/demoserver/WorldHandler.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class IPacketSocket;
class TDemoRealm;

/// Reads the client's packets strictly, hands their messages to the logon handler and, once a character
/// is selected, to the world handler, and queues the answers as frames for `socket`. Everything is bounded:
/// the reader holds at most one frame, the output queue kOutputSize bytes (a client that does not read its
/// answers is dropped), and a client that completes no packet for kIdleTimeoutMs is dropped too; the client's
/// keep-alive comes every five minutes.
class TClientSession {
public:
    static constexpr int32_t kOutputSize = 65535;
    static constexpr uint32_t kIdleTimeoutMs = 11 * 60 * 1000;

    /// `socket` must outlive the session.
    TClientSession(TDemoRealm& realm, IPacketSocket& socket);

    /// Bytes as read from the client. False once the client is to be dropped (Reason() says why).
    bool Receive(std::span<const uint8_t> bytes);

    /// The socket can take data again.
    void SetCanWrite() { FSender.SetCanWrite(true); }
    /// Writes queued frames while the socket takes them.
    void Flush();
    bool HasOutput() const { return FSender.Count() > 0; }
    bool WaitingToWrite() const { return HasOutput() && !FSender.CanWrite(); }

    /// The client asked to leave, or was refused for good: close once the output is written.
    bool Closing() const { return FVerdict == TVerdict::Close; }
    /// The client broke the protocol, overflowed its output or went silent: close now.
    bool Dropped() const { return FVerdict == TVerdict::Drop; }
    /// Drops the client when it has been silent too long; true when it is dropped.
    bool CheckIdle();
    std::string_view Reason() const { return FReason; }

private:
    bool OnMessage(std::span<const uint8_t> message);
    void Apply(TVerdict verdict, std::string_view dropReason);
    void Send(const TServerRecord& record);
    void Drop(std::string_view reason);

    TDemoRealm& FRealm;
    TPacketSender FSender;
    TClientPacketReader FReader;
    TLogonHandler FHandler;
    // Declared after the logon handler, so the player leaves the map before the account is released.
    TWorldHandler FWorld;
    TVerdict FVerdict = TVerdict::Keep;
    std::string FReason;
    int32_t FSequence = 0;
    uint32_t FLastPacketMs = 0;
};

} // namespace kesto
