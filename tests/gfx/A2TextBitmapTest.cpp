// The shared transfer bitmap: what reaches the surface, transparency and size limits.
#include "gfx/A2TextBitmap.h"

#include "gfx/A2Font.h"
#include "tests/gfx/FakeGlyphs.h"
#include "tests/gfx/GfxFixtures.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::Art;
    using Rows = std::vector<std::string>;

    // The background is not black, so a copied black pixel can be told from one left untouched.
    constexpr uint16_t kBackground = A2RGB(0, 7, 0);

    class A2TextBitmapTest : public testing::Test {
    protected:
        // The order of these three matters: Fonts is built from Glyphs and Transfer from Fonts,
        // and they are destroyed in reverse.
        test::TFakeGlyphs Glyphs;
        TA2FontClass Fonts { Glyphs };
        TA2TextBitmap Transfer { Fonts };

        /// Paints the bitmap: column x of every row gets colour(x).
        template <class TFn> void Paint(TFn&& colour)
        {
            // The pixels form one run of rows, each kWidth long, so the remainder of the index is
            // the column.
            std::span<uint16_t> pixels = Transfer.TextBitmapCanvas().Bitmap().Pixels16();
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = colour(static_cast<int32_t>(i % TA2TextBitmap::kWidth));
        }

        static TA2Image Surface(int32_t width, int32_t height)
        {
            TA2Image surface(width, height, 0, 0);
            surface.Clear(kBackground);
            return surface;
        }

        /// '.' background, '#' anything else.
        static Rows Drawn(const TA2Image& surface)
        {
            Rows rows;
            for (int32_t y = 0; y < surface.Height(); ++y) {
                std::string row;
                for (int32_t x = 0; x < surface.Width(); ++x)
                    row += surface.Pixel(x, y) == kBackground ? '.' : '#';
                rows.push_back(row);
            }
            return rows;
        }
    };

    TEST_F(A2TextBitmapTest, TransparentTransferLeavesTheSurfaceWhereBlackWasDrawn)
    {
        // Even columns are black. Drawn from x = 1, bitmap columns 1, 3 and 5 land on surface
        // columns 2, 4 and 6, and the black ones leave the background visible.
        Paint([](int32_t x) { return static_cast<uint16_t>(x % 2 == 0 ? 0 : A2RGB(31, 0, 0)); });
        TA2Image surface = Surface(8, 2);
        Transfer.DrawTextBitmap(surface, 1, 0, 6, 1, true);
        // clang-format off
        EXPECT_EQ(Drawn(surface), (Rows { "..#.#.#.",
                                          "........" }));
        // clang-format on
        EXPECT_EQ(surface.Pixel(2, 0), A2RGB(31, 0, 0));

        // Without transparency black is copied like any other colour, so all six columns change
        // and the first becomes 0.
        Transfer.DrawTextBitmap(surface, 1, 1, 6, 1, false);
        EXPECT_EQ(Drawn(surface)[1], ".######.");
        EXPECT_EQ(surface.Pixel(1, 1), 0);
    }

    // A width that is not a multiple of 4 must not bring the bitmap's next columns along: they hold
    // whatever an earlier transfer left there.
    TEST_F(A2TextBitmapTest, DrawsExactlyTheWidthAskedFor)
    {
        Paint([](int32_t) { return uint16_t { 5 }; });
        TA2Image surface = Surface(12, 3);
        Transfer.DrawTextBitmap(surface, 2, 0, 5, 2, false);
        // clang-format off
        EXPECT_EQ(Drawn(surface), (Rows { "..#####.....",
                                          "..#####.....",
                                          "............" }));
        // clang-format on
        Paint([](int32_t) { return uint16_t { 9 }; });
        // The bitmap now holds 9 in place of 5, so the value at (8, 2) proves that this transfer
        // took the new content. Its three columns are 8 to 10, and column 11 must stay background.
        Transfer.DrawTextBitmap(surface, 8, 2, 3, 1, false);
        EXPECT_EQ(Drawn(surface)[2], "........###.");
        EXPECT_EQ(surface.Pixel(8, 2), 9);
    }

    TEST_F(A2TextBitmapTest, SizesAreLimitedToTheBitmap)
    {
        // Bit 15 is set on purpose. The transfer drops it, so 0x8005 arrives as 5.
        Paint([](int32_t) { return uint16_t { 0x8005 }; });
        // The surface is 4 columns and 2 rows larger than the 640 x 256 bitmap, leaving room to
        // see anything drawn past the limit.
        TA2Image surface = Surface(644, 258);
        Transfer.DrawTextBitmap(surface, 0, 0, 1000, 1000, false);
        EXPECT_EQ(surface.Pixel(639, 255), 5);
        EXPECT_EQ(surface.Pixel(640, 255), kBackground);
        EXPECT_EQ(surface.Pixel(639, 256), kBackground);
        // The bitmap's own surface holds the reduced value as well, not just the destination.
        EXPECT_EQ(Transfer.A2TextSurface().Pixel(639, 255), 5);

        TA2Image untouched = Surface(8, 8);
        // A negative width or a height of 0 must leave the surface as it was.
        Transfer.DrawTextBitmap(untouched, 0, 0, -4, 4, false);
        Transfer.DrawTextBitmap(untouched, 0, 0, 4, 0, false);
        EXPECT_EQ(Drawn(untouched), Drawn(Surface(8, 8)));
    }

    TEST_F(A2TextBitmapTest, TextWidthIsMeasuredInTheCanvasFont)
    {
        // Changing the shared font name must not affect this measurement, which stays with the
        // canvas font, Arial at 12 pixels. Each letter is 6 wide plus 1, so two give 14.
        Fonts.SetFontName("Other");
        EXPECT_EQ(Transfer.TextBitmapTextWidth("ab"), 14);
        EXPECT_EQ(Glyphs.LastFamily, "Arial");
        EXPECT_EQ(Glyphs.LastPixelSize, 12);
    }

} // namespace
} // namespace kesto
