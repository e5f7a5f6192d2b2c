// Small string, number and file helpers.
#include "platform/StrUtils.h"

#include "tests/support/TempDir.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Pins the edge cases of small helpers that convert, split, copy, compare and trim text, and
    // of one that gives a file's size. Number conversion and trimming run from tables, the others
    // as single tests. The helpers share no state, so each test stands alone.
    struct TIntCase {
        const char* Name;
        const char* Text;
        int32_t Expected;
    };

    class StrToIntSafeCases : public testing::TestWithParam<TIntCase> { };

    TEST_P(StrToIntSafeCases, Converts)
    {
        // The text is printed in quotes so that a failing row with a blank or empty text can be
        // read.
        EXPECT_EQ(StrToIntSafe(GetParam().Text), GetParam().Expected) << '"' << GetParam().Text << '"';
    }

    // Bad text gives 0, the same as the text "0". Some values that fit in int32_t are refused too:
    // 2147483647 gives 0 while 2000000000 passes, and any text of eleven characters gives 0. So
    // -999999999, with ten characters, converts and -2147483648 does not.
    INSTANTIATE_TEST_SUITE_P(Texts, StrToIntSafeCases,
        testing::Values(TIntCase { "Empty", "", 0 }, TIntCase { "Plain", "12345", 12345 },
            TIntCase { "Negative", "-5", -5 }, TIntCase { "Zero", "0", 0 }, TIntCase { "MinusZero", "-0", 0 },
            TIntCase { "LoneMinus", "-", 0 }, TIntCase { "TrailingMinus", "5-", 0 },
            TIntCase { "InnerMinus", "1-2", 0 }, TIntCase { "Letter", "12a", 0 },
            TIntCase { "Space", " 12", 0 }, TIntCase { "Plus", "+7", 0 },
            TIntCase { "IntMaxRefusedByLeadingDigits", "2147483647", 0 },
            TIntCase { "TwoBillion", "2000000000", 2000000000 },
            TIntCase { "ThreeBillionOverflows", "3000000000", 0 },
            TIntCase { "TenDigitsStartingWithOne", "1999999999", 1999999999 },
            TIntCase { "ElevenCharacters", "12345678901", 0 },
            TIntCase { "NegativeTenCharacters", "-999999999", -999999999 },
            TIntCase { "NegativeMinIsElevenCharacters", "-2147483648", 0 }),
        test::RowName {});

    TEST(SwapNibbles, ExchangesHalvesOfEveryByte)
    {
        uint8_t bytes[] = { 0x12, 0xAB, 0x0F, 0x00 };
        // Works in place on the whole array. 0x12 becomes 0x21, and a second call would bring the
        // old bytes back.
        SwapNibbles(bytes);
        EXPECT_EQ(bytes[0], 0x21);
        EXPECT_EQ(bytes[1], 0xBA);
        EXPECT_EQ(bytes[2], 0xF0);
        EXPECT_EQ(bytes[3], 0x00);
    }

    TEST(Split, AtTextAndAtChar)
    {
        std::string text = "name:server:rest";
        std::string head;
        // Cuts the source itself: the head goes out and text keeps what follows the first
        // separator, so repeated calls walk through the fields. With no separator the head takes
        // everything and the source ends up empty.
        SplitAtText(text, ':', head);
        EXPECT_EQ(head, "name");
        EXPECT_EQ(text, "server:rest");
        std::string none = "plain";
        SplitAtText(none, ',', head);
        EXPECT_EQ(head, "plain");
        EXPECT_EQ(none, "");

        std::string left, right;
        // Leaves its input alone and fills both sides, splitting at the first '=' only, so later
        // ones stay in the right part.
        SplitAtChar("key=value=more", left, '=', right);
        EXPECT_EQ(left, "key");
        EXPECT_EQ(right, "value=more");
        // Here right still holds "value=more" from the call before, so the check below shows that
        // it is cleared when there is no separator.
        SplitAtChar("nokey", left, '=', right);
        EXPECT_EQ(left, "nokey");
        EXPECT_EQ(right, "");
    }

    TEST(StrToBuffer, TerminatesAndNeverWritesPastTheDestination)
    {
        // The array has six bytes but the span covers five. The last 'z' is a guard that shows any
        // write past the span.
        char dest[6];
        std::fill(std::begin(dest), std::end(dest), 'z');
        // The five bytes take four letters and the closing zero, so the text is cut to "abcd".
        StrToBuffer(std::span(dest, 5), "abcdefgh");
        EXPECT_STREQ(dest, "abcd");
        EXPECT_EQ(dest[5], 'z');
        StrToBuffer(dest, "ab");
        EXPECT_STREQ(dest, "ab");
    }

    TEST(SameMagic, IgnoresCaseAndNeedsTheZeroAfterAShortMagic)
    {
        // The fields are eight bytes wide. A seven-letter magic needs a zero in the eighth, while
        // EIGHTCHR fills the field and has no room for one.
        auto field = [](const char* bytes) { return reinterpret_cast<const uint8_t*>(bytes); };
        EXPECT_TRUE(SameMagic(field("BRVMAP2\0"), "BRVMAP2"));
        EXPECT_TRUE(SameMagic(field("brvMap2\0"), "BRVMAP2"));
        EXPECT_FALSE(SameMagic(field("BRVMAP2X"), "BRVMAP2"));
        // Here the field ends one letter early, so a match on the shared start is not enough.
        EXPECT_FALSE(SameMagic(field("BRVMAP\0\0"), "BRVMAP2"));
        EXPECT_TRUE(SameMagic(field("TILHDF\0x"), "TILHDF")) << "bytes after the zero do not count";
        EXPECT_TRUE(SameMagic(field("EIGHTCHR"), "EIGHTCHR"));
    }

    TEST(LowerCaseBig5, KeepsTrailBytesThatLookLikeCapitals)
    {
        // 0xA4 0x43 is a Big5 character whose second byte is the letter "C".
        EXPECT_EQ(LowerCaseBig5("South.MAP"), "south.map");
        // The 0x43 after 0xA4 stays as it is, while the X right behind the pair and the M are
        // lowered.
        EXPECT_EQ(LowerCaseBig5("\xA4\x43X.Map"), "\xA4\x43x.map");
    }

    TEST(AsciiLower, ChangesOnlyAsciiCapitals)
    {
        // Unlike LowerCaseBig5 this goes byte by byte, so the 0x43 after 0xA4 turns into 0x63,
        // which would change a Big5 character. '@' and '[' are the neighbours of A and Z and mark
        // the ends of the range.
        EXPECT_EQ(AsciiLower("BRW0 Map-Z@[\xC0\xA4\x43"), "brw0 map-z@[\xC0\xA4\x63");
        EXPECT_EQ(AsciiLower('Q'), 'q');
        // 0xC1 is the code of 'A' with the top bit set, so it must not be taken for a capital.
        EXPECT_EQ(AsciiLower('\xC1'), '\xC1');
    }

    // The set of blanks is part of each row because trimming stops at the first character outside
    // it. With only space and tab given, " 12\r\t" loses its tab but keeps the "\r".
    struct TTrimCase {
        const char* Name;
        std::string_view Text;
        std::string_view Blanks;
        std::string_view Expected;
    };

    class TrimCases : public testing::TestWithParam<TTrimCase> { };

    TEST_P(TrimCases, TakesTheBlanksOffBothEnds)
    {
        EXPECT_EQ(Trim(GetParam().Text, GetParam().Blanks), GetParam().Expected);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Texts, TrimCases, testing::Values(
        TTrimCase { .Name = "BothEnds",          .Text = " \t name \r\n", .Blanks = kBlanks, .Expected = "name" },
        TTrimCase { .Name = "InnerBlanksStay",   .Text = "a b\tc ",         .Blanks = kBlanks, .Expected = "a b\tc" },
        TTrimCase { .Name = "OnlyBlanks",        .Text = " \t\n ",          .Blanks = kBlanks, .Expected = "" },
        TTrimCase { .Name = "Empty",             .Text = "",                 .Blanks = kBlanks, .Expected = "" },
        TTrimCase { .Name = "OwnSetKeepsLineEnd", .Text = " 12\r\t",        .Blanks = " \t",  .Expected = "12\r" }),
        test::RowName {});
    // clang-format on

    TEST(FileSizeOf, MissingFileIsMinusOne)
    {
        test::TTempDir dir;
        EXPECT_EQ(FileSizeOf(dir.Path() / "none"), -1);
        EXPECT_EQ(FileSizeOf(dir.Write("five", "12345")), 5);
        // A missing name and a folder both give -1, so the result does not tell them apart.
        EXPECT_EQ(FileSizeOf(dir.Path()), -1) << "a folder is not a file";
    }

} // namespace
} // namespace kesto
