// TConnection: the one connection to the game server for the whole run: the socket, both packet
// queues, the send rules, the work buffer, the processing and reconnect timers, the server switch, the
// answer to the server's check, and the routing table that hands each message to its receivers.
#pragma once

#include "net/MessageRoutes.h"
#include "net/ProtocolSettings.h"
#include "net/SendRules.h"
#include "net/uPackets.h"
#include "net/uWorkBuffer.h"
#include "platform/ClientSocket.h"
#include "platform/MainLoop.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kesto {

class IClock;
class IPacketSocket;
class TMessageTrace;
class TPacketReceiver;
class TPacketSender;
class TPathResolver;
struct TSmCheck;

/// Connection states: no connection completed since the server was chosen; the first connection
/// succeeded (the logon may start); a connection after a server switch succeeded (CM_GAMECONNECT sent).
enum class TConnectionState { None = 0, LoggingOn = 1, Switched = 2 };

/// What the connection uses; everything outlives it.
struct TConnectionServices {
    TMainLoop& Loop;
    IClock& Clock;
    TPathResolver& Files;
    /// Receives every message received and sent; may be null.
    TMessageTrace* Trace = nullptr;
    /// Hears what a receiver threw while a message was handed out; the next tick runs again.
    std::function<void(const std::exception& error)> HandleException {};
};

class TConnection {
public:
    static constexpr uint32_t kProcessInterval = 10;
    static constexpr uint32_t kReconnectInterval = 500;
    static constexpr int kMaxPacketsPerTick = 50;
    static constexpr int32_t kQueueSize = 65535;

    TConnection(TConnectionServices services, const TProtocolSettings& protocol);
    ~TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;

    /// Starts the processing timer: every 10 ms it flushes the send queue and hands out at most 50
    /// received messages. The logon window starts it when it is made.
    void StartProcessing();
    /// Connects to a newly chosen server: its first connection is a logon's. False when the address
    /// cannot be opened.
    bool Open(std::string_view address, int port);
    void Close();
    /// Closes the connection and tries the address every 500 ms until it opens; the next connection
    /// sends CM_GAMECONNECT.
    void SwitchServer(std::string address, uint32_t port);
    /// The one send routine (interval rule, numbering, check field); false when the message was dropped.
    bool Send(std::span<const uint8_t> message);
    /// Replaces the send rules for every message; tests keep what the client sends with it.
    void SetSendHook(std::function<bool(std::span<const uint8_t> message)> hook)
    {
        FSendHook = std::move(hook);
    }

    TMessageRoutes& Routes() { return FRoutes; }
    /// One received payload (message length word, then the message); false stops this tick's processing.
    bool DispatchPayload(std::span<const uint8_t> payload);

    /// The first connection to a chosen server is up.
    std::function<void()> OnConnected;
    /// The socket failed; a refused or aborted connection has been closed already.
    std::function<void(const TSocketError& error)> OnError;
    /// A connection that was up has ended.
    std::function<void()> OnLost;

    TConnectionState State() const { return FState; }
    /// True while a server switch waits for its address to open.
    bool Reconnecting() const { return FReconnectTimer != 0; }
    /// The address of the last server switch (empty before the first); the screen capture records it.
    const std::string& SwitchAddress() const { return FSwitchAddress; }
    const TSendRules& SendRules() const { return FSendRules; }
    TClientSocket& Socket() { return FSocket; }
    /// The wire alphabet of the protocol settings; the help library's lines are in its encoding too.
    const TWireAlphabet& Alphabet() const { return FAlphabet; }

private:
    void SocketConnect();
    void SocketRead();
    void SocketError(const TSocketError& error);
    void SocketDisconnect();
    void ReconnectTimerTimer();
    void StopReconnecting();
    void ProcessTimerTimer();
    void ProcessPackets();
    void AnswerCheck(const TSmCheck& check);

    TConnectionServices FServices;
    TWireAlphabet FAlphabet;
    TClientSocket FSocket;
    std::unique_ptr<IPacketSocket> FSocketWriter;
    std::unique_ptr<TPacketSender> FSender;
    std::unique_ptr<TPacketReceiver> FReceiver;
    TSendRules FSendRules;
    TWorkBuffer FWorkBuffer;
    TMessageRoutes FRoutes;
    std::array<uint8_t, kMaxPacketSize> FPacket {};
    std::array<uint8_t, TSendRules::kMaxMessageSize> FOutgoing {};
    std::function<bool(std::span<const uint8_t> message)> FSendHook;
    TTimerId FProcessTimer = 0;
    TTimerId FReconnectTimer = 0;
    TConnectionState FState = TConnectionState::None;
    std::string FSwitchAddress;
    uint32_t FSwitchPort = 0;
    bool FProcessing = false;
    /// Set from the Connected event until the next Disconnected event.
    bool FLinkUp = false;
};

} // namespace kesto
