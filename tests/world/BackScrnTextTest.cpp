// Names, speech bubbles, signs and health bars over the world, drawn with glyphs of known shapes.
#include "world/BackScrn.h"

#include "gfx/A2Text.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/StringList.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/support/RowName.h"
#include "tests/world/WorldFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace kesto::literals;

    // ---- Cutting ----------------------------------------------------------------------------------

    struct TSplitCase {
        const char* Name;
        std::string Text;
        int32_t Count;
        std::string Head;
        std::string Rest;
    };

    class SplitDoubleByteOf : public testing::TestWithParam<TSplitCase> { };

    TEST_P(SplitDoubleByteOf, Gives)
    {
        // SplitDoubleByte returns the head and strips it from its argument, so it gets a copy: the
        // parameter is const, and the second check reads what is left.
        std::string text = GetParam().Text;
        EXPECT_EQ(SplitDoubleByte(text, GetParam().Count), GetParam().Head);
        EXPECT_EQ(text, GetParam().Rest);
    }

    // In Big5 this character is the bytes A4 A4. Lead and trail look alike, so they can be told
    // apart only by pairing the bytes from the start of the text.
    const std::string kZhong = "中"_big5;
    const std::string kWen = "文"_big5;

    // The count is in bytes, and a cut that would split a character moves on by one byte. With 3
    // of "ab中c" the third byte is a lead, so four bytes are taken. With 2 of 中文 the second A4 is a
    // trail, so the cut stays. In A4 A4 A4 a the third A4 starts a new pair and takes the a along.
    // A lead with nothing after it is taken alone, and a count of zero or less takes nothing.
    INSTANTIATE_TEST_SUITE_P(BackScreen, SplitDoubleByteOf,
        testing::Values(TSplitCase { "SingleBytes", "abcd", 2, "ab", "cd" },
            TSplitCase { "LastTakenByteLeadsACharacter", "ab" + kZhong + "c", 3, "ab" + kZhong, "c" },
            TSplitCase { "WholeCharacters", kZhong + kWen, 2, kZhong, kWen },
            TSplitCase { "TrailByteIsNotALead", kZhong + "\xA4" + "a", 3, kZhong + "\xA4" + "a", "" },
            TSplitCase { "LeadAtTheVeryEnd", "ab\xA4", 3, "ab\xA4", "" },
            TSplitCase { "CountPastTheEnd", "abc", 10, "abc", "" },
            TSplitCase { "NoBytes", "abc", 0, "", "abc" },
            TSplitCase { "NegativeCount", "abc", -4, "", "abc" }),
        test::RowName {});

    // ---- Speech lines -----------------------------------------------------------------------------

    struct TWrapCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Lines;
    };

    class WrapSpeechOf : public testing::TestWithParam<TWrapCase> {
    protected:
        TTestClock Clock;
        test::TTestText Text;
        // Built from Clock and Text, so it must stay declared after them: members are constructed
        // in declaration order.
        TBackScreen Screen { Clock, Text.Fonts, Text.TextBitmap };
    };

    TEST_P(WrapSpeechOf, Makes)
    {
        Text.Glyphs.Ink[U'i'] = 1; // advances 3 pixels; other characters 7, a blank 2
        TStringList lines;
        // A leftover entry shows that WrapSpeech empties the list first: no expected list holds
        // "old", and empty text must leave no lines.
        lines.Add("old");
        Screen.WrapSpeech(lines, GetParam().Text);
        EXPECT_EQ(lines.Items(), GetParam().Lines);
    }

    std::string Repeat(const std::string& text, int times)
    {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    }

    // Widths decide the breaks. "one two " is 46 pixels, so "three " still joins and makes 83,
    // which ends the line. "four five six " has two narrow i and is 75, so "seven " joins too.
    // Five "ab " are exactly 80, so a sixth joins; eleven lines hold 66 of the 100 words and the
    // rest is dropped. In the double-byte case the a and nine characters fill 19 bytes and the
    // 20th is a lead, so the first line has 21 bytes.
    INSTANTIATE_TEST_SUITE_P(BackScreen, WrapSpeechOf,
        testing::Values(TWrapCase { "Empty", "", {} },
            // Words are added while the line is at most 80 pixels wide.
            TWrapCase { "Words", "one two three four five six seven eight ten",
                { "one two three ", "four five six seven ", "eight ten " } },
            TWrapCase { "LongWordIsCutAt20Bytes", std::string(45, 'x'),
                { std::string(20, 'x'), std::string(20, 'x'), "xxxxx " } },
            // Both bytes of the character are 0xA4: only a lead byte at the cut takes its trail along.
            TWrapCase { "CutNeverSplitsADoubleByteCharacter", "a" + Repeat(kZhong, 30),
                { "a" + Repeat(kZhong, 10), Repeat(kZhong, 20) + " " } },
            TWrapCase {
                "AtMostElevenLines", Repeat("ab ", 100), std::vector<std::string>(11, Repeat("ab ", 6)) },
            // A narrow head followed by a wide word: the cut line ends, the word goes to the next line.
            TWrapCase { "NarrowHeadThenWideWordEndsTheLine",
                std::string(20, 'i') + " " + std::string(20, 'W'),
                { std::string(20, 'i'), " " + std::string(20, 'W') + " " } }),
        test::RowName {});

    // ---- Drawing ----------------------------------------------------------------------------------

    class BackScreenTextTest : public testing::Test {
    protected:
        // Differs from the colours the checks look for, so a row that still has it in its full
        // width was not drawn on.
        static constexpr uint16_t kGround = A2RGB(10, 12, 10);

        void SetUp() override { Screen.Surface().Clear(kGround); }

        int32_t CountInRow(int32_t y, uint16_t color) const
        {
            int32_t count = 0;
            for (int32_t x = 0; x < Screen.Surface().Width(); ++x)
                count += Screen.Surface().Pixel(x, y) == color ? 1 : 0;
            return count;
        }

        TTestClock Clock;
        test::TTestText Text;
        TBackScreen Screen { Clock, Text.Fonts, Text.TextBitmap };
    };

    struct THealthCase {
        const char* Name;
        int32_t Percent;
        int32_t Filled;
    };

    class HealthBar : public BackScreenTextTest, public testing::WithParamInterface<THealthCase> { };

    TEST_P(HealthBar, Fills)
    {
        constexpr uint16_t kRed = A2RGB(22, 5, 5), kDark = A2RGB(5, 5, 5);
        // The 36 is the height above y, so the top row of the bar is 100 - 36 = 64.
        Screen.DrawHealthBar(100, 100, 36, GetParam().Percent);
        for (int32_t row : { 64, 65 }) {
            EXPECT_EQ(CountInRow(row, kRed), GetParam().Filled);
            EXPECT_EQ(CountInRow(row, kDark), 20 - GetParam().Filled);
        }
        EXPECT_EQ(Screen.Surface().Pixel(90, 64), GetParam().Filled > 0 ? kRed : kDark) << "starts 10 left";
        EXPECT_EQ(CountInRow(63, kGround), Screen.Surface().Width());
        EXPECT_EQ(CountInRow(66, kGround), Screen.Surface().Width());
    }

    // The filled part is rounded down: 37 percent of 20 columns is 7.4, which gives 7. Percentages
    // outside 0 to 100 are clamped, so 250 fills the bar and -40 leaves it dark.
    INSTANTIATE_TEST_SUITE_P(BackScreen, HealthBar,
        testing::Values(THealthCase { "ThirtySevenPercent", 37, 7 }, THealthCase { "Empty", 0, 0 },
            THealthCase { "Full", 100, 20 }, THealthCase { "AboveFull", 250, 20 },
            THealthCase { "Negative", -40, 0 }),
        test::RowName {});

    TEST_F(BackScreenTextTest, NameShowsItsSecondPartInWhite16PixelsHigher)
    {
        constexpr uint16_t kNameColor = A2RGB(31, 10, 0), kWhite = A2RGB(31, 31, 31);
        Screen.DrawName(100, kNameColor, "Bob,Guild,ignored", 100);
        // Without a comma there is no second line: white from this name would raise the count in
        // row 72 above 25.
        Screen.DrawName(300, kNameColor, "Ann", 100);
        // Glyph ink covers rows 1..8 of a line.
        EXPECT_EQ(Screen.Surface().Pixel(100, 100 - 16 + 4), kNameColor);
        EXPECT_EQ(Screen.Surface().Pixel(100, 100 - 32 + 4), kWhite);
        EXPECT_EQ(Screen.Surface().Pixel(300, 100 - 16 + 4), kNameColor);
        EXPECT_EQ(CountInRow(100 - 32 + 4, kWhite), 5 * 5)
            << "five letters of 5 inked columns: the part up to the next comma";
    }

    TEST_F(BackScreenTextTest, LabelsMatchGolden)
    {
        // Stripes four pixels wide, with a green that changes every 16 rows, show through wherever
        // a label leaves the background visible, so the golden image also records the transparent
        // parts.
        for (int32_t y = 0; y < Screen.Surface().Height(); ++y)
            for (int32_t x = 0; x < Screen.Surface().Width(); x += 8)
                Screen.Surface().FillRect({ x, y, x + 4, y + 1 }, A2RGB(6, 14 + (y / 16) % 4, 6));
        Screen.SetCamera(1224, 1181); // world (1000, 1000) is back-buffer (0, 0)
        Screen.DrawName(1060, A2RGB(31, 24, 0), "Hero,Guild", 1060);
        TStringList lines;
        Screen.WrapSpeech(lines, "hello there everyone " + std::string(30, 'w'));
        Screen.DrawSpeech(1220, A2RGB(31, 31, 31), lines, 1150);
        // The sign is 40 pixels wide. At 7 pixels a letter and 2 a blank the long text needs 152
        // and "short" needs 35, so one text does not fit and the other does.
        TA2Image sign(40, 16, -20, -30);
        sign.Clear(A2RGB(20, 12, 4));
        Screen.DrawSign(&sign, "a sign far too long to fit", 1080, 1250);
        Screen.DrawSign(&sign, "short", 1200, 1250);
        Screen.DrawHealthBar(1300, 1300, 36, 37);
        Screen.DrawHealthBar(1360, 1300, 55, 100);
        TA2Image view(TBackScreen::kViewWidth, TBackScreen::kViewHeight, 0, 0);
        Screen.Surface().GetImage(&view, 0, 0);
        test::ExpectMatchesGolden(view, "world", "labels");
    }

    TEST_F(BackScreenTextTest, EmptySpeechDrawsNothing)
    {
        Screen.DrawSpeech(100, A2RGB(31, 31, 31), TStringList {}, 100);
        EXPECT_EQ(CountInRow(50, kGround), Screen.Surface().Width());
    }

} // namespace
} // namespace kesto
