// The connection to the game server: socket events, the server switch, processing and dispatch.
#include "net/Connection.h"

#include "net/MessageTrace.h"
#include "net/PacketReceiver.h"
#include "net/PacketSender.h"
#include "net/PacketSocket.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"

#include <algorithm>
#include <utility>

namespace kesto {

namespace {

    constexpr int kConnectionRefused = 10061;
    constexpr int kConnectionAborted = 10053;
    constexpr size_t kReadSize = 4096;
    /// A packet must hold its header, the message length word and a code byte.
    constexpr int32_t kMinPacketLength = kPacketHeaderSize + 3;
    /// The name of the connection's own routes in the table.
    constexpr std::string_view kReceiverName = "Connection";

    /// What the packet sender writes to: the connected client socket.
    class TSocketWriter final : public IPacketSocket {
    public:
        explicit TSocketWriter(TClientSocket& socket)
            : FSocket(socket)
        {
        }
        int32_t SendBuf(std::span<const uint8_t> bytes) override
        {
            return static_cast<int32_t>(FSocket.Send(bytes));
        }

    private:
        TClientSocket& FSocket;
    };

} // namespace

TConnection::TConnection(TConnectionServices services, const TProtocolSettings& protocol)
    : FServices(std::move(services))
    , FAlphabet(protocol.Alphabet)
    , FSocket(FServices.Loop)
    , FSocketWriter(std::make_unique<TSocketWriter>(FSocket))
    , FSender(std::make_unique<TPacketSender>(
          "Sender", kQueueSize, protocol.Alphabet, FServices.Files, FServices.Clock))
    , FReceiver(std::make_unique<TPacketReceiver>(
          "Receiver", kQueueSize, protocol.Alphabet, FServices.Files, FServices.Clock))
    , FSendRules(FServices.Clock, protocol.CheckTable)
{
    FSender->Clear();
    FReceiver->Clear();
    FSendRules.SetSender(FSender.get());
    FSocket.OnConnect = [this] { SocketConnect(); };
    FSocket.OnWrite = [this] { FSender->SetCanWrite(true); };
    FSocket.OnRead = [this] { SocketRead(); };
    FSocket.OnError = [this](const TSocketError& error) { SocketError(error); };
    FSocket.OnDisconnect = [this] { SocketDisconnect(); };
    FRoutes.On<TSmCheck>(SM_CHECK, kReceiverName, [this](const TSmCheck& check) { AnswerCheck(check); });
    // The socket is closed by the switch, which ends this tick's processing.
    FRoutes.On<TSmReconnect>(SM_RECONNECT, kReceiverName,
        [this](const TSmReconnect& reconnect) { SwitchServer(reconnect.Address, reconnect.Port); });
}

TConnection::~TConnection()
{
    FServices.Loop.DestroyTimer(FProcessTimer);
    StopReconnecting();
    FSendRules.SetSender(nullptr);
    FSender->SetSocket(nullptr);
    FSocket.OnDisconnect = nullptr;
    FSocket.Close();
}

void TConnection::StartProcessing()
{
    if (FProcessTimer == 0)
        FProcessTimer = FServices.Loop.CreateTimer(kProcessInterval, [this] { ProcessTimerTimer(); });
}

// ---- Connecting and the server switch ----------------------------------------------------------------

bool TConnection::Open(std::string_view address, int port)
{
    FState = TConnectionState::None;
    return FSocket.Open(address, port);
}

void TConnection::Close() { FSocket.Close(); }

void TConnection::SocketConnect()
{
    FSender->Clear();
    FReceiver->Clear();
    FSender->SetSocket(FSocketWriter.get());
    FSendRules.ResetSequence();
    FLinkUp = true;
    switch (FState) {
    case TConnectionState::None:
        if (OnConnected)
            OnConnected();
        FState = TConnectionState::LoggingOn;
        break;
    case TConnectionState::LoggingOn:
        Send(BuildClientMessage(TCmGameConnect {}));
        FState = TConnectionState::Switched;
        break;
    case TConnectionState::Switched:
        break;
    }
}

void TConnection::SocketRead()
{
    std::array<uint8_t, kReadSize> bytes;
    size_t count = FSocket.Receive(bytes);
    if (count > 0)
        FReceiver->PutData(std::span<const uint8_t>(bytes.data(), count));
}

void TConnection::SocketError(const TSocketError& error)
{
    if (error.Code == kConnectionRefused || error.Code == kConnectionAborted)
        FSocket.Close();
    if (OnError)
        OnError(error);
}

void TConnection::SocketDisconnect()
{
    FSender->SetSocket(nullptr);
    FSender->Clear();
    FReceiver->Clear();
    // Only a connection that was up can be lost: the end of an attempt that never connected follows
    // the end of the game's connection, which was handled then.
    if (std::exchange(FLinkUp, false) && OnLost)
        OnLost();
}

void TConnection::SwitchServer(std::string address, uint32_t port)
{
    StopReconnecting();
    FSwitchAddress = std::move(address);
    FSwitchPort = port;
    FSocket.Close();
    FReconnectTimer = FServices.Loop.CreateTimer(kReconnectInterval, [this] { ReconnectTimerTimer(); });
}

void TConnection::ReconnectTimerTimer()
{
    // A port beyond 16 bits cannot be opened and keeps the timer retrying, like any other failure.
    int port = FSwitchPort > 65535 ? -1 : static_cast<int>(FSwitchPort);
    if (FSocket.Open(FSwitchAddress, port))
        StopReconnecting();
}

void TConnection::StopReconnecting()
{
    FServices.Loop.DestroyTimer(FReconnectTimer);
    FReconnectTimer = 0;
}

// ---- Processing, sending and dispatch -----------------------------------------------------------------

void TConnection::ProcessTimerTimer()
{
    // A message box opened by a receiver runs the loop, and this timer with it; a nested tick would
    // overwrite the work buffer under the receivers still reading it.
    if (FProcessing)
        return;
    struct TProcessing {
        bool& Flag;
        ~TProcessing() { Flag = false; }
    } processing { FProcessing };
    FProcessing = true;
    try {
        ProcessPackets();
    } catch (const std::exception& error) {
        if (!FServices.HandleException)
            throw;
        FServices.HandleException(error);
    }
}

void TConnection::ProcessPackets()
{
    FSender->Flush();
    FReceiver->Process();
    for (int count = 0; count < kMaxPacketsPerTick; ++count) {
        int32_t length = 0;
        if (!FSocket.Active() || FReceiver->Count() == 0 || !FReceiver->GetPacket(FPacket, &length))
            break;
        if (length < kMinPacketLength)
            continue;
        auto payload = std::span<const uint8_t>(FPacket).subspan(
            kPacketHeaderSize, static_cast<size_t>(length - kPacketHeaderSize));
        if (!DispatchPayload(payload))
            break;
    }
}

bool TConnection::DispatchPayload(std::span<const uint8_t> payload)
{
    if (!FWorkBuffer.Load(payload) || FWorkBuffer.Message().empty())
        return true;
    std::span<const uint8_t> message = FWorkBuffer.Message();
    if (FServices.Trace != nullptr)
        FServices.Trace->Received(message);
    FRoutes.Dispatch(message);
    // SM_RECONNECT ends this tick's processing.
    return message[0] != SM_RECONNECT;
}

bool TConnection::Send(std::span<const uint8_t> message)
{
    if (FSendHook)
        return FSendHook(message);
    if (message.empty() || message.size() > FOutgoing.size())
        return false;
    std::span<uint8_t> copy(FOutgoing.data(), message.size());
    std::copy(message.begin(), message.end(), copy.begin());
    bool accepted = FSendRules.SendToServer(copy);
    if (FServices.Trace != nullptr)
        FServices.Trace->Sent(copy, accepted);
    return accepted;
}

void TConnection::AnswerCheck(const TSmCheck& check)
{
    // The record holds every field of the challenge, whatever the length of the message was.
    if (auto reply = FSendRules.BuildCheckReply(BuildServerMessage(check)))
        Send(*reply);
}

} // namespace kesto
