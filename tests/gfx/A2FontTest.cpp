// The glyph cache: made once per code, the shape and place of glyphs, uncached glyphs, text metrics.
#include "gfx/A2Font.h"

#include "gfx/A2Text.h"
#include "platform/Big5.h"
#include "tests/gfx/FakeGlyphs.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    using namespace kesto::literals;
    using test::Art;
    using test::TFakeGlyphs;
    using Rows = std::vector<std::string>;

    // Checks how glyph images are made from rendered bitmaps, using a fake renderer that records
    // the characters, family and pixel size it is asked for. A text goes through CodeOf to a
    // character code, GetGlyph or MakeGlyph turns that code into a request to the fake, and the
    // returned image is compared as rows of ink. GetGlyph results stay in the font object and are
    // shared, while MakeGlyph hands a new image to its caller. The fake is set up before the first
    // request, because a cached result is not rendered again.
    uint16_t CodeOf(std::string_view text)
    {
        // NextChar counts positions from 1, so this starts at the first byte. A longer text still
        // yields just its first code.
        size_t pos = 1;
        uint16_t code = 0;
        EXPECT_TRUE(NextChar(text, pos, code));
        return code;
    }

    TEST(A2FontClass, MakesEachGlyphOnceAndNeverRetriesACharacterNoFaceHas)
    {
        TFakeGlyphs glyphs;
        glyphs.Missing = { U'\u4E2D' };
        TA2FontClass fonts(glyphs);
        uint16_t seen = CodeOf("測"_big5);
        const TA2Image* first = fonts.GetGlyph(seen);
        ASSERT_NE(first, nullptr);
        // The same pointer comes back, so callers share one cached image and do not own it.
        EXPECT_EQ(fonts.GetGlyph(seen), first);
        EXPECT_EQ(glyphs.Calls[U'\u6E2C'], 1);

        uint16_t missing = CodeOf("中"_big5);
        EXPECT_EQ(fonts.GetGlyph(missing), nullptr);
        // A failure is cached too. Without that, a character the face lacks would go back to the
        // renderer each time it is requested.
        EXPECT_EQ(fonts.GetGlyph(missing), nullptr);
        EXPECT_EQ(glyphs.Calls[U'\u4E2D'], 1);
    }

    TEST(A2FontClass, CodesWithoutALowByteHaveNoGlyph)
    {
        TFakeGlyphs glyphs;
        TA2FontClass fonts(glyphs);
        EXPECT_EQ(fonts.GetGlyph(0), nullptr);
        // The high byte is 0x41 but the low byte is 0. Such a code is turned away before the
        // renderer is asked, as the empty call record shows.
        EXPECT_EQ(fonts.GetGlyph(0x4100), nullptr);
        EXPECT_TRUE(glyphs.Calls.empty());
    }

    struct TCodeRow {
        std::string Name;
        std::string Text;
        char32_t Expected;
    };

    class A2FontCodes : public testing::TestWithParam<TCodeRow> { };

    TEST_P(A2FontCodes, AreRenderedAsTheirUnicodeCharacterAtTwelvePixels)
    {
        TFakeGlyphs glyphs;
        TA2FontClass fonts(glyphs);
        // The image is ignored; what counts is the character the fake was asked for. Broken Big5,
        // such as a lead byte with no valid trail, is still requested, as U+FFFD.
        fonts.GetGlyph(CodeOf(GetParam().Text));
        ASSERT_EQ(glyphs.Calls.size(), 1u);
        EXPECT_EQ(glyphs.Calls.begin()->first, GetParam().Expected);
        EXPECT_EQ(glyphs.LastPixelSize, 12);
    }

    INSTANTIATE_TEST_SUITE_P(Codes, A2FontCodes,
        testing::Values(TCodeRow { .Name = "Ascii", .Text = "g", .Expected = U'g' },
            TCodeRow { .Name = "Big5", .Text = "詢"_big5, .Expected = U'\u8A62' },
            TCodeRow { .Name = "FullWidthSpace", .Text = "\xA1\x40", .Expected = U'\u3000' },
            TCodeRow { .Name = "LoneLeadByte", .Text = "\xA4", .Expected = U'\uFFFD' },
            TCodeRow { .Name = "LeadWithBadTrail", .Text = "\x81 ", .Expected = U'\uFFFD' }),
        test::RowName {});

    TEST(A2FontClass, GlyphIsTrimmedToItsInkWithTheLineHeight)
    {
        TFakeGlyphs glyphs;
        glyphs.Shape = [](char32_t) {
            TGlyphBitmap glyph = TFakeGlyphs::Block(3, 2, 3, 10, 9);
            // Two rows of three coverage values. Dividing by 8 gives the 5-bit levels checked
            // below: 255 becomes 31, 128 becomes 16, 8 becomes 1, and 7 becomes 0 and so leaves no
            // ink.
            glyph.Grey = { 255, 7, 8, 0, 128, 255 };
            return glyph;
        };
        TA2FontClass fonts(glyphs);
        const TA2Image* glyph = fonts.GetGlyph('x');
        ASSERT_NE(glyph, nullptr);
        // Ink in columns 3..5 of a 12-wide cell keeps columns 2..6; coverage 7 of 255 is background.
        EXPECT_EQ(glyph->Px(), 2);
        EXPECT_EQ(glyph->Height(), 12);
        Rows art = Art(*glyph);
        ASSERT_EQ(art.size(), 12u);
        // clang-format off
        EXPECT_EQ(art[0], ".#.#.");
        EXPECT_EQ(art[1], "..##.");
        EXPECT_EQ(art[2], ".....");
        // clang-format on
        EXPECT_EQ(glyph->Pixel(1, 0), 0x7C1F);
        EXPECT_EQ(glyph->Pixel(3, 0), A2RGB(1, 0, 1));
        EXPECT_EQ(glyph->Pixel(2, 1), A2RGB(16, 0, 16));
    }

    TEST(A2FontClass, SpaceIsAFourPixelBlankThatAdvancesFive)
    {
        TFakeGlyphs glyphs;
        TA2FontClass fonts(glyphs);
        const TA2Image* space = fonts.GetGlyph(' ');
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->Width(), 4);
        EXPECT_EQ(space->Height(), 4);
        EXPECT_EQ(std::count(space->Bits().begin(), space->Bits().end(), 0), 16);
        // The advance is one pixel more than the image is wide: 4 + 1.
        EXPECT_EQ(A2TextWidth(fonts, " "), 5);
    }

    struct TShapeRow {
        std::string Name;
        TGlyphBitmap Bitmap;
        Rows Expected;
    };

    class A2FontPlacement : public testing::TestWithParam<TShapeRow> { };

    // Bitmaps reaching out of the character's cell are cut at its edges, never written beyond them.
    TEST_P(A2FontPlacement, KeepsInkInsideTheCell)
    {
        TFakeGlyphs glyphs;
        // A top of 10 lands on row 0 of the cell. A top of 12 therefore loses two rows above it,
        // and a top of -1 starts on row 11, the last one. Ink from column -2 to 0 keeps column 0
        // alone.
        glyphs.Shape = [](char32_t) { return GetParam().Bitmap; };
        TA2FontClass fonts(glyphs);
        const TA2Image* glyph = fonts.GetGlyph('x');
        ASSERT_NE(glyph, nullptr);
        Rows art = Art(*glyph);
        // Rows past the expected ones are dropped before comparing, so a case lists rows just down
        // to its last interesting one.
        art.resize(GetParam().Expected.size());
        EXPECT_EQ(art, GetParam().Expected);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Bitmaps, A2FontPlacement,
        testing::Values(
            TShapeRow { .Name = "LeftOfThePen",     .Bitmap = TFakeGlyphs::Block(3, 1, -2, 10, 4), .Expected = { "#." } },
            TShapeRow { .Name = "AboveTheLine",     .Bitmap = TFakeGlyphs::Block(2, 3, 0, 12, 4),  .Expected = { "##." } },
            TShapeRow { .Name = "BelowTheLine",     .Bitmap = TFakeGlyphs::Block(2, 4, 0, -1, 4),
                        .Expected = { "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "...",
                                      "##." } },
            TShapeRow { .Name = "WiderThanTheCell", .Bitmap = TFakeGlyphs::Block(40, 1, 0, 10, 5), .Expected = { "########" } }),
        test::RowName {});
    // clang-format on

    TEST(A2FontClass, MakeGlyphRendersAfreshInTheGivenFaceAndSize)
    {
        TFakeGlyphs glyphs;
        TA2FontClass fonts(glyphs);
        std::unique_ptr<TA2Image> first = fonts.MakeGlyph('a', "楷體_GB2312"_big5, 16, TFontStyle::Normal);
        std::unique_ptr<TA2Image> second = fonts.MakeGlyph('a', "楷體_GB2312"_big5, 16, TFontStyle::Normal);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Two calls mean two renderings: this path bypasses the cache, and the caller owns each
        // image.
        EXPECT_EQ(glyphs.Calls[U'a'], 2);
        // The family is passed in Big5 but arrives equal to the plain literal, so it is converted
        // on the way.
        EXPECT_EQ(glyphs.LastFamily, "楷體_GB2312");
        EXPECT_EQ(glyphs.LastPixelSize, 21);
        EXPECT_EQ(fonts.MakeGlyph(0, "Arial", 9, TFontStyle::Normal), nullptr);
    }

    TEST(A2FontClass, PointSizesRoundToTheNearestPixel)
    {
        TFakeGlyphs glyphs;
        TA2FontClass fonts(glyphs);
        // Pixels are points * 96 / 72, rounded: 10 gives 13.33 and so 13, 11 gives 14.67 and so
        // 15, 14 gives 18.67 and so 19.
        for (auto [points, pixels] :
            { std::pair { 9, 12 }, { 10, 13 }, { 11, 15 }, { 14, 19 }, { 18, 24 } }) {
            fonts.MakeGlyph('a', "Arial", points, TFontStyle::Normal);
            EXPECT_EQ(glyphs.LastPixelSize, pixels) << points << " points";
        }
    }

    TEST(A2FontClass, BoldOverstrikesOnePixelToTheRight)
    {
        TFakeGlyphs glyphs;
        glyphs.Shape = [](char32_t) {
            TGlyphBitmap glyph = TFakeGlyphs::Block(3, 1, 2, 10, 7);
            // The gap makes the overstrike visible. A copy moved right by one turns ink in columns
            // 2 and 4 into 2 to 5, so the trimmed image grows from 5 to 6 columns.
            glyph.Grey = { 255, 0, 255 };
            return glyph;
        };
        TA2FontClass fonts(glyphs);
        std::unique_ptr<TA2Image> normal = fonts.MakeGlyph('a', "Arial", 9, TFontStyle::Normal);
        std::unique_ptr<TA2Image> bold = fonts.MakeGlyph('a', "Arial", 9, TFontStyle::Bold);
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(bold, nullptr);
        // clang-format off
        EXPECT_EQ(Art(*normal)[0], ".#.#.");
        EXPECT_EQ(Art(*bold)[0],   ".####.");
        // clang-format on
    }

    TEST(A2FontClass, TextExtentSumsAdvancesAndMeasuresEachCharacterOnce)
    {
        TFakeGlyphs glyphs;
        glyphs.Ink = { { U'a', 4 }, { U'\u4E2D', 10 } };
        glyphs.Missing = { U'?' };
        TA2FontClass fonts(glyphs);
        std::string text = "a?"_big5 + "中"_big5 + "a";
        TTextSize extent = fonts.TextExtent(text, "Arial", 9);
        // Each advance is the ink width plus 2, so 4 gives 6 and 10 gives 12. The missing ? adds
        // nothing.
        EXPECT_EQ(extent.Width, 6 + 12 + 6);
        EXPECT_EQ(extent.Height, 12);
        fonts.TextExtent(text, "Arial", 9);
        EXPECT_EQ(glyphs.Calls[U'a'], 1);
        EXPECT_EQ(glyphs.Calls[U'?'], 1);
        fonts.TextExtent("a", "Arial", 10);
        // Measurements are kept per size, so 10 points needs a new rendering although 9 points is
        // already known.
        EXPECT_EQ(glyphs.Calls[U'a'], 2);
        EXPECT_EQ(fonts.TextExtent("", "Arial", 9).Height, 0);
    }

} // namespace
} // namespace kesto
