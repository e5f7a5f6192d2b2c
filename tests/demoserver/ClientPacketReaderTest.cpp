// The server's strict packet reader: frames split anywhere, sequence numbers, the first violation.
#include "tools/demoserver/ClientPacketReader.h"

#include "net/ClientRecords.h"
#include "net/PacketSender.h"
#include "net/PacketSocket.h"
#include "net/ProtocolSettings.h"
#include "net/SendRules.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesto {
namespace {

    using TBytes = std::vector<uint8_t>;

    /// Collects what the client's own send routine writes.
    struct TCapture final : IPacketSocket {
        // Grows over any number of flushes until Wire takes the bytes away.
        TBytes Written;
        int32_t SendBuf(std::span<const uint8_t> bytes) override
        {
            Written.insert(Written.end(), bytes.begin(), bytes.end());
            return static_cast<int32_t>(bytes.size());
        }
    };

    // The order of the members matters: Clock and Resolver are constructed before Sender and
    // Rules, which are given them.
    struct ReaderFixture : testing::Test {
        TTestClock Clock;
        TPathResolver Resolver { "/nonexistent-kesto-test" };
        TCapture Socket;
        TPacketSender Sender { "Sender", 1 << 20, DefaultProtocolSettings().Alphabet, Resolver, Clock };
        TSendRules Rules { Clock, DefaultProtocolSettings().CheckTable };
        TClientPacketReader Reader { DefaultProtocolSettings().Alphabet };
        std::vector<TBytes> Messages;

        // Joins the client's real sending path, from Rules through Sender to Socket, so the reader
        // is tested on frames it didn't help to make.
        ReaderFixture()
        {
            Rules.SetSender(&Sender);
            Sender.SetSocket(&Socket);
        }

        /// Sends `count` messages the way the client does and returns the bytes on the wire.
        TBytes Wire(int count)
        {
            for (int i = 0; i < count; ++i) {
                // Moves the test clock on by the minimum interval, so Rules accepts the next
                // message without any real waiting.
                Clock.AdvanceTicks(TSendRules::kMinInterval);
                // The running number goes into Value, so a test can tell the messages apart and
                // check their order.
                auto message
                    = BuildClientMessage(TCmWord { .Code = CM_TURN, .Value = static_cast<uint16_t>(i) });
                EXPECT_TRUE(Rules.SendToServer(message));
                Sender.SetCanWrite(true);
                while (Sender.Count() > 0)
                    Sender.Flush();
            }
            // Hands over the bytes and leaves the capture empty, so a later call returns new bytes
            // only.
            return std::exchange(Socket.Written, {});
        }

        // The handler copies each message and returns true every time, so a false result comes
        // from the reader and not from the handler.
        bool Feed(std::span<const uint8_t> bytes)
        {
            return Reader.Feed(bytes, [this](std::span<const uint8_t> m) {
                Messages.emplace_back(m.begin(), m.end());
                return true;
            });
        }
    };

    TEST_F(ReaderFixture, FramesSplitAtEveryByteGiveTheirMessages)
    {
        TBytes wire = Wire(3);
        // With one byte per call, the reader has to keep an unfinished frame between calls, and no
        // partial frame may count as a violation.
        for (uint8_t byte : wire)
            ASSERT_TRUE(Feed(std::span(&byte, 1)));
        ASSERT_EQ(Messages.size(), 3u);
        EXPECT_EQ(Messages[2], BuildClientMessage(TCmWord { .Code = CM_TURN, .Value = 2 }));
        // The frames carried 0, 1 and 2, so 3 is expected next.
        EXPECT_EQ(Reader.NextSequence(), 3);
    }

    TEST_F(ReaderFixture, SequenceNumbersWrapAfter9999)
    {
        // The 10001 messages carry 0 to 9999 and then 0 again, which leaves 1 as the next number.
        EXPECT_TRUE(Feed(Wire(10001)));
        EXPECT_EQ(Messages.size(), 10001u);
        EXPECT_EQ(Reader.NextSequence(), 1);
    }

    TEST_F(ReaderFixture, NothingIsReadAfterTheFirstViolation)
    {
        TBytes wire = Wire(2);
        // Three bytes start the first frame without finishing it; the opening mark added next then
        // arrives in the middle of that frame.
        TBytes broken(wire.begin(), wire.begin() + 3);
        broken.push_back(kFrameOpen);
        EXPECT_FALSE(Feed(broken)) << "a new frame inside a frame";
        EXPECT_FALSE(Reader.Violation().empty());
        // These bytes are valid on their own, yet they are refused: a violation is final for this
        // reader.
        EXPECT_FALSE(Feed(wire));
        EXPECT_TRUE(Messages.empty());
    }

} // namespace
} // namespace kesto
