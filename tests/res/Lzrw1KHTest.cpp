// The LZRW1-KH compressor: exact outputs for small inputs, round trips, and its output bounds.
#include "res/Lzrw1KH.h"

#include "tests/res/BzfUnpack.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kesto {
namespace {

    using test::TBytes;

    // The buffer starts at the largest size the compressor may need and is then cut to the length
    // it returns, so comparisons see just the chunk.
    TBytes Compress(const TBytes& input)
    {
        TBytes out(Lzrw1OutputRoom(input.size()));
        out.resize(Lzrw1Compress(input, out));
        return out;
    }

    TBytes Repeated(size_t count, uint8_t byte) { return TBytes(count, byte); }

    TBytes Text(std::string_view text) { return TBytes(text.begin(), text.end()); }

    // The standard fixes the output of mt19937, so one seed gives the same bytes on each platform.
    // The cast keeps the low 8 bits of each number.
    TBytes Random(size_t count, uint32_t seed)
    {
        std::mt19937 random(seed);
        TBytes bytes(count);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        return bytes;
    }

    // A chunk starts with 0x40 when packed or 0x80 when stored. Packed items come after a 16-bit
    // control word, high byte first, whose top bit belongs to the first item: 0 is a literal, 1 a
    // copy or run. In the three-back case 0x10 0x00 marks the fourth item as a copy, and 0x00 0x3C
    // means distance 3 and length 12 + 3 = 15, which with three literals makes 18 bytes.
    struct TExactCase {
        const char* Name;
        TBytes Input;
        TBytes Expected;
    };

    class Lzrw1ExactOutput : public testing::TestWithParam<TExactCase> { };

    // Runs are items with distance 0, storing the length less 16 and then the byte: 40 equal bytes
    // give 24. The 4,096 case stores 0x0FEF, 4,079, for a run of 4,095, and its last byte becomes
    // a literal. Fifteen bytes are too few for a run, so they are one literal and a copy of 14
    // from distance 1.
    TEST_P(Lzrw1ExactOutput, MatchesTheFormat) { EXPECT_EQ(Compress(GetParam().Input), GetParam().Expected); }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Inputs, Lzrw1ExactOutput,
        testing::Values(
            TExactCase { "FortyEqualBytesAreOneRun",             Repeated(40, 'x'),          { 0x40, 0x80, 0x00, 0, 0, 24, 'x' } },
            TExactCase { "ThreeIncompressibleBytesAreStored",    { 1, 2, 3 },                { 0x80, 1, 2, 3 } },
            TExactCase { "EmptyInputIsStored",                   {},                         { 0x80 } },
            TExactCase { "SixteenEqualBytesAreTheShortestRun",   Repeated(16, 'z'),          { 0x40, 0x80, 0x00, 0, 0, 0, 'z' } },
            TExactCase { "FifteenEqualBytesAreALiteralAndACopy", Repeated(15, 'z'),          { 0x40, 0x40, 0x00, 'z', 0x00, 0x1B } },
            TExactCase { "LongestRunThenALiteral",               Repeated(4096, 'z'),        { 0x40, 0x80, 0x00, 0x00, 0x0F, 0xEF, 'z', 'z' } },
            TExactCase { "RepeatedPatternIsACopyFromThreeBack",  Text("abcabcabcabcabcabc"), { 0x40, 0x10, 0x00, 'a', 'b', 'c', 0x00, 0x3C } }),
        test::RowName {});
    // clang-format on

    struct TRoundTripCase {
        const char* Name;
        TBytes Input;
    };

    class Lzrw1RoundTrip : public testing::TestWithParam<TRoundTripCase> { };

    TEST_P(Lzrw1RoundTrip, DecompressesToTheInput)
    {
        const TBytes& input = GetParam().Input;
        TBytes packed = Compress(input);
        // Input that does not shrink is stored behind one flag byte, so a chunk may exceed its
        // input by at most one.
        ASSERT_LE(packed.size(), input.size() + 1);
        auto unpacked = test::Lzrw1Decompress(packed);
        ASSERT_TRUE(unpacked.has_value());
        EXPECT_EQ(*unpacked, input);
    }

    TBytes Mixed(size_t count)
    {
        TBytes bytes;
        std::mt19937 random(7);
        while (bytes.size() < count) {
            switch (random() % 4) {
            case 0:
                // Lengths go up to 4,999, past the longest single run of 4,095, so some runs may
                // have to be split.
                bytes.insert(bytes.end(), random() % 5000, static_cast<uint8_t>(random()));
                break;
            case 1: {
                TBytes noise = Random(random() % 300, random());
                bytes.insert(bytes.end(), noise.begin(), noise.end());
                break;
            }
            // Two of the four values of random() % 4 land here, so copies are the most likely
            // choice.
            default: {
                // A copy from up to 5,000 bytes back: distances past 4,095 must not be used.
                size_t length = random() % 40;
                size_t back = random() % 5000 + 1;
                // When the distance reaches before the start, nothing is copied. When it is
                // shorter than the length, the copy reads bytes it has just appended, which
                // repeats a short pattern as an overlapping copy item does.
                for (size_t i = 0; i < length && back <= bytes.size(); ++i)
                    bytes.push_back(bytes[bytes.size() - back]);
                bytes.push_back(static_cast<uint8_t>(random()));
            }
            }
        }
        // The last round may overshoot, so the surplus is cut to give exactly the requested size.
        bytes.resize(count);
        return bytes;
    }

    TBytes ChatText()
    {
        std::string text;
        for (int i = 0; i < 600; ++i)
            text += "[" + std::to_string(i % 24) + "] player" + std::to_string(i % 7) + " : hello there\r\n";
        // The 600 lines come to 16,550 bytes; the resize cuts them, or fills up with zero bytes,
        // to exactly one full chunk.
        text.resize(kLzrw1MaxChunk);
        return Text(text);
    }

    INSTANTIATE_TEST_SUITE_P(Inputs, Lzrw1RoundTrip,
        testing::Values(TRoundTripCase { "OneByte", { 9 } }, TRoundTripCase { "TwoEqualBytes", { 9, 9 } },
            TRoundTripCase { "RandomIsStored", Random(1000, 1) },
            TRoundTripCase { "FullRandomChunk", Random(30000, 2) },
            TRoundTripCase { "FullChunkOfOneByte", Repeated(30000, 0) },
            TRoundTripCase { "ChatLines", ChatText() }, TRoundTripCase { "RunsCopiesAndNoise", Mixed(30000) },
            TRoundTripCase { "PixelRows",
                [] {
                    TBytes rows;
                    for (int y = 0; y < 23; ++y)
                        for (int x = 0; x < 640; ++x) {
                            rows.push_back(static_cast<uint8_t>(x / 40));
                            // The mask drops the two low bits, so up to four successive rows are
                            // equal. A row is 1,280 bytes, which keeps the row above within reach
                            // of a copy. All 23 rows make 29,440 bytes.
                            rows.push_back(static_cast<uint8_t>(y & 0x7C));
                        }
                    return rows;
                }() }),
        test::RowName {});

    // The output grows past the input before the compressor notices and stores the input instead: with a
    // run item due just then it reaches count + 6 bytes, which must stay within the promised room.
    TEST(Lzrw1Compress, NeverWritesPastItsOutputRoom)
    {
        constexpr uint8_t kGuard = 0xEE;
        // Varying the noise length shifts where the run of 20 falls among the 16 items of a
        // control word, so that some prefix meets the worst case.
        for (size_t prefix = 0; prefix < 300; ++prefix) {
            TBytes input = Random(prefix, static_cast<uint32_t>(prefix));
            input.insert(input.end(), 20, 'r');
            size_t room = Lzrw1OutputRoom(input.size());
            // The compressor is handed just the first part of the buffer; the 16 guard bytes
            // behind it reveal a write past the end.
            TBytes out(room + 16, kGuard);
            size_t length = Lzrw1Compress(input, std::span(out).first(room));
            for (size_t i = room; i < out.size(); ++i)
                ASSERT_EQ(out[i], kGuard) << "prefix " << prefix;
            out.resize(length);
            auto unpacked = test::Lzrw1Decompress(out);
            ASSERT_TRUE(unpacked.has_value()) << "prefix " << prefix;
            EXPECT_EQ(*unpacked, input) << "prefix " << prefix;
        }
    }

} // namespace
} // namespace kesto
