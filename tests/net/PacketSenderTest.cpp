// The outgoing packet queue: framing, the overflow log and partial writes.
#include "net/PacketSender.h"

#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/net/FrameTestUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::TBytes;
    using test::operator+;

    // Queues packets as encoded frames and passes them to a recording socket, comparing the bytes
    // written with frames built separately. PutPacket stores a whole frame or refuses it; Flush
    // offers bytes only once a socket is set and SetCanWrite has reported it ready. A short write
    // clears that readiness, so the rest waits for the next report. Dir must be declared before
    // Resolver, which takes its path.
    struct SenderFixture : testing::Test {
        test::TTempDir Dir;
        TPathResolver Resolver { Dir.Path() };
        TTestClock Clock;
        TWireAlphabet Alphabet = test::IdentityAlphabet();
        test::TRecordingSocket Socket;
    };

    TEST_F(SenderFixture, QueuesOneWholeFramePerPacket)
    {
        TPacketSender sender("Sender", 65535, Alphabet, Resolver, Clock);
        ASSERT_TRUE(sender.PutPacket(1, 0, 0, {}));
        ASSERT_TRUE(sender.PutPacket(2, 0, 0, TBytes { 3, 0, 1, 2, 3 }));
        EXPECT_FALSE(sender.PutPacket(3, 0, 0, TBytes(4097))) << "payload over 4096 bytes";
        sender.SetSocket(&Socket);
        sender.SetCanWrite(true);
        sender.Flush();
        // The refused third packet leaves no trace between or after the two frames.
        EXPECT_EQ(Socket.Written, test::Frame(Alphabet, 1, {}) + test::Frame(Alphabet, 2, { 3, 0, 1, 2, 3 }));
        EXPECT_EQ(sender.Count(), 0);
        EXPECT_TRUE(sender.CanWrite()) << "the socket took everything offered";
    }

    TEST_F(SenderFixture, FullBufferDropsTheFrameWholeAndLogsIt)
    {
        // The file is there only so that the log folder exists; the sender doesn't create one, and
        // without it the expected line would not be written.
        Dir.Write("log/keep.txt", "");
        Clock.SetNow({ 2026, 12, 20, 8, 5, 9, 0 });
        TPacketSender sender("Sender", 40, Alphabet, Resolver, Clock);
        ASSERT_TRUE(sender.PutPacket(0, 0, 0, TBytes(10))) << "18 bytes encode to 24, framed 26";
        // 26 + 26 = 52 exceeds the 40-byte buffer.
        EXPECT_FALSE(sender.PutPacket(1, 0, 0, TBytes(10)));
        EXPECT_EQ(sender.Count(), 26) << "nothing of the refused frame is stored";
        EXPECT_FALSE(sender.PutPacket(2, 0, 0, TBytes(5000))) << "too long: refused without a log line";
        EXPECT_EQ(Dir.Read("log/SenderSender.Log"),
            "[2026/12/20 08:05:09]SenderSendBuffer.Put failed BufferSize=26, InputSize=26\r\n");
    }

    TEST_F(SenderFixture, MissingLogFolderIsIgnoredAndNotCreated)
    {
        // The 26-byte frame can't fit in 20 bytes, so the refusal takes the logging path with no
        // folder to write to.
        TPacketSender sender("Sender", 20, Alphabet, Resolver, Clock);
        EXPECT_FALSE(sender.PutPacket(0, 0, 0, TBytes(10)));
        EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "Log"));
    }

    TEST_F(SenderFixture, PartialWriteKeepsTheRestInOrderUntilReadyAgain)
    {
        TPacketSender sender("Sender", 65535, Alphabet, Resolver, Clock);
        TBytes expected;
        // Four frames of a little over 4000 bytes each exceed one 8192-byte offer, so sending has
        // to stop and resume inside a frame.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(sender.PutPacket(i, 0, 0, TBytes(3000, static_cast<uint8_t>(i))));
            expected = expected + test::Frame(Alphabet, i, TBytes(3000, static_cast<uint8_t>(i)));
        }
        sender.Flush();
        EXPECT_EQ(Socket.Calls, 0) << "no socket yet";
        sender.SetSocket(&Socket);
        sender.Flush();
        EXPECT_EQ(Socket.Calls, 0) << "the socket has not reported that it can write";

        // The socket takes 5000 of the 8192 bytes offered. That clears the ready state, so the
        // second Flush makes no offer and Offers keeps a single entry.
        Socket.Accept = 5000;
        sender.SetCanWrite(true);
        sender.Flush();
        sender.Flush();
        EXPECT_EQ(Socket.Offers, std::vector<int32_t> { 8192 }) << "at most 8192 bytes per offer";
        EXPECT_FALSE(sender.CanWrite());

        Socket.Accept = -1;
        sender.SetCanWrite(true);
        sender.Flush();
        EXPECT_FALSE(sender.CanWrite()) << "an error counts as nothing taken";

        Socket.Accept = INT32_MAX;
        // Readiness is reported again in each round; a Flush that sent nothing would keep this
        // loop running forever.
        while (sender.Count() > 0) {
            sender.SetCanWrite(true);
            sender.Flush();
        }
        EXPECT_EQ(Socket.Written, expected);
    }

} // namespace
} // namespace kesto
