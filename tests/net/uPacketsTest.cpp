// The 3-to-4 wire encoding and packet frames.
#include "net/uPackets.h"

#include "net/ProtocolSettings.h"
#include "tests/net/FrameTestUtil.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    using test::Bytes;
    using test::TBytes;

    // Checks the text form of packets from both ends. The frame tests build packets through
    // test::Frame or EncodeFrame and look at length, markers and characters, while the DecodeText
    // tests handle bare groups without parentheses. The identity alphabet serves where the
    // expected characters are worked out by hand, and the default protocol alphabet serves for
    // sizes and round trips.
    TEST(uPackets, FrameOfAnEmptyPayloadWorkedOutByHand)
    {
        // Packet 08 00 01 00 00 00 00 00: groups (08 00 01) (00 00 00) (00 00 pad).
        auto frame = test::Frame(test::IdentityAlphabet(), 1, {});
        // A character is 59 (';') plus six bits, high bits first: 08 00 01 splits into 2, 0, 0, 1,
        // which gives "=;;<".
        EXPECT_EQ(std::string(frame.begin(), frame.end()), "(=;;<;;;;;;;;)");
    }

    TEST(uPackets, FrameSizesAtTheSmallestAndLargestPacket)
    {
        const auto& alphabet = DefaultProtocolSettings().Alphabet;
        // The 8 header bytes are padded to 9, so three groups make 12 characters, and the
        // parentheses add 2.
        EXPECT_EQ(test::Frame(alphabet, 0, {}).size(), 12u + 2);
        auto largest = test::Frame(alphabet, 9999, TBytes(kMaxPayloadSize, 0xA5));
        // Without the parentheses 5472 characters remain, or 1368 groups, which carry 4104 bytes
        // of header, payload and padding.
        EXPECT_EQ(largest.size(), 5474u);
        EXPECT_EQ(largest.front(), '(');
        EXPECT_EQ(largest.back(), ')');
        // The 64 characters from 59 to 122 leave out '(' (40) and ')' (41), so a frame marker
        // cannot appear inside a frame.
        for (size_t i = 1; i + 1 < largest.size(); ++i)
            ASSERT_TRUE(largest[i] >= 59 && largest[i] <= 122) << i;

        TBytes out(static_cast<size_t>(kMaxFrameSize));
        EXPECT_FALSE(EncodeFrame(alphabet, 0, 0, 0, TBytes(kMaxPayloadSize + 1), out));
    }

    TEST(uPackets, DecodeInvertsEncodeForEveryLengthAndByte)
    {
        const auto& alphabet = DefaultProtocolSettings().Alphabet;
        // Lengths up to 300 meet all three remainders of division by 3, and from 256 on the step
        // of 37 yields every byte value.
        for (size_t n = 1; n <= 300; ++n) {
            TBytes bytes(n);
            for (size_t i = 0; i < n; ++i)
                bytes[i] = static_cast<uint8_t>(i * 37 + n);
            TBytes text(static_cast<size_t>(EncodedSize(static_cast<int32_t>(n))));
            ASSERT_EQ(EncodeText(alphabet, bytes, text), static_cast<int32_t>(text.size()));
            // Decoding gives whole groups: 4 bytes become 8 characters and come back as 6 bytes.
            TBytes decoded(text.size() / 4 * 3);
            ASSERT_EQ(DecodeText(alphabet, text, decoded), static_cast<int32_t>(decoded.size()));
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), decoded.begin())) << n;
            EXPECT_TRUE(std::all_of(decoded.begin() + static_cast<std::ptrdiff_t>(n), decoded.end(),
                [](uint8_t b) { return b == 0; }))
                << "padding decodes to zero bytes";
        }
    }

    struct TDecodeRow {
        std::string Name;
        std::string Text;
        std::string Bytes; // empty: refused
    };

    class DecodeText : public testing::TestWithParam<TDecodeRow> { };

    TEST_P(DecodeText, TakesGroupsOfFourInRangeCharacters)
    {
        const auto& row = GetParam();
        // The 3 spare bytes leave room for the incomplete group of the 13-character row, so its
        // refusal is not about space.
        TBytes out(row.Text.size() / 4 * 3 + 3);
        // Qualified because the fixture class of the same name hides the function here.
        auto decoded = kesto::DecodeText(test::IdentityAlphabet(), Bytes(row.Text), out);
        if (row.Bytes.empty()) {
            EXPECT_FALSE(decoded);
            return;
        }
        ASSERT_TRUE(decoded);
        EXPECT_EQ(std::string(out.begin(), out.begin() + *decoded), row.Bytes);
    }

    INSTANTIATE_TEST_SUITE_P(Cases, DecodeText,
        testing::Values(TDecodeRow { .Name = "AllOnes", .Text = "zzzz", .Bytes = "\xFF\xFF\xFF" },
            TDecodeRow { .Name = "BitLayout", .Text = "=;;<", .Bytes = std::string("\x08\x00\x01", 3) },
            TDecodeRow { .Name = "ThirteenCharacters", .Text = "zzzzzzzzzzzzz", .Bytes = "" },
            TDecodeRow { .Name = "BelowSemicolon", .Text = "zz:z", .Bytes = "" },
            TDecodeRow { .Name = "AboveZ", .Text = "zzz{", .Bytes = "" },
            TDecodeRow { .Name = "Parenthesis", .Text = "z(zz", .Bytes = "" }),
        test::RowName {});

} // namespace
} // namespace kesto
