// PNG files of 16-bit pictures, and one golden composition of the blit family.
#include "gfx/A2Png.h"

#include "gfx/A2Img.h"
#include "gfx/XDib.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    TEST(A2Png, SavedColoursReadBackUnchanged)
    {
        test::TTempDir dir;
        std::vector<uint16_t> pixels(256);
        // Multiplying by 257 puts i into both bytes, and the mask drops bit 15, leaving the 15
        // colour bits. All 256 values differ because their low bytes do: 1 gives 0x0101 and 255
        // gives 0x7FFF.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint16_t>(i * 257 & 0x7FFF);
        ASSERT_TRUE(SavePng(32, 8, pixels, dir.Path() / "all.png"));
        auto back = LoadPng(dir.Path() / "all.png");
        ASSERT_TRUE(back.Ok()) << back.Error();
        EXPECT_EQ(back.Value().Width, 32);
        EXPECT_EQ(back.Value().Height, 8);
        EXPECT_EQ(back.Value().Pixels, pixels);
        // 33 * 8 is 264, but there are 256 pixels.
        EXPECT_FALSE(SavePng(33, 8, pixels, dir.Path() / "wrong.png")) << "size does not match the pixels";
        // The folder is not there, and SavePng must fail instead of creating it.
        EXPECT_FALSE(SavePng(32, 8, pixels, dir.Path() / "no" / "folder.png"));
        EXPECT_FALSE(LoadPng(dir.Path() / "missing.png").Ok());
        // The file begins with a correct PNG signature, so a check of the signature alone would
        // let it through.
        dir.Write("broken.png", "\x89PNG\r\n\x1a\nnot really");
        EXPECT_FALSE(LoadPng(dir.Path() / "broken.png").Ok());
    }

    /// A disc of the given radius in `colour` with a ring of shadow-marker pixels round it.
    TA2Image Disc(int32_t size, uint16_t colour)
    {
        return test::Painted(size, size, [size, colour](int x, int y) -> uint16_t {
            // Distances are doubled to keep them whole, since the centre of an even size lies
            // between two pixels. For size 36, dx runs from -35 to 35, the disc's radius is 15
            // pixels and the ring fills the 3 pixels beyond it.
            int dx = 2 * x - size + 1, dy = 2 * y - size + 1, r2 = dx * dx + dy * dy;
            int inner = (size - 6) * (size - 6);
            return r2 < inner ? colour : r2 < size * size ? kA2ShadowMarker : 0;
        });
    }

    TEST(A2Composition, MatchesTheGoldenImage)
    {
        TA2Image frame = test::Painted(160, 120, [](int x, int y) {
            return A2RGB(static_cast<uint32_t>(x * 31 / 159), static_cast<uint32_t>(y * 31 / 119), 12);
        });
        TA2Image block(40, 30, 0, 0);
        block.Clear(A2RGB(28, 28, 28));
        block.FillRect({ 4, 4, 36, 26 }, A2RGB(4, 4, 20));
        // The block is placed partly outside the frame, so its left 10 columns and top 5 rows are
        // cut off.
        frame.DrawImage(&block, -10, -5, false);

        TA2Image grey = test::Painted(32, 32, [](int x, int y) {
            return (x - 16) * (x - 16) + (y - 16) * (y - 16) < 196
                ? A2RGB(0, static_cast<uint32_t>(31 - y), 0)
                : uint16_t { 0 };
        });
        frame.DrawImageTint(&grey, 40, 8, A2RGB(31, 16, 4), 0);
        frame.DrawImageTint(&grey, 76, 8, A2RGB(8, 24, 31), 3);

        TA2Image disc = Disc(36, A2RGB(31, 31, 0));
        // The colour passed here is the one Disc gives its ring, so the ring selects the pixels to
        // be darkened.
        frame.DrawImageShade(&disc, 112, 4, kA2ShadowMarker, A2Tables().DarkenTable);
        frame.DrawImageLighten(&disc, 4, 60, 40);

        TA2Image white(48, 48, 0, 0);
        white.Clear(0x7FFF);
        frame.DrawImageDither(&white, 48, 56, 1, false);
        frame.DrawImageDither(&white, 100, 56, 2, false);

        test::TBytes glow;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 64; ++x)
                glow.U16(x % 16 < 8 ? 0 : A2RGB(static_cast<uint32_t>(x / 2), 4, 24));
        // The negative height marks a top-down BMP, matching the order in which the rows were
        // written. Each row is 64 * 2 = 128 bytes, a multiple of 4, so it needs no padding.
        std::istringstream stream(
            test::BmpBytes({ .Width = 64, .Height = -24, .BitCount = 16, .Data = glow.Data() }));
        TXDib dib;
        ASSERT_TRUE(dib.LoadFromStream(stream));
        // Rows 100 to 103 overlap both dithered squares, so this must be drawn after them. The
        // last 4 of its 24 rows fall below the frame.
        frame.DrawDibBlend(&dib, 90, 100, A2Tables().Blend(TBlendKind::BlendScreen));

        test::ExpectMatchesGolden(frame, "gfx", "composition");
    }

} // namespace
} // namespace kesto
