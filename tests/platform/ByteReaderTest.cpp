// Bounds-checked little-endian reads, and the writer's bytes read back.
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kesto {
namespace {

    // Checks reads from a byte buffer, then a stream read and the writer. TRead lets one table of
    // cases drive the same read twice: at an absolute offset, and in sequence after a skip. Both
    // ways must give the same value and the same Ok state, and differ only in whether the position
    // moves. The writer's output is checked by reading it back and by comparing bytes.
    enum class TRead { U8, U16, U32, I16, I32 };

    struct TReadCase {
        const char* Name;
        std::vector<uint8_t> Bytes;
        TRead Read;
        // Serves as the absolute offset in one test and as the number of bytes to skip in the
        // other.
        size_t At;
        // 64 bits hold both the unsigned and the signed results: the bytes 00 00 00 80 are
        // 2147483648 as U32 and -2147483648 as I32.
        int64_t Expected; ///< 0 whenever the read does not fit
        bool Ok;
    };

    int64_t ReadAt(TByteReader& reader, TRead read, size_t at)
    {
        switch (read) {
        case TRead::U8:
            return reader.U8At(at);
        case TRead::U16:
            return reader.U16At(at);
        case TRead::U32:
            return reader.U32At(at);
        case TRead::I16:
            return reader.I16At(at);
        case TRead::I32:
            return reader.I32At(at);
        }
        // Reached just for a value outside the enumeration. No row expects -1, so such a value
        // would fail its test.
        return -1;
    }

    int64_t ReadNext(TByteReader& reader, TRead read)
    {
        switch (read) {
        case TRead::U8:
            return reader.U8();
        case TRead::U16:
            return reader.U16();
        case TRead::U32:
            return reader.U32();
        case TRead::I16:
            return reader.I16();
        case TRead::I32:
            return reader.I32();
        }
        return -1;
    }

    // Gives the distance a successful sequential read must move; the two 16-bit kinds fall through
    // to 2.
    size_t Width(TRead read)
    {
        return read == TRead::U8 ? 1 : read == TRead::U32 || read == TRead::I32 ? 4 : 2;
    }

    class ByteReaderReads : public testing::TestWithParam<TReadCase> { };

    TEST_P(ByteReaderReads, AtAnOffset)
    {
        TByteReader reader(GetParam().Bytes);
        EXPECT_EQ(ReadAt(reader, GetParam().Read, GetParam().At), GetParam().Expected);
        EXPECT_EQ(reader.Ok(), GetParam().Ok);
        // Reads at an offset leave the position alone, whether they succeed or fail.
        EXPECT_EQ(reader.Position(), 0u);
    }

    TEST_P(ByteReaderReads, SequentiallyFromThePosition)
    {
        TByteReader reader(GetParam().Bytes);
        // Skipping exactly to the end is allowed: U8OneAfterTheEnd skips 3 of 3 bytes, and it is
        // the read after it that fails.
        reader.Skip(GetParam().At);
        if (!reader.Ok()) { // a position beyond the end cannot be reached
            EXPECT_GT(GetParam().At, GetParam().Bytes.size());
            EXPECT_EQ(reader.Position(), 0u);
            return;
        }
        EXPECT_EQ(ReadNext(reader, GetParam().Read), GetParam().Expected);
        EXPECT_EQ(reader.Ok(), GetParam().Ok);
        // A read that does not fit moves nothing.
        EXPECT_EQ(reader.Position(), GetParam().At + (GetParam().Ok ? Width(GetParam().Read) : 0));
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Cases, ByteReaderReads, testing::Values(
        TReadCase { .Name = "U8InBounds",          .Bytes = { 1, 2, 3 },                .Read = TRead::U8,  .At = 1, .Expected = 2,           .Ok = true },
        TReadCase { .Name = "U16LowByteFirst",     .Bytes = { 0x34, 0x12 },             .Read = TRead::U16, .At = 0, .Expected = 0x1234,      .Ok = true },
        TReadCase { .Name = "U32AtTheEnd",         .Bytes = { 9, 0x78, 0x56, 0x34, 0x12 }, .Read = TRead::U32, .At = 1, .Expected = 0x12345678, .Ok = true },
        TReadCase { .Name = "U32HighBitSet",       .Bytes = { 0, 0, 0, 0x80 },          .Read = TRead::U32, .At = 0, .Expected = 0x80000000,  .Ok = true },
        TReadCase { .Name = "I16Negative",         .Bytes = { 0xFE, 0xFF },             .Read = TRead::I16, .At = 0, .Expected = -2,          .Ok = true },
        TReadCase { .Name = "I32Negative",         .Bytes = { 0, 0, 0, 0x80 },          .Read = TRead::I32, .At = 0, .Expected = INT32_MIN,   .Ok = true },
        TReadCase { .Name = "I32Positive",         .Bytes = { 0xFF, 0xFF, 0xFF, 0x7F }, .Read = TRead::I32, .At = 0, .Expected = INT32_MAX,   .Ok = true },
        TReadCase { .Name = "U8OneAfterTheEnd",    .Bytes = { 1, 2, 3 },                .Read = TRead::U8,  .At = 3, .Expected = 0,           .Ok = false },
        TReadCase { .Name = "U16HalfPastTheEnd",   .Bytes = { 1, 2, 3 },                .Read = TRead::U16, .At = 2, .Expected = 0,           .Ok = false },
        TReadCase { .Name = "I32OneBytePastTheEnd", .Bytes = { 0xFF, 0xFF, 0xFF },      .Read = TRead::I32, .At = 0, .Expected = 0,           .Ok = false },
        TReadCase { .Name = "FarPastTheEnd",       .Bytes = { 1, 2, 3 },                .Read = TRead::U16, .At = SIZE_MAX, .Expected = 0,    .Ok = false },
        TReadCase { .Name = "EmptyInput",          .Bytes = {},                         .Read = TRead::U8,  .At = 0, .Expected = 0,           .Ok = false }),
        test::RowName {});
    // clang-format on

    TEST(ByteReader, FailureStaysUntilTheEnd)
    {
        const std::vector<uint8_t> bytes = { 5, 6 };
        TByteReader reader(bytes);
        // Needs offsets 1 and 2, but the last valid offset is 1.
        EXPECT_EQ(reader.U16At(1), 0);
        EXPECT_FALSE(reader.Ok());
        EXPECT_EQ(reader.U8(), 5); // later reads that fit still read, but the failure is kept
        EXPECT_FALSE(reader.Ok());
    }

    TEST(ByteReader, BytesTextsSkipAndSeek)
    {
        // The explicit length keeps the zero byte and what follows it; without it the string would
        // end after "ab".
        const std::string bytes { "ab\0cdEFGH", 9 };
        TByteReader reader(bytes);
        EXPECT_EQ(reader.TextAt(0, 5), "ab"); // ends at the zero byte
        EXPECT_EQ(reader.TextAt(3, 6), "cdEFGH"); // a whole field without a zero byte
        // Still starts at 0, because the two TextAt calls did not move the position.
        EXPECT_EQ(reader.Text(2), "ab");
        EXPECT_EQ(reader.Bytes(2).size(), 2u);
        EXPECT_EQ(reader.Position(), 4u);
        // Offset 9 equals the size, which is the last position that can be sought.
        reader.Seek(9);
        EXPECT_EQ(reader.Remaining(), 0u);
        EXPECT_TRUE(reader.Ok());
        EXPECT_TRUE(reader.Bytes(0).empty());
        EXPECT_TRUE(reader.Ok()); // nothing at the end fits

        // The range from 5 to 10 passes the end by one byte, so the result is empty instead of a
        // shortened text.
        EXPECT_EQ(reader.TextAt(5, 5), "");
        EXPECT_FALSE(reader.Ok());
        // A failure sticks to its reader, so each of the next cases starts with a new one.
        TByteReader beyond(bytes);
        beyond.Seek(10);
        EXPECT_FALSE(beyond.Ok());
        EXPECT_EQ(beyond.Position(), 0u);
        TByteReader skip(bytes);
        skip.Skip(10);
        EXPECT_FALSE(skip.Ok());
        EXPECT_TRUE(skip.BytesAt(8, 2).empty());
    }

    TEST(ByteReader, ReadExactlyFromAStream)
    {
        std::istringstream stream("abc");
        std::array<uint8_t, 2> two {};
        EXPECT_TRUE(ReadExactly(stream, two));
        EXPECT_EQ(two[1], 'b');
        // Just 'c' is left, and one byte cannot fill a buffer of two.
        EXPECT_FALSE(ReadExactly(stream, two));
    }

    TEST(ByteWriter, WritesWhatTheReaderReadsBack)
    {
        TByteWriter out;
        out.U8(0xAB);
        out.U16(0x1234);
        out.U32(0xDEADBEEF);
        out.I16(-2);
        out.I32(INT32_MIN);
        out.Text("hi");
        // The four letters are filled up with zero bytes to a field of six.
        out.Magic("EFD1", 6);
        out.Zeros(2);
        // Covers offsets 1 to 4, which held 34 12 and EF BE. The bytes AD DE of the U32 remain and
        // are read one by one below.
        out.SetI32(1, -7); // over the U16 and half the U32

        TByteReader in(out.Data());
        EXPECT_EQ(in.U8(), 0xAB);
        EXPECT_EQ(in.I32(), -7);
        EXPECT_EQ(in.U8(), 0xAD);
        EXPECT_EQ(in.U8(), 0xDE);
        EXPECT_EQ(in.I16(), -2);
        EXPECT_EQ(in.I32(), INT32_MIN);
        EXPECT_EQ(in.Text(2), "hi");
        // The text ends at the first zero byte, but the position moves over all six bytes, so the
        // next read meets the two from Zeros.
        EXPECT_EQ(in.Text(6), "EFD1");
        EXPECT_EQ(in.U16(), 0);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_TRUE(in.Ok());
        // The sum is 1 + 2 + 4 + 2 + 4 + 2 + 6 + 2; SetI32 overwrites and adds nothing.
        EXPECT_EQ(out.Size(), 23u);
    }

    TEST(ByteWriter, AppendsToTheCallersVector)
    {
        std::vector<uint8_t> bytes = { 9 };
        TByteWriter out(bytes);
        out.U16(0x0302);
        out.U8(4);
        EXPECT_EQ(bytes, (std::vector<uint8_t> { 9, 2, 3, 4 }));
        // The offset counts from the start of the vector, not from where this writer began, so the
        // 9 that was there before is overwritten too.
        out.SetU32(0, 0x04030201);
        EXPECT_EQ(bytes, (std::vector<uint8_t> { 1, 2, 3, 4 }));
    }

} // namespace
} // namespace kesto
