// Packet lines for operators: connection bytes to lines and lines to frames.
#include "net/FrameText.h"

#include "net/ProtocolSettings.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/net/FrameTestUtil.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    using test::TBytes;
    using test::operator+;

    // Converts packet lines to frame bytes and back, checking the frames against ones built with
    // EncodeFrame. Lines passes its fixture's clock and resolver to FramesToLines, while
    // LinesToFrames needs only text and alphabet. Alphabet is a reference into the object
    // DefaultProtocolSettings returns, so that object must outlive the fixture. Malformed lines
    // run as separate parameter rows.
    struct FrameTextTest : testing::Test {
        TTestClock Clock;
        TPathResolver Resolver { "/nonexistent-kesto-test" };
        const TWireAlphabet& Alphabet = DefaultProtocolSettings().Alphabet;

        std::string Lines(const TBytes& raw) { return FramesToLines(raw, Alphabet, Resolver, Clock); }
    };

    TEST_F(FrameTextTest, LinesBecomeFramesAndFramesBecomeLinesAgain)
    {
        // The input mixes CRLF, a blank line, upper-case hex and an empty payload; the way back
        // gives plain newlines, lower-case hex and explicit zero flags.
        auto frames = LinesToFrames("seq=1 payload=0300AAbbcc\r\n\nseq=9999 payload=\n", Alphabet);
        ASSERT_TRUE(frames.Ok()) << frames.Error();
        EXPECT_EQ(frames.Value(),
            test::Frame(Alphabet, 1, { 3, 0, 0xAA, 0xBB, 0xCC }) + test::Frame(Alphabet, 9999, {}));
        EXPECT_EQ(Lines(frames.Value()), "seq=1 flags=0,0 payload=0300aabbcc\nseq=9999 flags=0,0 payload=\n");
    }

    TEST_F(FrameTextTest, FramesAfterAResynchronisationAreShownToo)
    {
        // The "(" after "junk", and both in "((", open frames that the next "(" cuts off, so
        // reading has to go on after a discard.
        auto frame = test::Frame(Alphabet, 5, { 1, 0, 7 });
        EXPECT_EQ(Lines(test::Bytes("junk(") + frame + test::Bytes("((") + frame),
            "seq=5 flags=0,0 payload=010007\nseq=5 flags=0,0 payload=010007\n");
    }

    TEST_F(FrameTextTest, ShowsFlagsAndNegativeSequenceNumbers)
    {
        TBytes frame(kMaxFrameSize);
        auto size = EncodeFrame(Alphabet, -2, 3, 250, TBytes { 1 }, frame);
        frame.resize(static_cast<size_t>(*size));
        EXPECT_EQ(Lines(frame), "seq=-2 flags=3,250 payload=01\n");
    }

    TEST_F(FrameTextTest, ReadsCapturesLargerThanTheReceiveBuffer)
    {
        // Each packet is 4096 + 8 = 4104 bytes, which encodes to 5472 characters, or 5474 with the
        // parentheses; a hundred of them make 547400 bytes.
        TBytes raw;
        for (int i = 0; i < 100; ++i)
            raw = raw + test::Frame(Alphabet, i, TBytes(4096, static_cast<uint8_t>(i)));
        ASSERT_GT(raw.size(), 65535u);
        std::string lines = Lines(raw);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 100);
        // The last frame is filled with 99, which is 0x63.
        std::string payload;
        for (int i = 0; i < 4096; ++i)
            payload += "63";
        EXPECT_EQ(lines.substr(lines.rfind("seq=99 ")), "seq=99 flags=0,0 payload=" + payload + "\n");
    }

    struct TBadLineRow {
        std::string Name;
        std::string Text;
    };

    class FrameTextBadLines : public testing::TestWithParam<TBadLineRow> { };

    TEST_P(FrameTextBadLines, NameTheLineThatIsMalformed)
    {
        // The valid first line proves that the error counts lines and that one bad line fails the
        // whole text.
        auto frames = LinesToFrames(
            "seq=1 payload=00\n" + GetParam().Text + "\n", DefaultProtocolSettings().Alphabet);
        ASSERT_FALSE(frames.Ok());
        EXPECT_EQ(frames.Error().rfind("line 2:", 0), 0u) << frames.Error();
    }

    // 2147483648 is one above the largest int32_t, and 8194 hex digits are well formed but give
    // 4097 bytes, one too many.
    INSTANTIATE_TEST_SUITE_P(Cases, FrameTextBadLines,
        testing::Values(TBadLineRow { .Name = "NoSequence", .Text = "payload=00" },
            TBadLineRow { .Name = "SequenceNotANumber", .Text = "seq=x payload=00" },
            TBadLineRow { .Name = "SequenceBeyond32Bits", .Text = "seq=2147483648 payload=00" },
            TBadLineRow { .Name = "OddHexDigits", .Text = "seq=1 payload=0" },
            TBadLineRow { .Name = "NotHex", .Text = "seq=1 payload=zz" },
            TBadLineRow { .Name = "PayloadOver4096", .Text = "seq=1 payload=" + std::string(2 * 4097, 'a') }),
        test::RowName {});

} // namespace
} // namespace kesto
