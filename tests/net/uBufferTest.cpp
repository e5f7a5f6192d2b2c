// Byte ring, packet ring and word strings.
#include "net/uBuffer.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace kesto {
namespace {

    // Bytes counting up from `start`, so a lost, repeated or misplaced byte shows in a comparison.
    // Values wrap to 0 after 255.
    std::vector<uint8_t> Sequence(int n, int start = 0)
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(n));
        std::iota(bytes.begin(), bytes.end(), static_cast<uint8_t>(start));
        return bytes;
    }

    // A Put is all or nothing: 10 bytes are in, 7 more are refused, and the count stays 10. The
    // following 6 must land directly after the first 10, which the final comparison confirms.
    TEST(TBuffer, ExactFillThenRefusesOneMoreByteWithoutPartialWrite)
    {
        TBuffer buffer(16);
        auto bytes = Sequence(16);
        EXPECT_TRUE(buffer.Put(bytes.data(), 10));
        EXPECT_FALSE(buffer.Put(bytes.data(), 7)) << "7 bytes do not fit in the 6 free";
        EXPECT_EQ(buffer.Count(), 10);
        EXPECT_TRUE(buffer.Put(bytes.data() + 10, 6));
        EXPECT_EQ(buffer.Count(), 16);
        // Equal positions occur in a full ring as well as in an empty one, so Count() has to tell
        // the two apart.
        EXPECT_EQ(buffer.ReadPos(), buffer.WritePos());
        uint8_t one = 0;
        EXPECT_FALSE(buffer.Put(&one, 1));

        std::vector<uint8_t> out(16);
        ASSERT_TRUE(buffer.Get(out.data(), 16));
        EXPECT_EQ(out, bytes);
    }

    // With 8 bytes of storage, 6 in and 5 out leave byte 5 at position 5. The next 6 fill
    // positions 6 and 7 and then 0 to 3, so reading back must join both ends.
    TEST(TBuffer, WrapsAtTheEndAndKeepsOrder)
    {
        TBuffer buffer(8);
        auto first = Sequence(6);
        ASSERT_TRUE(buffer.Put(first.data(), 6));
        std::vector<uint8_t> out(8);
        ASSERT_TRUE(buffer.Get(out.data(), 5));
        auto second = Sequence(6, 100);
        ASSERT_TRUE(buffer.Put(second.data(), 6)) << "positions 6, 7 then 0..3";
        EXPECT_EQ(buffer.WritePos(), 4);

        ASSERT_TRUE(buffer.Peek(out.data(), 7));
        EXPECT_EQ(buffer.Count(), 7) << "Peek consumes nothing";
        std::vector<uint8_t> expected { 5, 100, 101, 102, 103, 104, 105 };
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 7), expected);
        ASSERT_TRUE(buffer.Get(out.data(), 7));
        EXPECT_EQ(buffer.Count(), 0);
    }

    // Skipping 3 and reading 5 ends at 8, the size of the storage. The position must become 0 at
    // that moment, because 8 is no valid place for the next read to start.
    TEST(TBuffer, GetEndingAtTheEndOfStorageLeavesReadPosAtZero)
    {
        TBuffer buffer(8);
        auto bytes = Sequence(8);
        ASSERT_TRUE(buffer.Put(bytes.data(), 8));
        ASSERT_TRUE(buffer.Skip(3));
        std::vector<uint8_t> out(5);
        ASSERT_TRUE(buffer.Get(out.data(), 5));
        EXPECT_EQ(buffer.ReadPos(), 0);
        EXPECT_EQ(buffer.WritePos(), 0);
    }

    // Counts are signed, so zero and negative values can reach these calls and must be refused
    // before any copy.
    TEST(TBuffer, RefusesNonPositiveCountsAndUnallocatedStorage)
    {
        TBuffer buffer(4);
        uint8_t byte = 1;
        EXPECT_FALSE(buffer.Put(&byte, 0));
        EXPECT_FALSE(buffer.Put(&byte, -1));
        EXPECT_FALSE(buffer.Get(&byte, 1)) << "empty";
        EXPECT_FALSE(buffer.Skip(0));

        // A ring of capacity 0 has no storage to touch, so the calls must fail without using it.
        TBuffer none(0);
        EXPECT_EQ(none.Capacity(), 0);
        EXPECT_FALSE(none.Put(&byte, 1));
        EXPECT_FALSE(none.Skip(1));
    }

    // The queue has two limits, bytes and packet slots. 8192 packets of 3 bytes take 24576 of the
    // 65535 bytes, so the refusal here comes from the slots alone.
    TEST(TPacketBuffer, RefusesThe8193rdPacketEvenWithRoomForItsBytes)
    {
        TPacketBuffer queue(65535);
        uint8_t packet[3] = { 1, 2, 3 };
        for (int i = 0; i < TPacketBuffer::kMaxPackets; ++i)
            ASSERT_TRUE(queue.Put(packet, 3)) << "packet " << i;
        EXPECT_FALSE(queue.Put(packet, 3));
        EXPECT_EQ(queue.Count(), 8192);

        std::vector<uint8_t> out(16);
        int32_t length = 0;
        ASSERT_TRUE(queue.Get(out, &length));
        EXPECT_EQ(length, 3);
        EXPECT_TRUE(queue.Put(packet, 3)) << "a freed slot is used again, wrapping the slot index";
    }

    // Packets come back whole, one per Get, whatever the size of the neighbours; `length` tells
    // how much of the destination was filled.
    TEST(TPacketBuffer, KeepsPacketsApartAndInOrder)
    {
        TPacketBuffer queue(64);
        auto a = Sequence(5, 10);
        auto b = Sequence(9, 50);
        ASSERT_TRUE(queue.Put(a.data(), 5));
        ASSERT_TRUE(queue.Put(b.data(), 9));
        // 14 bytes are used and 60 more exceed 64. The refusal has to come before the source is
        // read, since `b` holds just 9 bytes.
        EXPECT_FALSE(queue.Put(b.data(), 60)) << "bytes do not fit";
        EXPECT_EQ(queue.Count(), 2);

        std::vector<uint8_t> out(9);
        int32_t length = 0;
        std::vector<uint8_t> tooSmall(4);
        EXPECT_FALSE(queue.Get(tooSmall, &length)) << "a packet larger than the destination stays queued";
        // The same 5-byte packet that did not fit in 4 bytes is delivered now, so the failed Get
        // removed nothing.
        ASSERT_TRUE(queue.Get(out, &length));
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + length), a);
        ASSERT_TRUE(queue.Get(out, &length));
        EXPECT_EQ(out, b);
        EXPECT_FALSE(queue.Get(out, &length));
    }

    // ExpectedLength is the text length after cutting, without the two length bytes.
    struct TWordStringCase {
        const char* Name;
        size_t TextLength;
        size_t ExpectedLength;
    };

    class PutWordStringCut : public testing::TestWithParam<TWordStringCase> { };

    TEST_P(PutWordStringCut, WritesLengthTextAndZero)
    {
        const auto& row = GetParam();
        std::string text(row.TextLength, 'x');
        // Filled with 0xEE so that the zero byte checked below must have been written, not left
        // over.
        std::vector<uint8_t> dest(5000, 0xEE);
        int32_t size = PutWordString(dest, text);
        // The returned size covers the length word and the text but not the closing zero, so the
        // destination needs one byte more than the result says.
        EXPECT_EQ(size, static_cast<int32_t>(row.ExpectedLength + 2));
        EXPECT_EQ(dest[0] | (dest[1] << 8), static_cast<int>(row.ExpectedLength));
        EXPECT_EQ(dest[2 + row.ExpectedLength], 0) << "zero byte after the text";
        EXPECT_EQ(WordStringSize(dest), row.ExpectedLength + 2);
        EXPECT_EQ(GetWordString(dest), std::string(row.ExpectedLength, 'x'));
    }

    INSTANTIATE_TEST_SUITE_P(Lengths, PutWordStringCut,
        testing::Values(TWordStringCase { "Empty", 0, 0 }, TWordStringCase { "Exactly4093", 4093, 4093 },
            TWordStringCase { "Text5000CutTo4093", 5000, 4093 }),
        test::RowName {});

    // 4093 is the longest text accepted. A length word of 4094, bytes 0xFE and 0x0F, gives an
    // empty text instead of a cut one, although the bytes are there.
    TEST(GetWordString, RefusesLength4094AndStopsAtZeroAndBufferEnd)
    {
        std::vector<uint8_t> tooLong(5000, 'a');
        tooLong[0] = 4094 & 0xFF;
        tooLong[1] = 4094 >> 8;
        EXPECT_EQ(GetWordString(tooLong), "");

        std::vector<uint8_t> embedded { 5, 0, 'a', 'b', 0, 'c', 'd' };
        EXPECT_EQ(GetWordString(embedded), "ab");
        // The size follows the length word, 5 + 2, even though the text ends early at the zero.
        // Code stepping to the next field thus lands past the whole string.
        EXPECT_EQ(WordStringSize(embedded), 7);

        std::vector<uint8_t> truncated { 200, 0, 'h', 'i' };
        EXPECT_EQ(GetWordString(truncated), "hi") << "text bytes past the message are not taken";
        // One byte cannot hold the length word, so the result is empty, as it is for no bytes.
        EXPECT_EQ(GetWordString(std::span<const uint8_t>(truncated).first(1)), "");
        EXPECT_EQ(GetWordString({}), "");
    }

    // Of 8 bytes, 2 go to the length and 1 to the closing zero, which leaves 5 for text and a
    // returned size of 7.
    TEST(PutWordString, CutsTextToTheDestination)
    {
        std::vector<uint8_t> dest(8);
        EXPECT_EQ(PutWordString(dest, "abcdefghij"), 7);
        EXPECT_EQ(GetWordString(dest), "abcde");
        EXPECT_EQ(dest[7], 0);
    }

} // namespace
} // namespace kesto
