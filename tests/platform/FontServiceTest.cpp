// Face matching with coverage fallback and single-character rendering.
#include "platform/FontService.h"

#include "platform/Big5.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    using namespace literals;

    // Counts every pixel that is not blank, faint edge pixels included, so tests can tell that
    // something was drawn without fixing the exact shape.
    int InkOf(const TGlyphBitmap& glyph)
    {
        return static_cast<int>(
            std::count_if(glyph.Grey.begin(), glyph.Grey.end(), [](uint8_t v) { return v > 0; }));
    }

    class FontServiceTest : public testing::Test {
    protected:
        void SetUp() override
        {
            // A skip in SetUp keeps the test body from running, so a machine without the font
            // libraries reports skipped tests, not failures.
            if (!Fonts.Available())
                GTEST_SKIP() << "fontconfig or FreeType could not start";
        }
        TFontService Fonts;
    };

    TEST_F(FontServiceTest, RendersALatinLetterWithInkAndAdvance)
    {
        auto glyph = Fonts.RenderChar("Arial", U'A', 12);
        // The assertion ends the test here, before an empty result could be dereferenced below.
        ASSERT_TRUE(glyph);
        EXPECT_GT(glyph->Advance, 3);
        EXPECT_GT(InkOf(*glyph), 10);
        // One grey byte per pixel, with no padding at the end of a row.
        EXPECT_EQ(glyph->Grey.size(), size_t(glyph->Width * glyph->Height));
        EXPECT_GT(glyph->Top, 0);
        EXPECT_LE(glyph->Top, glyph->Ascent + 1);
    }

    TEST_F(FontServiceTest, FindsAFaceThatHasTheChineseCharacterWhateverFamilyIsAsked)
    {
        // Whether the face matched for a family has CJK or not, the first of fontconfig's candidates that
        // has the character draws it. The tests' fontconfig file holds the one face the install script
        // installs (AR PL UMing), so every family finds it.
        for (const char* family : { "Arial", "SimSun", "AR PL UMing TW" }) {
            ASSERT_TRUE(Fonts.FaceFileFor(family, U'A')) << family;
            // Checked apart from the rendering, so that a missing font is reported as such and not
            // as a drawing failure.
            ASSERT_TRUE(Fonts.FaceFileFor(family, U'中'))
                << family << ": no installed face covers U+4E2D (fonts-arphic-uming provides one)";
            // The character takes the way of Big5 text: its bytes are decoded back to U+4E2D
            // before rendering.
            auto glyph = Fonts.RenderChar(family, CodePointsFromBig5("中"_big5).at(0), 12);
            ASSERT_TRUE(glyph) << family;
            EXPECT_GT(InkOf(*glyph), 15) << family;
            EXPECT_GE(glyph->Advance, 11) << family;
        }
    }

    TEST_F(FontServiceTest, GivesNothingForUncoveredCharactersAndBadSizes)
    {
        EXPECT_FALSE(Fonts.RenderChar("Arial", U'\U0010FFFD', 12)) << "a private-use character no face has";
        EXPECT_FALSE(Fonts.RenderChar("Arial", U'A', 0));
        EXPECT_FALSE(Fonts.RenderChar("Arial", U'A', 100000));
        // 0x110000 is one past the last Unicode code point, 0x10FFFF.
        EXPECT_FALSE(Fonts.RenderChar("Arial", 0x110000, 12));
        EXPECT_FALSE(Fonts.RenderChar("Arial", 0, 12));
    }

    TEST_F(FontServiceTest, SpaceHasAdvanceButNoInk)
    {
        auto glyph = Fonts.RenderChar("Arial", U' ', 12);
        // An empty result means the character cannot be drawn. A space is not such a case: text
        // layout needs its advance.
        ASSERT_TRUE(glyph);
        EXPECT_GT(glyph->Advance, 0);
        EXPECT_EQ(InkOf(*glyph), 0);
    }

    TEST(CodePointsFromUtf8, ReplacesBrokenSequences)
    {
        EXPECT_EQ(CodePointsFromUtf8("a\xe4\xb8\xad"), U"a中");
        // The two bytes left of a three-byte sequence give one replacement character together, not
        // one each. The overlong and surrogate cases below follow the same rule.
        EXPECT_EQ(CodePointsFromUtf8("\xe4\xb8"), U"\uFFFD") << "cut short";
        EXPECT_EQ(CodePointsFromUtf8("\xc0\xaf"), U"\uFFFD") << "overlong";
        EXPECT_EQ(CodePointsFromUtf8("\xed\xa0\x80"), U"\uFFFD") << "surrogate";
        // The literal is split because b is a hex digit and would otherwise be read as part of the
        // \xff escape. The byte FF can start no sequence, so it alone is replaced and the b after
        // it survives.
        EXPECT_EQ(CodePointsFromUtf8("\xff"
                                     "b"),
            U"\uFFFDb");
    }

} // namespace
} // namespace kesto
