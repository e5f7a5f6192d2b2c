// The send routine: interval rule, CM_MOVE check field, sequence numbers, and the check reply.
#include "net/SendRules.h"

#include "net/PacketReceiver.h"
#include "net/PacketSender.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/net/FrameTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::TBytes;
    using test::operator+;

    // Code byte that opens the chat messages below. The interval tests need a second code beside
    // CM_MOVE, because the rule keeps a separate time for each code.
    constexpr uint8_t CM_SAY = 12;

    // Used on both layers: offset 2 of a packet is its sequence number, while offset 7 of a
    // CM_MOVE message is its check field.
    uint32_t U32At(const TBytes& bytes, size_t at) { return TByteReader(bytes).U32At(at); }

    // Wires a full round trip in memory: Rules passes a message to Sender, Sender writes to
    // Socket, and Receiver decodes what was written. Sender and Receiver must be given the same
    // alphabet, or the packets could not be read back. Members are initialized in the order they
    // are declared, so Dir, Resolver, Clock and Settings have to stay above the members that use
    // them.
    struct SendRulesTest : testing::Test {
        test::TTempDir Dir;
        TPathResolver Resolver { Dir.Path() };
        TTestClock Clock;
        const TProtocolSettings& Settings = DefaultProtocolSettings();
        TPacketSender Sender { "Sender", 65535, Settings.Alphabet, Resolver, Clock };
        TPacketReceiver Receiver { "Receiver", 65535, Settings.Alphabet, Resolver, Clock };
        test::TRecordingSocket Socket;
        TSendRules Rules { Clock, Settings.CheckTable };

        SendRulesTest()
        {
            Sender.SetSocket(&Socket);
            Rules.SetSender(&Sender);
        }

        /// Sends at the given tick; moves the clock there first. `message` receives the check field.
        bool SendAt(int32_t tick, TBytes& message)
        {
            // Tests name absolute ticks while the clock takes a step, so the difference is passed.
            // Going from tick 100 to 110 advances by 10.
            Clock.AdvanceTicks(tick - Clock.GameTick());
            return Rules.SendToServer(message);
        }
        // Lets a test pass a braced list or a temporary. `message` has a name and is therefore an
        // lvalue here, so the call picks the overload above and does not recurse; the stamped
        // bytes are lost with the temporary.
        bool SendAt(int32_t tick, TBytes&& message) { return SendAt(tick, message); }

        /// The packets written to the socket since the last call.
        std::vector<TBytes> Sent()
        {
            // The order matters: the sender is marked writable before the flush, and the written
            // bytes are cleared once handed over, so a later call cannot feed the same packets to
            // the receiver again.
            Sender.SetCanWrite(true);
            Sender.Flush();
            Receiver.PutData(Socket.Written);
            Socket.Written.clear();
            Receiver.Process();
            return test::TakeAll(Receiver);
        }
    };

    // Eleven bytes: code, direction, a zero, X = 10 and Y = 20 as low-byte-first words, then four
    // zero bytes at offset 7 that the send routine overwrites with the check value.
    TBytes Move(uint8_t direction) { return { TSendRules::CM_MOVE, direction, 0, 10, 0, 20, 0, 0, 0, 0, 0 }; }

    // Pins the function with literal results, since the other tests call CheckCrc for their own
    // expected values and would not notice a change in it. Empty input gives 0 but a single zero
    // byte does not, so a leading zero still counts.
    TEST(CheckCrc, MatchesAnIndependentComputationOfTheBuiltInTable)
    {
        const auto& table = DefaultProtocolSettings().CheckTable;
        TBytes bytes { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
        EXPECT_EQ(CheckCrc(table, bytes), 0x2329753Fu);
        EXPECT_EQ(CheckCrc(table, TBytes { 0 }), 0x23769736u);
        EXPECT_EQ(CheckCrc(table, {}), 0u);
    }

    // A code that was never sent is measured from tick 0: 24 - 0 is below the interval of 25,
    // while 25 - 0 just reaches it.
    TEST_F(SendRulesTest, EveryCodeIsDroppedInTheFirstQuarterSecond)
    {
        EXPECT_FALSE(SendAt(0, { CM_SAY, 0, 0 }));
        EXPECT_FALSE(SendAt(24, { 200 }));
        EXPECT_TRUE(SendAt(25, { CM_SAY, 0, 0 }));
        EXPECT_EQ(Sent().size(), 1u);
    }

    TEST_F(SendRulesTest, IntervalAppliesToEachCodeSeparately)
    {
        EXPECT_TRUE(SendAt(100, { CM_SAY, 1, 0, 'a' }));
        EXPECT_TRUE(SendAt(110, Move(2))) << "another code may follow at once";
        EXPECT_FALSE(SendAt(120, { CM_SAY, 1, 0, 'b' })) << "20 ticks after the first";
        // 125 - 100 = 25 is enough. Had the refused attempt at 120 been recorded, only 5 ticks
        // would have passed and this one would be dropped too.
        EXPECT_TRUE(SendAt(125, { CM_SAY, 1, 0, 'c' }));
        auto packets = Sent();
        ASSERT_EQ(packets.size(), 3u);
        EXPECT_EQ(packets[0], test::Packet(0, { 4, 0, CM_SAY, 1, 0, 'a' }));
        // The message starts at offset 10 of a packet, right after its two-byte length, so this is
        // the code byte.
        EXPECT_EQ(packets[1][10], TSendRules::CM_MOVE);
        EXPECT_EQ(packets[2], test::Packet(2, { 4, 0, CM_SAY, 1, 0, 'c' }))
            << "the dropped one took no number";
    }

    // Repeats the stamping by hand: the move counter goes into the check field, the CRC runs over
    // the whole message including that counter, and the result replaces it. Thirteen moves cover
    // two doubled ones, at counters 5 and 11, and the return to a single CRC after each.
    TEST_F(SendRulesTest, EverySixthMoveCarriesTheCrcAppliedTwice)
    {
        const auto& table = Settings.CheckTable;
        for (uint32_t counter = 0; counter < 13; ++counter) {
            TBytes message = Move(static_cast<uint8_t>(counter % 8));
            ASSERT_TRUE(SendAt(static_cast<int32_t>(100 + 25 * counter), message));
            TBytes expected = Move(static_cast<uint8_t>(counter % 8));
            TByteWriter stamp(expected);
            stamp.SetU32(7, counter);
            uint32_t once = CheckCrc(table, expected);
            // The first CRC has to be in the field before the second is taken, because the second
            // runs over the message that contains it.
            stamp.SetU32(7, once);
            uint32_t twice = CheckCrc(table, expected);
            bool sixth = (counter + 1) % 6 == 0;
            EXPECT_EQ(U32At(message, 7), sixth ? twice : once) << "move " << counter + 1;
            auto packets = Sent();
            ASSERT_EQ(packets.size(), 1u);
            EXPECT_EQ(TBytes(packets[0].begin() + 10, packets[0].end()), message)
                << "the stamped message is sent";
        }
    }

    // The reset must not depend on the interval rule: the reply at 110 is refused, 110 - 100 being
    // under 25, yet the counter still falls from 1 to 0.
    TEST_F(SendRulesTest, CheckReplyResetsTheMoveCounterEvenWhenDropped)
    {
        TBytes reply(TSendRules::kCheckReplySize, 0);
        reply[0] = TSendRules::CM_CHECKREPLY;
        ASSERT_TRUE(SendAt(100, reply));
        ASSERT_TRUE(SendAt(101, Move(0)));
        EXPECT_EQ(Rules.MoveCheckCounter(), 1);
        EXPECT_FALSE(SendAt(110, reply)) << "10 ticks after the last reply";
        EXPECT_EQ(Rules.MoveCheckCounter(), 0);
        EXPECT_EQ(Sent().size(), 2u) << "the dropped reply is not sent";
    }

    TEST_F(SendRulesTest, SequenceNumberWrapsFrom9999ToZero)
    {
        for (int i = 0; i < 9999; ++i) {
            ASSERT_TRUE(SendAt(25 * (i + 1), { 1 }));
            // Discards the queued packet, so thousands of sends neither fill the sender's buffer
            // nor show up in Sent() below.
            Sender.Clear();
        }
        // The loop used numbers 0 to 9998, so this is the number the next message will take.
        EXPECT_EQ(Rules.SequenceNumber(), 9999);
        ASSERT_TRUE(SendAt(25 * 10000, { 1 }));
        ASSERT_TRUE(SendAt(25 * 10001, { 1 }));
        auto packets = Sent();
        ASSERT_EQ(packets.size(), 2u);
        EXPECT_EQ(U32At(packets[0], 2), 9999u);
        EXPECT_EQ(U32At(packets[1], 2), 0u);

        // The wrapped message took 0, so the next number would be 1; seeing 0 again shows that the
        // reset worked.
        Rules.ResetSequence();
        ASSERT_TRUE(SendAt(25 * 10002, { 1 }));
        EXPECT_EQ(U32At(Sent().at(0), 2), 0u) << "a new connection starts at 0";
    }

    // The interval rule runs before the sender is looked at: 40 - 30 = 10 ticks is refused even
    // though nothing was sent at 30.
    TEST_F(SendRulesTest, WithoutASenderMessagesCountAsAcceptedAndTakeNoNumber)
    {
        Rules.SetSender(nullptr);
        EXPECT_TRUE(SendAt(30, { CM_SAY }));
        EXPECT_FALSE(SendAt(40, { CM_SAY })) << "its tick was recorded";
        EXPECT_EQ(Rules.SequenceNumber(), 0);
    }

    // Reply layout: code at 0, challenge bytes 1 to 8 copied, tick at 9, CRC of challenge bytes 9
    // to 24 at 13, and at 17 a CRC over the 17 reply bytes before it. That last CRC can be taken
    // only when the others are in place.
    TEST_F(SendRulesTest, CheckReplyEchoesTheChallengeAndSignsIt)
    {
        TBytes check(TSendRules::kCheckMessageSize);
        // Rising values make a copy taken from the wrong offset visible.
        for (size_t i = 0; i < check.size(); ++i)
            check[i] = static_cast<uint8_t>(0x30 + i);
        check[0] = TSendRules::SM_CHECK;
        Clock.AdvanceTicks(0x01020304);
        auto reply = Rules.BuildCheckReply(check);
        ASSERT_TRUE(reply);
        TBytes bytes(reply->begin(), reply->end());
        EXPECT_EQ(bytes[0], TSendRules::CM_CHECKREPLY);
        EXPECT_EQ(TBytes(bytes.begin() + 1, bytes.begin() + 9), TBytes(check.begin() + 1, check.begin() + 9));
        EXPECT_EQ(U32At(bytes, 9), 0x01020304u);
        EXPECT_EQ(U32At(bytes, 13), CheckCrc(Settings.CheckTable, std::span(check).subspan(9, 16)));
        EXPECT_EQ(U32At(bytes, 17), CheckCrc(Settings.CheckTable, std::span(bytes).first(17)));

        EXPECT_FALSE(Rules.BuildCheckReply(std::span(check).first(24))) << "a short challenge has no answer";
    }

} // namespace
} // namespace kesto
