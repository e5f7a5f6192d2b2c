// TTestClient: a loopback client of the demo server for tests, built from the client's protocol code.
#pragma once

#include "net/PacketReceiver.h"
#include "net/PacketSender.h"
#include "net/PacketSocket.h"
#include "net/SendRules.h"
#include "net/uClientMsg.h"
#include "platform/PathResolver.h"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace kesto {

class TDemoServer;
class TTestClock;

namespace test {

    using TMessage = std::vector<uint8_t>;

    /// Connects at construction. The test drives the server: every wait runs the server's passes in the
    /// test's own thread, so nothing runs concurrently; waits give up after a few seconds.
    class TTestClient final : public IPacketSocket {
    public:
        TTestClient(TDemoServer& server, uint16_t port, TTestClock& clock);
        ~TTestClient() override;
        TTestClient(const TTestClient&) = delete;
        TTestClient& operator=(const TTestClient&) = delete;

        /// Sends through the client's sending rules, moving the clock on so the interval rule passes.
        void Send(const TClientRecord& record);
        /// Writes bytes to the connection as they are.
        void SendRaw(std::span<const uint8_t> bytes);

        /// The next `count` messages, in order; fewer when the wait gave up.
        std::vector<TMessage> Expect(size_t count);
        /// Skips messages up to the first one with `code`; empty when none came.
        TMessage WaitFor(uint8_t code);
        /// True once the server has closed the connection.
        bool WaitForClose();
        /// Runs the server for a few passes and keeps what arrives.
        void Settle();
        /// Settles, then hands over every message that arrived.
        std::vector<TMessage> Drain();

        int32_t SendBuf(std::span<const uint8_t> bytes) override;

        TSendRules& Rules() { return FRules; }

    private:
        /// Runs one server pass and reads what arrived; false once the connection is closed.
        bool Pump();
        template <class TDone> bool PumpUntil(TDone done);

        TDemoServer& FServer;
        TTestClock& FClock;
        int FFd = -1;
        bool FClosed = false;
        TPathResolver FResolver;
        TPacketSender FSender;
        TPacketReceiver FReceiver;
        TSendRules FRules;
        std::deque<TMessage> FMessages;
    };

} // namespace test
} // namespace kesto
