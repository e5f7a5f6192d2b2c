// Bounded field reads and writes of messages, and the work buffer received payloads go through.
#include "net/uMessageReader.h"
#include "net/uMessageWriter.h"
#include "net/uMessages.h"
#include "net/uWorkBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using TBytes = std::vector<uint8_t>;

    // The reader never fails; bytes it lacks count as zero. At offset 4 just 0xFE and 0xFF remain:
    // as int16_t they make -2, but as uint32_t the missing upper bytes are zero, so the sign does
    // not spread.
    TEST(TMessageReader, IntegersAreLittleEndianAndZeroPastTheEnd)
    {
        TBytes message { 9, 0x01, 0x02, 0x03, 0xFE, 0xFF };
        TMessageReader reader(message);
        EXPECT_EQ(reader.Int<uint32_t>(1), 0xFE030201u);
        EXPECT_EQ(reader.Int<int16_t>(4), -2);
        EXPECT_EQ(reader.Int<uint32_t>(4), 0x0000FFFEu) << "the two bytes past the end read as zero";
        EXPECT_EQ(reader.Int<int32_t>(6), 0) << "a field wholly past the end";
        // An offset far beyond the message must be caught by the bounds check before any address
        // is formed from it.
        EXPECT_EQ(reader.Byte(1000000), 0);
    }

    // Three things can end a text, and the earliest wins. The 'b' sits right behind the 19-byte
    // field, so reading one byte too many would show.
    TEST(TMessageReader, TextEndsAtZeroAtFieldEndOrAtMessageEnd)
    {
        std::string full(19, 'a');
        TBytes message { 1 };
        message.insert(message.end(), full.begin(), full.end());
        message.push_back('b');
        TMessageReader reader(message);
        EXPECT_EQ(reader.Text(1, 19), full) << "a field without a zero byte ends at its width";
        // The message has 21 bytes, so from offset 15 six are left, fewer than the 19 asked for.
        EXPECT_EQ(reader.Text(15, 19), "aaaaab") << "cut by the message end";
        TBytes zeroed { 1, 'x', 'y', 0, 'z' };
        EXPECT_EQ(TMessageReader(zeroed).Text(1, 19), "xy");
    }

    // The length byte of 200 is limited first by the field width and then by the bytes present: 3
    // in the first read, 5 in the second.
    TEST(TMessageReader, ShortStringTakesAtMostItsFieldAndStopsAtTheEnd)
    {
        TBytes message { 1, 200, 'a', 'b', 'c', 'd', 'e' };
        TMessageReader reader(message);
        EXPECT_EQ(reader.ShortString(1, 3), "abc") << "a length byte above the field's room is cut";
        EXPECT_EQ(reader.ShortString(1, 12), "abcde") << "text bytes past the message are not taken";
        TBytes embedded { 1, 3, 'a', 0, 'b' };
        EXPECT_EQ(TMessageReader(embedded).ShortString(1, 10), "a");
    }

    // The length word promises 5 bytes and 2 arrived, so those 2 are returned.
    TEST(TMessageReader, WordStringStraddlingTheEndKeepsOnlyReceivedBytes)
    {
        TBytes message { 4, 5, 0, 'h', 'i' };
        TMessageReader reader(message);
        EXPECT_EQ(reader.WordString(1), "hi");
        EXPECT_EQ(reader.WordString(4), "") << "a lone length byte";
        EXPECT_EQ(reader.WordString(50), "");
    }

    // The two kinds of text use their width differently. Text of width 5 stores 4 characters and a
    // zero, while ShortString of width 3 stores a length byte plus 3 characters, so it takes up
    // offsets 6 to 9.
    TEST(TMessageWriter, CutsTextsToTheirFieldsAndZeroFillsTheRest)
    {
        TMessageWriter writer;
        writer.Byte(0, 3);
        writer.Text(1, 5, "abcdefgh");
        writer.ShortString(6, 3, "wxyz");
        writer.Int<uint16_t>(10, 0x0102);
        TBytes expected { 3, 'a', 'b', 'c', 'd', 0, 3, 'w', 'x', 'y', 0x02, 0x01, 0, 0 };
        // The fields end at offset 12; Finish fills up to the requested 14 with zeros.
        EXPECT_EQ(writer.Finish(14), expected);
    }

    TEST(TMessageWriter, WordStringIsCutSoTheMessageFitsAPayload)
    {
        TMessageWriter writer;
        writer.Byte(0, 12);
        writer.WordString(1, std::string(5000, 'x'));
        // The argument is a minimum size: asking for 1 does not shorten the longer message.
        TBytes bytes = writer.Finish(1);
        ASSERT_EQ(bytes.size(), kMaxMessageLength);
        EXPECT_EQ(bytes[1] | (bytes[2] << 8), static_cast<int>(kMaxMessageLength - 3));
        EXPECT_EQ(bytes.back(), 'x') << "the word string's zero byte is not part of the message";
    }

    // Load must clear what the previous payload left behind, as the buffer is reused.
    TEST(TWorkBuffer, ShortMessageAfterLongOneSeesNoneOfItsBytes)
    {
        TWorkBuffer work;
        TBytes longPayload(4000, 0xAB);
        ASSERT_TRUE(work.Load(longPayload));
        TBytes shortPayload { 2, 0, 13, 7 };
        ASSERT_TRUE(work.Load(shortPayload));

        ASSERT_EQ(work.Message().size(), 2u);
        EXPECT_EQ(work.Message()[0], 13);
        // Looks past the 4 loaded bytes on purpose, through the start of the payload to the end of
        // the whole buffer.
        const uint8_t* all = work.Payload().data();
        for (size_t i = shortPayload.size(); i < TWorkBuffer::kSize; ++i)
            ASSERT_EQ(all[i], 0) << "byte " << i << " of the work buffer";
        EXPECT_EQ(TMessageReader(work.Message()).Int<uint32_t>(1), 7u);
    }

    // The limit is 4095 bytes. A refused payload also removes the message loaded before it, so old
    // data cannot be handled twice.
    TEST(TWorkBuffer, RefusesPayloadsOf4096BytesAndKeepsNothing)
    {
        TWorkBuffer work;
        ASSERT_TRUE(work.Load(TBytes { 3, 0, 9, 1, 2 }));
        EXPECT_FALSE(work.Load(TBytes(4096, 1)));
        EXPECT_TRUE(work.Message().empty());
        EXPECT_TRUE(work.Load(TBytes(4095, 1)));
        // The message is the payload minus its two length bytes. The length word here reads 0x0101
        // = 257 and does not decide the size.
        EXPECT_EQ(work.Message().size(), 4093u);
        EXPECT_TRUE(work.Load(TBytes { 1 }));
        EXPECT_TRUE(work.Message().empty()) << "a payload without a code byte";
    }

} // namespace
} // namespace kesto
