// Text functions over the glyph cache: walking characters, widths, cutting, drawing, spaced text.
#include "gfx/A2Text.h"

#include "gfx/A2Png.h"
#include "platform/Big5.h"
#include "platform/FontService.h"
#include "platform/StringList.h"
#include "tests/gfx/FakeGlyphs.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    using namespace kesto::literals;
    using test::Art;
    using test::TFakeGlyphs;
    using Rows = std::vector<std::string>;

    struct TNextCharRow {
        std::string Name;
        std::string Text;
        // Positions count from 1, as in Pascal strings, so 0 is out of range and the first
        // character is at 1.
        size_t Pos;
        bool Read;
        uint16_t Code;
        size_t NextPos;
    };

    class NextCharCases : public testing::TestWithParam<TNextCharRow> { };

    TEST_P(NextCharCases, ReadsOneCharacter)
    {
        const TNextCharRow& row = GetParam();
        size_t pos = row.Pos;
        // A value that no row expects from a successful read. When nothing is read, both this and
        // the position must be left as they were.
        uint16_t code = 0xEEEE;
        EXPECT_EQ(NextChar(row.Text, pos, code), row.Read);
        // The first byte of a pair goes into the low half: A4 40 reads as 0x40A4 and moves the
        // position by 2. A lead byte with nothing after it is returned alone and moves it by 1.
        EXPECT_EQ(code, row.Code);
        EXPECT_EQ(pos, row.NextPos);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Texts, NextCharCases,
        testing::Values(
            TNextCharRow { .Name = "Ascii",        .Text = "ab",        .Pos = 2, .Read = true,  .Code = 'b',    .NextPos = 3 },
            TNextCharRow { .Name = "Big5LeadLow",  .Text = "a\xA4\x40", .Pos = 2, .Read = true,  .Code = 0x40A4, .NextPos = 4 },
            TNextCharRow { .Name = "Byte80Leads",  .Text = "\x80z",     .Pos = 1, .Read = true,  .Code = 0x7A80, .NextPos = 3 },
            TNextCharRow { .Name = "LeadAtTheEnd", .Text = "ab\xA4",    .Pos = 3, .Read = true,  .Code = 0xA4,   .NextPos = 4 },
            TNextCharRow { .Name = "PastTheEnd",   .Text = "ab",        .Pos = 3, .Read = false, .Code = 0xEEEE, .NextPos = 3 },
            TNextCharRow { .Name = "PositionZero", .Text = "ab",        .Pos = 0, .Read = false, .Code = 0xEEEE, .NextPos = 0 },
            TNextCharRow { .Name = "Empty",        .Text = "",          .Pos = 1, .Read = false, .Code = 0xEEEE, .NextPos = 1 }),
        test::RowName {});
    // clang-format on

    TEST(CharCount, CountsDoubleByteCharactersOnce)
    {
        EXPECT_EQ(CharCount(""), 0);
        EXPECT_EQ(CharCount("ab"), 2);
        EXPECT_EQ(CharCount("a"_big5 + "中文"_big5 + "b"), 4);
        // A lead byte without its second byte counts as one character.
        EXPECT_EQ(CharCount("a\xA4"), 2);
    }

    class A2Text : public testing::Test {
    protected:
        TFakeGlyphs Glyphs;
        // Fonts is built from Glyphs, so Glyphs has to be declared first.
        TA2FontClass Fonts { Glyphs };
    };

    struct TWidthRow {
        std::string Name;
        std::string Text;
        int32_t Width;
    };

    // A2Text already derives from testing::Test, so only the parameter interface is added;
    // TestWithParam would bring in a second Test base.
    class A2TextWidthCases : public A2Text, public testing::WithParamInterface<TWidthRow> {
    protected:
        A2TextWidthCases()
        {
            // A fake glyph is one column wider than its ink, and the text adds one more column
            // after it. That makes a 6, b 7 and c 8 pixels wide, so "ab" measures 13.
            Glyphs.Ink = { { U'a', 4 }, { U'b', 5 }, { U'c', 6 } };
            Glyphs.Missing = { U'?' };
        }
    };

    // The width is exactly how far A2TextOut moves: text drawn in one go looks the same as its two
    // halves drawn the first half's width apart. A character without a glyph takes no room in either,
    // so carets, centred captions and selections stay on the drawn letters.
    TEST_P(A2TextWidthCases, IsTheSumOfGlyphWidthsPlusOneAsTextOutAdvances)
    {
        const TWidthRow& row = GetParam();
        EXPECT_EQ(A2TextWidth(Fonts, row.Text), row.Width);
        TA2Image whole(64, 12, 0, 0);
        // The extra "c" makes a wrong advance visible: if a trailing character without a glyph
        // took up room, this "c" would be shifted against the one in the other image.
        A2TextOut(Fonts, whole, 0, 0, row.Text + "c", 1);
        TA2Image halves(64, 12, 0, 0);
        A2TextOut(Fonts, halves, 0, 0, row.Text, 1);
        A2TextOut(Fonts, halves, A2TextWidth(Fonts, row.Text), 0, "c", 1);
        EXPECT_EQ(Art(halves), Art(whole));
    }

    INSTANTIATE_TEST_SUITE_P(Texts, A2TextWidthCases,
        testing::Values(TWidthRow { .Name = "Empty", .Text = "", .Width = 0 },
            TWidthRow { .Name = "OneCharacter", .Text = "c", .Width = 8 },
            TWidthRow { .Name = "TwoCharacters", .Text = "ab", .Width = 5 + 1 + 6 + 1 },
            TWidthRow { .Name = "NoGlyphBetween", .Text = "a?b", .Width = 13 },
            TWidthRow { .Name = "NoGlyphFirst", .Text = "?ab", .Width = 13 },
            TWidthRow { .Name = "NoGlyphLast", .Text = "ab?", .Width = 13 },
            TWidthRow { .Name = "OnlyCharactersWithoutGlyphs", .Text = "??", .Width = 0 }),
        test::RowName {});

    TEST_F(A2Text, LeadByteAtTheEndIsMeasuredAsACharacter)
    {
        Glyphs.Ink = { { U'a', 4 }, { U'b', 5 } };
        // The lone byte has no ink width of its own here, so it gets the default of 5, which
        // counts 5 + 1 + 1 = 7.
        EXPECT_EQ(A2TextWidth(Fonts, "ab\xA4"), 13 + 7);
    }

    TEST_F(A2Text, HeightIsTheTallestGlyph)
    {
        Glyphs.Missing = { U'?' };
        EXPECT_EQ(A2TextHeight(Fonts, ""), 0);
        EXPECT_EQ(A2TextHeight(Fonts, "?"), 0);
        // The fake space is only 4 high, so the height comes from the glyphs present and is not a
        // fixed line height. A character without a glyph adds nothing.
        EXPECT_EQ(A2TextHeight(Fonts, " "), 4);
        EXPECT_EQ(A2TextHeight(Fonts, " a"), 12);
    }

    TEST_F(A2Text, ExtentIsTheWidestAndTallestLine)
    {
        TStringList lines;
        lines.Add("ab");
        lines.Add("abc");
        lines.Add(" ");
        TTextSize extent = A2TextExtent(Fonts, lines);
        // The widest line is "abc" with 3 * 7 = 21. The height is that of one line, because the
        // extent does not add the lines up.
        EXPECT_EQ(extent.Width, 21);
        EXPECT_EQ(extent.Height, 12);
        EXPECT_EQ(A2TextExtent(Fonts, TStringList {}).Width, 0);
    }

    TEST_F(A2Text, TextOutStampsEachGlyphInTheColourAndSkipsCharactersWithoutOne)
    {
        Glyphs.Ink = { { U'a', 1 }, { U'b', 2 } };
        Glyphs.Missing = { U'?' };
        TA2Image surface(12, 12, 0, 0);
        // The surface is not black, so the gaps show whether a glyph's empty pixels were left out
        // or painted over it.
        surface.Clear(A2RGB(0, 9, 0));
        A2TextOut(Fonts, surface, 1, 0, "a?b", A2RGB(31, 0, 0));
        // "a" is 2 wide (ink 1), "b" 3 wide (ink 2) and starts 3 columns later.
        EXPECT_EQ(surface.Pixel(1, 1), A2RGB(31, 0, 0));
        EXPECT_EQ(surface.Pixel(2, 1), A2RGB(0, 9, 0));
        EXPECT_EQ(surface.Pixel(3, 1), A2RGB(0, 9, 0));
        EXPECT_EQ(surface.Pixel(4, 1), A2RGB(31, 0, 0));
        EXPECT_EQ(surface.Pixel(5, 1), A2RGB(31, 0, 0));
        EXPECT_EQ(surface.Pixel(6, 1), A2RGB(0, 9, 0));
        // The ink covers rows 1 to 8 of the glyph, so row 9 must still be background.
        EXPECT_EQ(surface.Pixel(1, 9), A2RGB(0, 9, 0));
    }

    TEST_F(A2Text, TextOutIsClippedBySurfaceEdges)
    {
        TA2Image surface(8, 8, 0, 0);
        // The first glyph has ink in columns -3 to 1, so two columns remain, and the next one
        // starts at -3 + 7 = 4. Ink rows 1 to 8 land on -3 to 4, which leaves surface rows 0 to 4.
        A2TextOut(Fonts, surface, -3, -4, "aaaa", 1);
        // This text runs off the right and bottom edges. Its ink starts at column 6 and row 5 + 1
        // = 6, so a 2 x 2 corner is all that shows.
        A2TextOut(Fonts, surface, 6, 5, "aaaa", 1);
        // clang-format off
        Rows expected = { "##..####",
                          "##..####",
                          "##..####",
                          "##..####",
                          "##..####",
                          "........",
                          "......##",
                          "......##" };
        // clang-format on
        EXPECT_EQ(Art(surface), expected);
    }

    struct TCutRow {
        std::string Name;
        std::string Text;
        int32_t MaxWidth;
        std::string Head;
        std::string Rest;
    };

    class CutTextByWidthCases : public testing::TestWithParam<TCutRow> { };

    // Every character of the fake font is 6 wide and counts 8 toward the limit.
    TEST_P(CutTextByWidthCases, MovesTheHeadThatFits)
    {
        TFakeGlyphs glyphs;
        TA2FontClass fonts(glyphs);
        std::string text = GetParam().Text;
        // The head starts with old content, which must be replaced even when nothing fits.
        std::string head = "stale";
        // The text is cut in place. With a limit of 20, two characters count 16 and a third would
        // make 24, so "ab" moves to the head. A limit of exactly 24 still takes the third.
        CutTextByWidth(fonts, text, GetParam().MaxWidth, head);
        EXPECT_EQ(head, GetParam().Head);
        EXPECT_EQ(text, GetParam().Rest);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Texts, CutTextByWidthCases,
        testing::Values(
            TCutRow { .Name = "TwoOfFour",        .Text = "abcd",        .MaxWidth = 20,  .Head = "ab",        .Rest = "cd" },
            TCutRow { .Name = "ExactFit",         .Text = "abcd",        .MaxWidth = 24,  .Head = "abc",       .Rest = "d" },
            TCutRow { .Name = "AllFit",           .Text = "abcd",        .MaxWidth = 32,  .Head = "abcd",      .Rest = "" },
            TCutRow { .Name = "NothingFits",      .Text = "abcd",        .MaxWidth = 7,   .Head = "",          .Rest = "abcd" },
            TCutRow { .Name = "ZeroWidth",        .Text = "abcd",        .MaxWidth = 0,   .Head = "",          .Rest = "abcd" },
            TCutRow { .Name = "EmptyText",        .Text = "",            .MaxWidth = 100, .Head = "",          .Rest = "" },
            TCutRow { .Name = "Big5NeverSplit",   .Text = "中文字"_big5, .MaxWidth = 20,  .Head = "中文"_big5, .Rest = "字"_big5 },
            TCutRow { .Name = "LeadByteAtTheEnd", .Text = "ab\xA4",      .MaxWidth = 20,  .Head = "ab",        .Rest = "\xA4" }),
        test::RowName {});
    // clang-format on

    TEST_F(A2Text, SpacedTextCentresEachCharacterInItsCells)
    {
        TA2Image surface(60, 60, 0, 0);
        // Glyphs 6 wide, 12 high; two characters in three cells with spacing 1: offset
        // ((3 * 6 + 2 + 10) div 2) div 2 - 3 = 4 before each, 6 + 1 after each.
        A2TextOutSpaced(Fonts, surface, 10, 0, 1, "ab", { .FontName = "Arial", .Spacing = 1, .Cells = 3 });
        Rows art = Art(surface);
        // Row 1 is the first with ink. Between the letters lie the glyph's empty column, the
        // spacing of 1 and the next offset of 4, which makes 6.
        EXPECT_EQ(art[1].substr(10, 30), "....#####......#####..........");
        // Vertical: ((3 * 12 + 2 + 10) div 2) div 2 - 6 = 6 before each, 12 + 1 after each.
        TA2Image column(8, 60, 0, 0);
        A2TextOutSpaced(Fonts, column, 0, 0, 1, "ab",
            { .FontName = "Arial", .Direction = TTextDirection::Vertical, .Spacing = 1, .Cells = 3 });
        std::string inked;
        // Column 0 is inked wherever the glyph has ink, so the first character of each row gives
        // the vertical pattern.
        for (const std::string& row : Art(column))
            inked += row[0];
        // The first ink comes after the offset of 6 and the glyph's empty top row. Between the
        // letters lie 3 empty glyph rows, the spacing of 1, the offset of 6 and the next top row,
        // which makes 11.
        std::string expected = std::string(7, '.') + std::string(8, '#') + std::string(11, '.')
            + std::string(8, '#') + std::string(6, '.');
        EXPECT_EQ(inked.substr(0, 40), expected);
    }

    TEST_F(A2Text, SpacedTextUsesTheFaceSizeAndStyleGiven)
    {
        TA2Image surface(60, 30, 0, 0);
        A2TextOutSpaced(Fonts, surface, 0, 0, 1, "a",
            { .FontName = "標楷體"_big5, .Size = 14, .Style = TFontStyle::Bold, .Spacing = 0, .Cells = 1 });
        // The name is passed in Big5 and reaches the glyph source as UTF-8.
        EXPECT_EQ(Glyphs.LastFamily, "標楷體");
        // The size is in points: 14 * 96 / 72 is 18.67, which rounds to 19 pixels.
        EXPECT_EQ(Glyphs.LastPixelSize, 19);
        // Nothing is asserted for the empty text; the call simply has to return.
        A2TextOutSpaced(Fonts, surface, 0, 0, 1, "", { .FontName = "Arial" });
    }

    TEST_F(A2Text, FormTextIsMeasuredInTheInterfaceFont)
    {
        Glyphs.Ink = { { U'0', 4 } };
        // Each zero has 4 columns of ink, one empty column and one of spacing, so two zeros take
        // 12.
        EXPECT_EQ(FormTextWidth(Fonts, "00"), 12);
        EXPECT_EQ(Glyphs.LastFamily, "Arial");
        EXPECT_EQ(Glyphs.LastPixelSize, 12);
        // The name is changed between the two measurements, and the second must already use the
        // new face instead of one remembered from the first.
        Fonts.SetFontName("細明體"_big5);
        EXPECT_EQ(FormTextHeight(Fonts, "0"), 12);
        EXPECT_EQ(Glyphs.LastFamily, "細明體");
    }

    // The system's fonts through FreeType and fontconfig, on a surface without a display. The tests'
    // fontconfig file (tests/fixtures/fonts) holds only AR PL UMing, whatever else the machine has.
    class A2TextWithSystemFonts : public testing::Test {
    protected:
        void SetUp() override
        {
            // The service is asked whether it is available before any face is looked up. Skipping
            // in SetUp also keeps the test body from running.
            if (!Service.Available() || !Service.FaceFileFor("AR PL UMing TW", U'\u4E2D'))
                GTEST_SKIP() << "no installed face covers Chinese characters";
        }

        static uint16_t CodeOf(std::string_view text)
        {
            // Positions start at 1, so this reads the first character. An empty text leaves the
            // code at 0.
            size_t pos = 1;
            uint16_t code = 0;
            NextChar(text, pos, code);
            return code;
        }

        TFontService Service;
        // Glyphs is built from Service and Fonts from Glyphs, so the declaration order has to
        // stay.
        TFontServiceGlyphs Glyphs { Service };
        TA2FontClass Fonts { Glyphs };
    };

    TEST_F(A2TextWithSystemFonts, ChineseCharacterRendersInkAndUncoveredOnesNothing)
    {
        const TA2Image* glyph = Fonts.GetGlyph(CodeOf("詢"_big5));
        ASSERT_NE(glyph, nullptr);
        // The threshold asks for a real character's worth of ink without fixing the exact pixels,
        // which can vary with the font renderer.
        EXPECT_GT(
            std::count_if(glyph->Bits().begin(), glyph->Bits().end(), [](uint16_t c) { return c != 0; }), 20);
        EXPECT_GE(glyph->Width(), 8);
        EXPECT_GE(glyph->Height(), 12);
        // The space has a glyph 4 wide, and the text adds 1 after it.
        EXPECT_EQ(A2TextWidth(Fonts, " "), 5);
        // A lone 0x80 is no Big5 character and AR PL UMing has no U+0080.
        EXPECT_EQ(Fonts.GetGlyph(0x80), nullptr);
        // A character without a glyph takes no room with the system fonts either.
        EXPECT_EQ(A2TextWidth(Fonts, "a\x80"), A2TextWidth(Fonts, "a"));
    }

    TEST_F(A2TextWithSystemFonts, DrawsALineOfMixedLatinAndBig5Text)
    {
        const std::string line = "Kesto 武林 HP:120/300 "_big5 + "詢問商人 gG?"_big5;
        int32_t width = A2TextWidth(Fonts, line);
        int32_t height = A2TextHeight(Fonts, line);
        ASSERT_GT(width, 100);
        // The margins leave room for the start at (4, 3) and for the dark copy one pixel further
        // right and down.
        TA2Image surface(width + 8, height + 6, 0, 0);
        surface.Clear(A2RGB(2, 4, 10));
        // The dark copy goes first, because drawn second it would cover parts of the white text.
        // Its colour is not white, so the count below ignores it.
        A2TextOut(Fonts, surface, 5, 4, line, A2RGB(1, 1, 1));
        A2TextOut(Fonts, surface, 4, 3, line, A2RGB(31, 31, 31));
        test::TTempDir dir;
        // The picture only has to be written without an error; its contents are checked on the
        // surface.
        ASSERT_TRUE(SavePng(surface, dir.Path() / "line.png"));

        // Every character but the spaces leaves white ink in its own columns.
        size_t pos = 1;
        uint16_t code = 0;
        int32_t x = 4;
        // This loop repeats the steps of A2TextOut, glyph width plus 1 for each character, so x is
        // always the column where the current glyph was drawn.
        while (NextChar(line, pos, code)) {
            const TA2Image* glyph = Fonts.GetGlyph(code);
            // Every character of the line must have a glyph, and the pointer is used below, so the
            // test stops here on null.
            ASSERT_NE(glyph, nullptr) << "code " << code;
            int ink = 0;
            // The whole height is searched, so the check does not depend on where the glyph sits
            // in its line.
            for (int32_t gy = 0; gy < surface.Height(); ++gy)
                for (int32_t gx = x; gx < x + glyph->Width(); ++gx)
                    ink += surface.Pixel(gx, gy) == A2RGB(31, 31, 31);
            // The comparison works both ways: a space must leave no white pixel, and any other
            // character at least one.
            EXPECT_EQ(ink > 0, code != ' ') << "code " << code << " at " << x;
            x += glyph->Width() + 1;
        }
        // Starting from column 4, the steps must add up to exactly the width measured before
        // drawing.
        EXPECT_EQ(x - 4, width);
    }

} // namespace
} // namespace kesto
