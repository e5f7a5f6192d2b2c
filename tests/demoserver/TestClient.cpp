// The demo server's test client.
#include "tests/demoserver/TestClient.h"

#include "net/ProtocolSettings.h"
#include "platform/Clock.h"
#include "tools/demoserver/DemoServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>

namespace kesto::test {

namespace {

    // Measured on the real steady clock in PumpUntil. The test clock doesn't move while pumping,
    // so a limit based on it would never run out.
    constexpr auto kPatience = std::chrono::seconds(5);

    // Returns a descriptor the caller must close. A failed connect is reported with EXPECT, since
    // gtest's ASSERT macros can't be used in a function that returns a value.
    int ConnectLoopback(uint16_t port)
    {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The listening socket's backlog completes the connection before the server accepts it.
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Two small messages in a row must not wait for the first one's delayed acknowledgement.
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return fd;
    }

} // namespace

// The server must already be listening on `port`, because the connection is made in the
// initializer list, before the body wires the parts together.
TTestClient::TTestClient(TDemoServer& server, uint16_t port, TTestClock& clock)
    : FServer(server)
    , FClock(clock)
    , FFd(ConnectLoopback(port))
    , FResolver("/nonexistent-kesto-test")
    , FSender("Sender", 65535, DefaultProtocolSettings().Alphabet, FResolver, clock)
    , FReceiver("Receiver", 65535, DefaultProtocolSettings().Alphabet, FResolver, clock)
    , FRules(clock, DefaultProtocolSettings().CheckTable)
{
    // Makes this object the sender's socket, so that flushing FSender ends in SendBuf, while
    // FRules passes its messages on to FSender.
    FSender.SetSocket(this);
    FRules.SetSender(&FSender);
    // One pass lets the server take up the connection waiting in its backlog.
    FServer.RunOnce(0);
}

// The server must outlive the client: after the close it runs one more pass so that it can notice
// the lost connection.
TTestClient::~TTestClient()
{
    ::close(FFd);
    FServer.RunOnce(0);
}

// MSG_NOSIGNAL turns a write to a closed connection into a -1 result instead of a SIGPIPE that
// would end the test process. The result may be less than the size asked for.
int32_t TTestClient::SendBuf(std::span<const uint8_t> bytes)
{
    ssize_t sent = ::send(FFd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return sent < 0 ? -1 : static_cast<int32_t>(sent);
}

// The record becomes a message, passes FRules into FSender's queue, and leaves through SendBuf on
// the flush. A failed ASSERT here returns from Send only; the calling test goes on.
void TTestClient::Send(const TClientRecord& record)
{
    auto message = BuildClientMessage(record);
    FClock.AdvanceTicks(TSendRules::kMinInterval);
    ASSERT_TRUE(FRules.SendToServer(message));
    // No event loop reports the socket as writable here, so the client says so itself before
    // flushing.
    FSender.SetCanWrite(true);
    FSender.Flush();
    ASSERT_EQ(FSender.Count(), 0);
}

// Goes around both FRules and FSender, so the caller supplies the complete bytes, including any
// packet framing.
void TTestClient::SendRaw(std::span<const uint8_t> bytes)
{
    ASSERT_EQ(SendBuf(bytes), ssize_t(bytes.size()));
}

bool TTestClient::Pump()
{
    FServer.RunOnce(5);
    std::array<uint8_t, 4096> buffer;
    for (;;) {
        ssize_t n = ::recv(FFd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        // A result of 0 is the server's orderly close; an error other than "nothing to read yet"
        // is treated as a close too.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            FClosed = true;
            break;
        }
        if (n < 0)
            break;
        FReceiver.PutData(std::span(buffer).first(static_cast<size_t>(n)));
    }
    // Runs even after a close, so messages that arrived just before it are still delivered.
    FReceiver.Process();
    std::array<uint8_t, kMaxPacketSize> packet;
    int32_t length = 0;
    // Drops the packet header and the two bytes after it, so that byte 0 of a stored message is
    // its code, as WaitFor expects. `length` counts from the start of the packet, header included.
    while (FReceiver.GetPacket(packet, &length))
        FMessages.emplace_back(packet.begin() + kPacketHeaderSize + 2, packet.begin() + length);
    return !FClosed;
}

template <class TDone> bool TTestClient::PumpUntil(TDone done)
{
    auto giveUp = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        // The condition is checked again after a close, because the pass that saw the close may
        // also have brought the awaited message.
        if (!Pump() && !done())
            return false;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
    }
    return true;
}

// The wait's result is ignored on purpose: whatever arrived is returned, and messages beyond
// `count` stay queued for the next call.
std::vector<TMessage> TTestClient::Expect(size_t count)
{
    PumpUntil([&] { return FMessages.size() >= count; });
    std::vector<TMessage> taken;
    while (!FMessages.empty() && taken.size() < count) {
        taken.push_back(std::move(FMessages.front()));
        FMessages.pop_front();
    }
    return taken;
}

TMessage TTestClient::WaitFor(uint8_t code)
{
    TMessage found;
    // The condition consumes the queue as it searches. It stops at the match, so later messages
    // stay queued while the skipped ones are lost.
    PumpUntil([&] {
        while (!FMessages.empty() && found.empty()) {
            if (FMessages.front()[0] == code)
                found = FMessages.front();
            FMessages.pop_front();
        }
        return !found.empty();
    });
    return found;
}

bool TTestClient::WaitForClose()
{
    return PumpUntil([&] { return FClosed; });
}

// Runs a fixed number of passes rather than waiting for a condition, which lets a test check that
// nothing was sent.
void TTestClient::Settle()
{
    for (int i = 0; i < 5; ++i)
        Pump();
}

std::vector<TMessage> TTestClient::Drain()
{
    Settle();
    std::vector<TMessage> taken(FMessages.begin(), FMessages.end());
    FMessages.clear();
    return taken;
}

} // namespace kesto::test
