// The shuffled wire alphabet: generator arithmetic and the written form.
#include "net/WireAlphabet.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace kesto {
namespace {

    // One set of generator constants with the text it must give. The four constants travel
    // together because whether a seed is usable depends on the multiplier and modulus applied to
    // it.
    struct TGeneratorRow {
        std::string Name;
        TGeneratorConstants Constants;
        std::string Expected; // empty: refused
    };

    class WireAlphabetGenerator : public testing::TestWithParam<TGeneratorRow> { };

    TEST_P(WireAlphabetGenerator, BuildsTheShuffleOrRefusesIt)
    {
        const auto& row = GetParam();
        auto alphabet = TWireAlphabet::FromGenerator(row.Constants);
        // A refused result holds no alphabet, so the test stops here before Value() is reached.
        if (row.Expected.empty()) {
            EXPECT_FALSE(alphabet.Ok());
            return;
        }
        ASSERT_TRUE(alphabet.Ok()) << alphabet.Error();
        EXPECT_EQ(alphabet.Value().Text(), row.Expected);
    }

    // Each step computes state = (state * Multiplier + Increment) % Modulus, then takes the
    // character at state % remaining from the characters not yet used. In the first row the states
    // are 4, 16, 64: index 4 of 64 gives '?', 16 of 63 gives 'L' because '?' is gone, and 64 % 62
    // = 2 gives '='. A negative state has no valid index, so the alphabet is refused.
    INSTANTIATE_TEST_SUITE_P(Cases, WireAlphabetGenerator,
        testing::Values(
            // 4 * (2^30 + 1) wraps to 4; without the 32-bit wrap the state would be 300.
            TGeneratorRow { .Name = "ProductWrapsAt32Bits",
                .Constants = { .Multiplier = 4, .Increment = 0, .Modulus = 1000, .Seed = (1 << 30) + 1 },
                .Expected = "?L=IWedVa[gAfxZ>ri]KRkq;bmvNhu^cU_D<@CyEQYBnMJ\\s`GFSXTltHpOjPowz" },
            // 2 * 2^30 wraps to INT32_MIN: its remainder is negative, which would index before the list.
            TGeneratorRow { .Name = "NegativeStateRefused",
                .Constants = { .Multiplier = 2, .Increment = 0, .Modulus = 1000, .Seed = 1 << 30 },
                .Expected = "" },
            TGeneratorRow { .Name = "NegativeSeedRefused",
                .Constants = { .Multiplier = 1, .Increment = 0, .Modulus = 100, .Seed = -5 },
                .Expected = "" },
            TGeneratorRow { .Name = "ModulusZeroRefused",
                .Constants = { .Multiplier = 3, .Increment = 1, .Modulus = 0, .Seed = 1 },
                .Expected = "" },
            // INT32_MIN mod -1 is 0, not a trap; index 0 every time keeps the values in order.
            TGeneratorRow { .Name = "MinimumModMinusOneIsZero",
                .Constants = { .Multiplier = 1, .Increment = 0, .Modulus = -1, .Seed = INT32_MIN },
                .Expected = ";<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz" }),
        test::RowName {});

    // The alphabet maps the 64 six-bit values to the characters 59 (';') to 122 ('z').
    TEST(TWireAlphabet, DecodeInvertsEncodeAndRefusesCharactersOutsideTheRange)
    {
        auto alphabet = TWireAlphabet::FromGenerator({ 75, 74, 65537, 20261 }).Value();
        std::set<uint8_t> seen;
        for (int v = 0; v < 64; ++v) {
            uint8_t c = alphabet.Encode(static_cast<uint8_t>(v));
            EXPECT_GE(c, 59);
            EXPECT_LE(c, 122);
            EXPECT_EQ(alphabet.Decode(c), v);
            seen.insert(c);
        }
        // 64 different characters within a range of 64 mean that the mapping uses each one exactly
        // once, which is what makes decoding unambiguous.
        EXPECT_EQ(seen.size(), 64u);
        // 58 and 123 lie directly outside the range at either end. The result must be -1, since 0
        // is a valid decoded value.
        for (int c : { 0, 40, 41, 58, 123, 255 })
            EXPECT_EQ(alphabet.Decode(static_cast<uint8_t>(c)), -1) << c;
    }

    TEST(TWireAlphabet, WrittenFormMustHoldEachCharacterOnce)
    {
        std::string identity = ";<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
        auto reversed = std::string(identity.rbegin(), identity.rend());
        ASSERT_TRUE(TWireAlphabet::FromText(reversed).Ok());
        // A character decodes to its position in the text, and reversing puts 'z' at position 0.
        EXPECT_EQ(TWireAlphabet::FromText(reversed).Value().Decode('z'), 0);

        std::string twice = identity;
        // The length stays 64, so a length check alone would accept this: ';' appears twice and
        // '<' is missing.
        twice[1] = ';';
        std::string outside = identity;
        outside[63] = '(';
        // Besides the repeated and the foreign character, texts of 63 and 65 characters are
        // refused.
        for (const std::string& bad : { twice, outside, identity.substr(1), identity + "z" })
            EXPECT_FALSE(TWireAlphabet::FromText(bad).Ok()) << bad;
    }

} // namespace
} // namespace kesto
