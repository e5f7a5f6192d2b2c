// One client of the demo server.
#include "tools/demoserver/ClientSession.h"

#include "net/uMessages.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "tools/demoserver/DemoRealm.h"

namespace kesto {

namespace {

    // Connects one client's socket traffic to the two handlers. Received bytes pass through the
    // reader to OnMessage, which offers each message to the logon handler and then to the world
    // handler, while both answer through Send, which numbers packets and queues them. FVerdict
    // steers the rest: it moves from Keep to Close or Drop and never back.
    constexpr int32_t kSequenceLimit = 10000;

} // namespace

// The callbacks capture this, so the session must stay at its address for as long as the handlers
// live.
TClientSession::TClientSession(TDemoRealm& realm, IPacketSocket& socket)
    : FRealm(realm)
    , FSender("Client", kOutputSize, realm.Settings().Protocol.Alphabet, realm.DataFolder(), realm.Clock())
    , FReader(realm.Settings().Protocol.Alphabet)
    , FHandler(
          realm, [this](const TServerRecord& record) { Send(record); },
          [this](const TCharacter& character) { FWorld.Enter(FHandler.Account(), character); })
    , FWorld(realm, [this](const TServerRecord& record) { Send(record); })
    , FLastPacketMs(realm.Clock().Milliseconds())
{
    FSender.SetSocket(&socket);
    // A freshly accepted socket can take data.
    FSender.SetCanWrite(true);
}

bool TClientSession::Receive(std::span<const uint8_t> bytes)
{
    // A closing client's further bytes are ignored, but the result stays true so that its queued
    // answers can still go out.
    if (FVerdict != TVerdict::Keep)
        return !Dropped();
    // Feed also returns false when OnMessage ends the reading; then there is no violation, and the
    // verdict already set must stand.
    if (!FReader.Feed(bytes, [this](std::span<const uint8_t> message) { return OnMessage(message); })
        && !FReader.Violation().empty())
        Drop(FReader.Violation());
    return !Dropped();
}

bool TClientSession::OnMessage(std::span<const uint8_t> message)
{
    FLastPacketMs = FRealm.Clock().Milliseconds();
    // The reasons are read after the verdicts: a handler names its reason while it decides.
    TVerdict verdict = FHandler.Handle(message);
    Apply(verdict, FHandler.DropReason());
    // Once the logon handler has ended the session, the world handler no longer sees the message.
    if (FVerdict != TVerdict::Keep)
        return false;
    verdict = FWorld.Handle(message);
    Apply(verdict, FWorld.DropReason());
    return FVerdict == TVerdict::Keep;
}

// Drop outranks Close, and Close replaces only Keep, so a session dropped while a handler was
// still answering stays dropped.
void TClientSession::Apply(TVerdict verdict, std::string_view dropReason)
{
    if (verdict == TVerdict::Drop)
        Drop(dropReason);
    else if (verdict == TVerdict::Close && FVerdict == TVerdict::Keep)
        FVerdict = TVerdict::Close;
}

void TClientSession::Send(const TServerRecord& record)
{
    auto message = BuildServerMessage(record);
    KESTO_ASSERT(message.size() <= kMaxMessageLength);
    TByteWriter payload;
    payload.U16(static_cast<uint16_t>(message.size()));
    payload.Bytes(message);
    if (!FSender.PutPacket(FSequence, 0, 0, payload.Data()))
        Drop("its answers piling up unread");
    FSequence = (FSequence + 1) % kSequenceLimit;
}

void TClientSession::Flush()
{
    // Ends when the queue is empty or the socket takes no more; SetCanWrite allows the rest to
    // follow later.
    while (FSender.CanWrite() && FSender.Count() > 0)
        FSender.Flush();
}

bool TClientSession::CheckIdle()
{
    // Closing sessions are covered too, so a client that never takes its last answers cannot hold
    // its connection forever.
    if (FVerdict != TVerdict::Drop && FRealm.Clock().Milliseconds() - FLastPacketMs > kIdleTimeoutMs)
        Drop("no packet for too long");
    return Dropped();
}

void TClientSession::Drop(std::string_view reason)
{
    // The first reason is kept, since later failures are often just its consequences.
    if (Dropped())
        return;
    FVerdict = TVerdict::Drop;
    FReason = reason;
}

} // namespace kesto
