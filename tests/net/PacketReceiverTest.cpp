// The incoming packet queue: frame scanning, resynchronisation and bad frames.
#include "net/PacketReceiver.h"

#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/net/FrameTestUtil.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::Bytes;
    using test::TakeAll;
    using test::TBytes;
    using test::operator+;

    /// "(" + the encoding of `decoded` + ")": a frame whose decoded bytes are exactly these.
    TBytes RawFrame(const TBytes& decoded)
    {
        // EncodeText fills a buffer sized beforehand. Three decoded bytes become four characters,
        // so { 1, 0, 0 } gives a frame of 6 bytes with its parentheses.
        TBytes text(static_cast<size_t>(EncodedSize(static_cast<int32_t>(decoded.size()))));
        EncodeText(test::IdentityAlphabet(), decoded, text);
        return Bytes("(") + text + Bytes(")");
    }

    TBytes LengthWord(int32_t length, size_t size)
    {
        // The claimed length is independent of the real size, which lets a row claim more or less
        // than it carries. The size must be at least 2 to hold the word.
        TBytes bytes(size, 0);
        TByteWriter(bytes).IntAt(0, static_cast<uint16_t>(length));
        return bytes;
    }

    // Kept free of testing::Test because TestWithParam already derives from it; a second copy of
    // that base would make the parameterised class ambiguous. Dir has to stay ahead of Resolver,
    // which reads its path during construction.
    struct ReceiverFixture {
        test::TTempDir Dir;
        TPathResolver Resolver { Dir.Path() };
        TTestClock Clock;
        TWireAlphabet Alphabet = test::IdentityAlphabet();

        TPacketReceiver Make(int32_t size = 65535)
        {
            return TPacketReceiver("Receiver", size, Alphabet, Resolver, Clock);
        }
    };

    struct ReceiverTest : ReceiverFixture, testing::Test { };

    TEST_F(ReceiverTest, TwoFramesInOneReadAreQueuedInOneProcess)
    {
        auto receiver = Make();
        // No separator is needed between frames, and one Process call empties the raw buffer of
        // both.
        ASSERT_TRUE(receiver.PutData(test::Frame(Alphabet, 7, { 1, 2 }) + test::Frame(Alphabet, 8, {})));
        receiver.Process();
        EXPECT_EQ(
            TakeAll(receiver), (std::vector<TBytes> { test::Packet(7, { 1, 2 }), test::Packet(8, {}) }));
        EXPECT_EQ(receiver.RawCount(), 0);
    }

    TEST_F(ReceiverTest, FrameSplitAcrossReadsIsQueuedAfterTheSecond)
    {
        auto receiver = Make();
        auto frame = test::Frame(Alphabet, 3, TBytes(100, 9));
        // The packet is 108 bytes, encoded as 144 characters and framed as 146, so the cut falls
        // after 73, in the middle of the encoded text.
        auto half = static_cast<std::ptrdiff_t>(frame.size() / 2);
        receiver.PutData(TBytes(frame.begin(), frame.begin() + half));
        receiver.Process();
        EXPECT_EQ(receiver.Count(), 0);
        EXPECT_EQ(receiver.RawCount(), half) << "the partial frame waits, '(' first";
        receiver.PutData(TBytes(frame.begin() + half, frame.end()));
        receiver.Process();
        EXPECT_EQ(TakeAll(receiver), std::vector<TBytes> { test::Packet(3, TBytes(100, 9)) });
    }

    TEST_F(ReceiverTest, StrayBytesAndAFrameCutOffByANewOneAreDiscarded)
    {
        auto receiver = Make();
        auto complete = test::Frame(Alphabet, 5, { 4 });
        // The ")" has no opening partner, and the "(" after it is never closed. The first Process
        // only discards up to the last "(", leaving the 14 bytes of the complete frame; queueing
        // it takes a second call.
        receiver.PutData(Bytes("xy)") + Bytes("(;;;;<<<<") + complete);
        receiver.Process();
        EXPECT_EQ(receiver.Count(), 0);
        EXPECT_EQ(receiver.RawCount(), static_cast<int32_t>(complete.size()));
        receiver.Process();
        EXPECT_EQ(TakeAll(receiver), std::vector<TBytes> { test::Packet(5, { 4 }) });
    }

    struct TBadFrameRow {
        std::string Name;
        TBytes Frame;
        int32_t Queued; // length of the packet queued from it, 0 when dropped
    };

    class ReceiverFrames : public ReceiverFixture, public testing::TestWithParam<TBadFrameRow> { };

    TEST_P(ReceiverFrames, QueuesOnlyPacketsWithAValidLengthAndKeepsGoing)
    {
        const auto& row = GetParam();
        auto receiver = Make();
        auto good = test::Frame(Alphabet, 1, { 0xEE });
        // The good frame behind the bad one shows that scanning recovers. A closed bad frame costs
        // no extra pass, unlike one cut off by a new "(", so one Process is enough here.
        receiver.PutData(row.Frame + good);
        receiver.Process();
        auto packets = TakeAll(receiver);
        // A nonzero Queued means that the row's own packet comes first and the good one second.
        ASSERT_EQ(packets.size(), row.Queued ? 2u : 1u);
        if (row.Queued) {
            EXPECT_EQ(static_cast<int32_t>(packets[0].size()), row.Queued);
        }
        EXPECT_EQ(packets.back(), test::Packet(1, { 0xEE })) << "the frame after it still arrives";
    }

    // With this alphabet "{" is value 64, one past the last of the 64 values. A claimed length
    // counts its own two bytes: 6 takes all of { 6, 0, 1, 2, 3, 4 }, while 7 asks for one byte too
    // many. Length 1 is queued although it is shorter than a packet header, so readers of the
    // queue can't assume a full header. The limit is 4096 + 8 = 4104; the 4105 row carries 4200
    // bytes, so it isn't short of data.
    INSTANTIATE_TEST_SUITE_P(Cases, ReceiverFrames,
        testing::Values(TBadFrameRow { .Name = "Empty", .Frame = Bytes("()"), .Queued = 0 },
            TBadFrameRow { .Name = "ThirteenCharacters", .Frame = Bytes("(;;;;;;;;;;;;;)"), .Queued = 0 },
            TBadFrameRow { .Name = "CharacterOutOfRange", .Frame = Bytes("(<;;{)"), .Queued = 0 },
            TBadFrameRow { .Name = "LengthZero", .Frame = RawFrame(LengthWord(0, 12)), .Queued = 0 },
            TBadFrameRow { .Name = "LengthOne", .Frame = RawFrame({ 1, 0, 0 }), .Queued = 1 },
            TBadFrameRow {
                .Name = "LengthOfAllDecodedBytes", .Frame = RawFrame({ 6, 0, 1, 2, 3, 4 }), .Queued = 6 },
            // The frame decodes to 6 bytes (padding included) but claims 7: never queued with bytes it lacks.
            TBadFrameRow {
                .Name = "LengthBeyondTheFrame", .Frame = RawFrame({ 7, 0, 1, 2, 3, 4 }), .Queued = 0 },
            TBadFrameRow {
                .Name = "LengthBeyond4104", .Frame = RawFrame(LengthWord(4105, 4200)), .Queued = 0 },
            TBadFrameRow { .Name = "Largest",
                .Frame = test::Frame(test::IdentityAlphabet(), 0, TBytes(4096, 1)),
                .Queued = 4104 }),
        test::RowName {});

    TEST_F(ReceiverTest, FrameLongerThanTheWindowDoesNotWedgeTheReceiver)
    {
        auto receiver = Make();
        auto good = test::Frame(Alphabet, 2, { 1 });
        // The "(" and 9000 characters without a ")" are longer than the largest valid frame of
        // 5474. With the 14-byte good frame the stream is 9015 bytes, fed as 4096, 4096 and 823.
        TBytes stream = Bytes("(") + TBytes(9000, 'A') + good;
        for (size_t at = 0; at < stream.size(); at += 4096) {
            auto end = std::min(stream.size(), at + 4096);
            ASSERT_TRUE(receiver.PutData(TBytes(stream.begin() + static_cast<std::ptrdiff_t>(at),
                stream.begin() + static_cast<std::ptrdiff_t>(end))));
            receiver.Process();
        }
        // A pass that discards can end before the next frame is queued, so one more is allowed
        // after the last read.
        receiver.Process();
        EXPECT_EQ(TakeAll(receiver), std::vector<TBytes> { test::Packet(2, { 1 }) });
        EXPECT_EQ(receiver.RawCount(), 0);
    }

    TEST_F(ReceiverTest, FullRawBufferHoldingOneOpenFrameIsDroppedNotKeptForever)
    {
        auto receiver = Make(64);
        // One "(" and 63 characters fill the buffer exactly. No room is left for a closing ")", so
        // unless Process drops them every later PutData would be refused.
        ASSERT_TRUE(receiver.PutData(Bytes("(") + TBytes(63, 'A')));
        receiver.Process();
        EXPECT_EQ(receiver.RawCount(), 0);
        ASSERT_TRUE(receiver.PutData(test::Frame(Alphabet, 4, {})));
        receiver.Process();
        EXPECT_EQ(receiver.Count(), 1);
    }

    TEST_F(ReceiverTest, OverflowingRawIsRefusedAndLogged)
    {
        Dir.Write("Log/ReceiverReceiver.Log", "[2026/01/01 00:00:00]earlier\r\n");
        Clock.SetNow({ 2026, 1, 2, 13, 14, 15, 0 });
        auto receiver = Make(64);
        // Empty input is refused too, but without a log line: the expected log has only the two
        // entries for 55 and 100 bytes.
        EXPECT_FALSE(receiver.PutData({}));
        ASSERT_TRUE(receiver.PutData(TBytes(10, 'A')));
        // 10 + 55 = 65, one byte over the buffer; the refusal is all or nothing.
        EXPECT_FALSE(receiver.PutData(TBytes(55, 'A')));
        EXPECT_EQ(receiver.RawCount(), 10) << "nothing of the refused bytes is kept";
        EXPECT_FALSE(receiver.PutData(TBytes(100, 'A')));
        EXPECT_EQ(Dir.Read("Log/ReceiverReceiver.Log"),
            "[2026/01/01 00:00:00]earlier\r\n"
            "[2026/01/02 13:14:15]ReceiverReceiveBuffer.Put failed BufferSize=10, InputSize=55\r\n"
            "[2026/01/02 13:14:15]ReceiverReceiveBuffer.Put failed BufferSize=10, InputSize=100\r\n")
            << "lines are appended to what the file held";
    }

    TEST_F(ReceiverTest, PacketsBeyond8192WaitingAreDropped)
    {
        auto receiver = Make();
        auto tiny = RawFrame({ 1, 0, 0x55 }); // 6 bytes, a packet of length 1
        TBytes burst;
        // 8193 frames of 6 bytes are 49158 bytes, which fits the 65535-byte raw buffer, so only
        // the packet limit can be reached.
        for (int i = 0; i < TPacketBuffer::kMaxPackets + 1; ++i)
            burst.insert(burst.end(), tiny.begin(), tiny.end());
        ASSERT_TRUE(receiver.PutData(burst));
        receiver.Process();
        EXPECT_EQ(receiver.Count(), TPacketBuffer::kMaxPackets);
        // The surplus packet is lost, not left in the raw buffer for a later Process.
        EXPECT_EQ(receiver.RawCount(), 0);
    }

} // namespace
} // namespace kesto
