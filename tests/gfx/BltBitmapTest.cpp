// Window-system drawing on 16-bit bitmaps: edges ring by ring, pen lines, clipped fills and copies.
#include "gfx/BltBitmap.h"

#include "gfx/A2Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    /// One letter a pixel: '.' black, 'w' white, 's' shadow, 'h' highlight, 'd' dark shadow, 'l' light,
    /// 'f' face, '?' anything else.
    std::vector<std::string> Letters(const TBitmap& bitmap)
    {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < bitmap.Height(); ++y) {
            std::string row;
            for (int32_t x = 0; x < bitmap.Width(); ++x) {
                // Pixels lie row by row with no padding, so (2, 1) of a 6-wide bitmap is element
                // 8; the bitmap must be 16-bit.
                uint16_t c = bitmap.Pixels16()[static_cast<size_t>(y * bitmap.Width() + x)];
                // The first match wins: a colour that converts to 0 shows as '.', and two system
                // colours that convert alike share the earlier letter.
                row += c == 0                         ? '.'
                    : c == ColorToA2(kClBtnHighlight) ? 'h'
                    : c == ColorToA2(kClBtnShadow)    ? 's'
                    : c == ColorToA2(kCl3DDkShadow)   ? 'd'
                    : c == ColorToA2(kCl3DLight)      ? 'l'
                    : c == ColorToA2(kClBtnFace)      ? 'f'
                                                      : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    using Rows = std::vector<std::string>;

    // EDGE_SUNKEN draws two one-pixel rings: shadow with highlight outside, dark shadow with light
    // inside. BF_MIDDLE then fills what is left, here the 2 x 2 centre, with the face colour.
    TEST(BltBitmap, SunkenEdgeDrawsShadowRingsTopLeftAndLightRingsBottomRight)
    {
        TBitmap bitmap(6, 6, TPixelFormat::Pf16bit);
        DrawBitmapEdge(bitmap, { 0, 0, 6, 6 }, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
        // clang-format off
        EXPECT_EQ(Letters(bitmap), (Rows { "sssssh",
                                           "sdddlh",
                                           "sdfflh",
                                           "sdfflh",
                                           "sllllh",
                                           "hhhhhh" }))
            << "the bottom-right colours take the two far corners";
        // clang-format on
    }

    // A single inner border gives one ring. Without BF_MIDDLE the centre keeps the 0 pixels of the
    // new bitmap, so a stray fill would show as letters in place of dots.
    TEST(BltBitmap, RaisedInnerEdgeWithoutMiddleLeavesTheInside)
    {
        TBitmap bitmap(4, 4, TPixelFormat::Pf16bit);
        DrawBitmapEdge(bitmap, { 0, 0, 4, 4 }, BDR_RAISEDINNER, BF_RECT);
        // clang-format off
        EXPECT_EQ(Letters(bitmap), (Rows { "hhhs",
                                           "h..s",
                                           "h..s",
                                           "ssss" }));
        // clang-format on
    }

    // From (0, 3) to (3, 0) the pixels (0, 3), (1, 2) and (2, 1) are set and (3, 0) is not. The
    // second line starts on its own end point and so draws nothing.
    TEST(BltBitmap, LineStopsBeforeItsEndPoint)
    {
        TBitmap bitmap(4, 4, TPixelFormat::Pf16bit);
        DrawBitmapLine(bitmap, 0, 3, 3, 0, kClBtnHighlight);
        DrawBitmapLine(bitmap, 3, 3, 3, 3, kClBtnHighlight);
        // clang-format off
        EXPECT_EQ(Letters(bitmap), (Rows { "....",
                                           "..h.",
                                           ".h..",
                                           "h..." }));
        // clang-format on
    }

    TEST(BltBitmap, FillsAndCopiesAreClippedToBothBitmaps)
    {
        TBitmap dest(4, 2, TPixelFormat::Pf16bit);
        // Right and bottom are exclusive: clipped to the 4 x 2 bitmap, this fills columns 0 and 1
        // of both rows.
        FillBitmapRect(dest, { -5, -5, 2, 9 }, kClBtnFace);
        TBitmap source(3, 3, TPixelFormat::Pf16bit);
        FillBitmapRect(source, { 0, 0, 3, 3 }, kClBtnShadow);
        // The 10 x 10 request exceeds the source as well as the destination; from (3, 1) only one
        // pixel fits.
        CopyBitmapPart(dest, 3, 1, source, 10, 10);
        // A negative position must also shift the source start: only source pixel (2, 2) lands
        // inside, at (0, 0), over the earlier fill.
        CopyBitmapPart(dest, -2, -2, source, 3, 3);
        // clang-format off
        EXPECT_EQ(Letters(dest), (Rows { "sf..",
                                         "ff.s" }));
        // clang-format on
    }

    // The 32-bit model gives its size only; the result is 16-bit with all pixels 0.
    TEST(BltBitmap, MakeLikeTakesTheSizeInTheFrameColour)
    {
        TBitmap model(5, 3, TPixelFormat::Pf32bit);
        TBltBitmap bitmap;
        bitmap.MakeLike(model);
        EXPECT_EQ(bitmap.Width(), 5);
        EXPECT_EQ(bitmap.Height(), 3);
        EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::Pf16bit);
        // clang-format off
        EXPECT_EQ(Letters(bitmap), (Rows { ".....",
                                           ".....",
                                           "....." }));
        // clang-format on
    }

} // namespace
} // namespace kesto
