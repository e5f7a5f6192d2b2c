// Colour helpers and the shade and blend lookup tables.
#include "gfx/A2Color.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Red takes bits 10 to 14, green 5 to 9 and blue 0 to 4, so (0, 15, 26) is 15 * 32 + 26 = 506
    // and (1, 1, 1) is 1024 + 32 + 1 = 1057.
    TEST(A2Color, BuildsAndSplitsTheFiveBitLayout)
    {
        EXPECT_EQ(A2RGB(31, 31, 31), 0x7FFF);
        EXPECT_EQ(A2RGB(0, 15, 26), 506);
        EXPECT_EQ(A2RGB(16, 16, 16), 0x4210);
        EXPECT_EQ(A2RGB(1, 1, 1), 1057);
        uint32_t r, g, b;
        A2SplitRGB(0xFFFF, r, g, b);
        EXPECT_EQ(r, 31u) << "bit 15 is not part of red";
        A2SplitRGB(A2RGB(3, 17, 29), r, g, b);
        EXPECT_EQ(r, 3u);
        EXPECT_EQ(g, 17u);
        EXPECT_EQ(b, 29u);
    }

    TEST(A2Color, ConvertsFromFormColoursAndPaletteColours)
    {
        EXPECT_EQ(ColorToA2(0x0000FF), 0x7C00) << "TColor keeps red in the low byte";
        EXPECT_EQ(ColorToA2(0xFF0000), 0x001F);
        EXPECT_EQ(ColorToA2(0x070707), 0) << "form colours are not lifted";
        // Palette channels are divided by 8, but a nonzero one that would vanish becomes 1: 4
        // gives 1, 200 gives 25 and 0 stays 0.
        EXPECT_EQ(A2ConvertIndexed(4, 0, 200), A2RGB(1, 0, 25));
        EXPECT_EQ(A2ConvertIndexed(0, 0, 0), 0);
        EXPECT_EQ(A2ConvertIndexed(7, 8, 255), A2RGB(1, 1, 31));
    }

    TEST(A2Color, SubtractsAndScalesPerChannel)
    {
        // Channels stop at 0 instead of borrowing from their neighbour: 2 - 3 gives 0.
        EXPECT_EQ(A2ColorSub(A2RGB(2, 10, 31), 3), A2RGB(0, 7, 28));
        // Fractions are dropped: 85 % of 31 is 26.35, of 10 is 8.5 and of 1 is 0.85, giving 26, 8
        // and 0.
        EXPECT_EQ(A2ColorPercent(A2RGB(31, 10, 1), 85), A2RGB(26, 8, 0));
    }

    TEST(A2Color, DarkenTablesFollowTheirFormulas)
    {
        const TA2Tables& t = A2Tables();
        EXPECT_EQ(t.DarkenTable[A2RGB(31, 10, 2)], A2RGB(23, 5, 0)); // 85 %: 26, 8, 1; minus 3
        // This table takes 4 off each channel and the next one 5, both stopping at 0.
        EXPECT_EQ(t.DarkenTable4[A2RGB(31, 4, 3)], A2RGB(27, 0, 0));
        EXPECT_EQ(t.DarkenTable5[A2RGB(5, 6, 31)], A2RGB(0, 1, 26));
        EXPECT_EQ(t.DarkenTable[0x8000 | A2RGB(31, 10, 2)], A2RGB(23, 5, 0)) << "bit 15 is ignored";
    }

    TEST(A2Color, BlendTablesFollowTheirFormulas)
    {
        const TA2Tables& t = A2Tables();
        // The destination value d picks a row of 32 entries and the source value s the place in
        // it.
        auto at = [&t](TBlendKind kind, uint32_t d, uint32_t s) { return t.Blend(kind)[d * 32 + s]; };
        // Screen is s + (32 - s) * d div 32, here 16 + 16 * 16 div 32 = 24.
        EXPECT_EQ(at(TBlendKind::BlendScreen, 16, 16), 24);
        EXPECT_EQ(at(TBlendKind::BlendScreen, 0, 9), 9);
        EXPECT_EQ(at(TBlendKind::BlendScreen, 31, 31), 31);
        // Dodge: g = min(10 * 32 div 12, 31) = 26; G = 26, h = 20; 26 + 5 * 20 div 31 = 29.
        EXPECT_EQ(at(TBlendKind::BlendDodge, 10, 20), 29);
        EXPECT_EQ(at(TBlendKind::BlendDodge, 1, 31), 31) << "the largest source divides by 1";
        EXPECT_EQ(at(TBlendKind::BlendScreenMax, 0, 7), 7);
        // Soft: Screen(d, 9 * 2 div 3 = 6) with d = 4: 6 + 26 * 4 div 32 = 9.
        EXPECT_EQ(at(TBlendKind::BlendScreenSoft, 4, 9), 9);
    }

    TEST(A2Color, EveryBlendValueFitsInAChannel)
    {
        // A channel has five bits, so a value above 31 would spill into the neighbouring channel
        // when a colour is put together.
        for (const TBlendTable& table : A2Tables().BlendTables)
            for (uint16_t value : table)
                ASSERT_LE(value, 31);
    }

} // namespace
} // namespace kesto
