// Scale modes, window-to-picture mapping, option texts and pixel conversion.
#include "platform/Display.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Expected reads left, top, width, height, in window pixels.
    struct TViewportRow {
        const char* Name;
        TScaleMode Mode;
        int WindowWidth;
        int WindowHeight;
        TViewport Expected;
    };

    class ComputeViewportTest : public testing::TestWithParam<TViewportRow> { };

    TEST_P(ComputeViewportTest, PlacesThePicture)
    {
        const auto& row = GetParam();
        EXPECT_EQ(ComputeViewport(row.Mode, row.WindowWidth, row.WindowHeight), row.Expected);
    }

    // The picture is 640x480. Integer takes the largest whole factor that fits both ways: 1920/640
    // gives 3 but 1080/480 gives 2, so the result is 1280x960 with margins (1920-1280)/2 = 320 and
    // (1080-960)/2 = 60. At 1279x959 the factor stays 1 and the odd margins round down, 639/2 =
    // 319 and 479/2 = 239. A window too small for factor 1 is shrunk to fit instead. Fit at
    // 1920x1080 scales by 1080/480 = 2.25, which makes the width 1440.
    INSTANTIATE_TEST_SUITE_P(Modes, ComputeViewportTest,
        testing::Values(TViewportRow { "IntegerExact", TScaleMode::Integer, 640, 480, { 0, 0, 640, 480 } },
            TViewportRow {
                "IntegerFullHdIsTwiceCentred", TScaleMode::Integer, 1920, 1080, { 320, 60, 1280, 960 } },
            TViewportRow { "IntegerFourK", TScaleMode::Integer, 3840, 2160, { 640, 120, 2560, 1920 } },
            TViewportRow { "IntegerJustBelowTwice", TScaleMode::Integer, 1279, 959, { 319, 239, 640, 480 } },
            TViewportRow { "IntegerSmallerWindowFits", TScaleMode::Integer, 320, 480, { 0, 120, 320, 240 } },
            TViewportRow { "FitWideLetterboxed", TScaleMode::Fit, 1920, 1080, { 240, 0, 1440, 1080 } },
            TViewportRow { "FitTall", TScaleMode::Fit, 640, 960, { 0, 240, 640, 480 } },
            TViewportRow { "StretchFills", TScaleMode::Stretch, 1920, 1080, { 0, 0, 1920, 1080 } },
            TViewportRow { "EmptyWindow", TScaleMode::Integer, 0, 0, { 0, 0, 0, 0 } }),
        test::RowName {});

    struct TMouseRow {
        const char* Name;
        TViewport Viewport;
        int X;
        int Y;
        TPicturePoint Expected;
    };

    class WindowToPictureTest : public testing::TestWithParam<TMouseRow> { };

    TEST_P(WindowToPictureTest, MapsBackToPicturePixels)
    {
        const auto& row = GetParam();
        EXPECT_EQ(WindowToPicture(row.Viewport, row.X, row.Y), row.Expected);
    }

    // These are the rectangles expected above for a 1920x1080 window: kTwice has two window pixels
    // to a picture pixel, kFit has 2.25.
    constexpr TViewport kTwice { 320, 60, 1280, 960 };
    constexpr TViewport kFit { 240, 0, 1440, 1080 };

    // The viewport's origin is subtracted, the rest is scaled down and rounded down, and the
    // result is clamped to 0..639 and 0..479. With kTwice, x = 321 gives (321-320)/2 = 0 and x =
    // 322 gives 1. In the right bar, x = 1900 gives 790, which clamps to 639. With kFit, x = 1679
    // gives 1439/2.25 = 639. A viewport of zero size has to give 0, 0 without dividing by its
    // width.
    INSTANTIATE_TEST_SUITE_P(Mouse, WindowToPictureTest,
        testing::Values(TMouseRow { "TwiceTopLeft", kTwice, 320, 60, { 0, 0 } },
            TMouseRow { "TwiceBothPixelsOfACell", kTwice, 321, 61, { 0, 0 } },
            TMouseRow { "TwiceNextPixel", kTwice, 322, 62, { 1, 1 } },
            TMouseRow { "TwiceBottomRight", kTwice, 1599, 1019, { 639, 479 } },
            TMouseRow { "LeftBarClampsToEdge", kTwice, 10, 500, { 0, 220 } },
            TMouseRow { "RightBarClampsToEdge", kTwice, 1900, 1070, { 639, 479 } },
            TMouseRow { "FitMiddle", kFit, 960, 540, { 320, 240 } },
            TMouseRow { "FitLastColumn", kFit, 1679, 1079, { 639, 479 } },
            TMouseRow { "EmptyViewport", TViewport {}, 5, 5, { 0, 0 } }),
        test::RowName {});

    TEST(DisplayOptionTexts, AcceptOnlyKnownValues)
    {
        EXPECT_EQ(ParseScaleMode("Integer"), TScaleMode::Integer);
        EXPECT_EQ(ParseScaleMode("FIT"), TScaleMode::Fit);
        EXPECT_EQ(ParseScaleMode("stretch"), TScaleMode::Stretch);
        EXPECT_EQ(ParseScaleMode("zoom"), std::nullopt);
        EXPECT_EQ(ParseScaleFilter("Linear"), TScaleFilter::Linear);
        EXPECT_EQ(ParseScaleFilter(""), std::nullopt);
        EXPECT_EQ(ParseWindowScale("1"), 1);
        // A trailing x is accepted, and the factor must lie in 1 to 4. The whole text has to
        // match, so "12" is refused and not read as 1.
        EXPECT_EQ(ParseWindowScale("4x"), 4);
        EXPECT_EQ(ParseWindowScale("0"), std::nullopt);
        EXPECT_EQ(ParseWindowScale("5"), std::nullopt);
        EXPECT_EQ(ParseWindowScale("12"), std::nullopt);
    }

    TEST(PixelConversion, WidensEachChannelAndComesBack)
    {
        // Each 5-bit channel v widens to (v << 3) | (v >> 2), so 31 becomes 248 | 7 = 255 and full
        // white stays full white.
        EXPECT_EQ(Xrgb8888FromX1r5g5b5(0x7FFF), 0x00FFFFFFu);
        EXPECT_EQ(Xrgb8888FromX1r5g5b5(31 << 10), 0x00FF0000u);
        EXPECT_EQ(Xrgb8888FromX1r5g5b5(1 << 5), 0x00000800u) << "1 -> 8: (1 << 3) | (1 >> 2)";
        EXPECT_EQ(Xrgb8888FromX1r5g5b5(0x8000), 0u) << "the unused top bit is ignored";
        // These are the 2^15 values with the top bit clear. Values with that bit set could not
        // come back, since widening drops it.
        std::vector<uint16_t> all(32768);
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<uint16_t>(i);
        std::vector<uint32_t> wide(all.size());
        ConvertToXrgb8888(all, wide);
        for (size_t i = 0; i < all.size(); ++i)
            ASSERT_EQ(X1r5g5b5FromXrgb8888(wide[i]), all[i]) << i;
    }

} // namespace
} // namespace kesto
