// The back buffer's camera, shake and drawing primitives.
#include "world/BackScrn.h"

#include "platform/Clock.h"
#include "tests/support/RowName.h"
#include "tests/world/WorldFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace kesto {
namespace {

    // Checks where the back buffer places images, how sprite pixels mix with the ground, and how a
    // shake moves the camera. Each test builds its own clock and screen, so no state passes
    // between tests. Setting the camera comes before drawing, because it decides where a world
    // point lands, and it is also the call that applies a running shake. This ink colour is not
    // zero, so a drawn pixel differs from an empty surface.
    constexpr uint16_t kInk = 0x1234;

    /// A 10 x 10 image of ink with its hot spot at (px, py).
    TA2Image Square(int32_t px, int32_t py)
    {
        TA2Image image(10, 10, px, py);
        image.Clear(kInk);
        return image;
    }

    struct TPlacementCase {
        const char* Name;
        int32_t CameraX, CameraY; ///< camera point (world)
        int32_t Px, Py; ///< hot spot of the image
        // World point at which the image's reference point is drawn.
        int32_t WorldX, WorldY;
        int32_t ProbeX, ProbeY; ///< back-buffer pixel inside the image's placed box
        bool Drawn;
    };

    class Placement : public testing::TestWithParam<TPlacementCase> { };

    // The expected pixel is world point minus camera point, plus the view centre (224, 181), plus
    // the hot spot. With the camera at the centre, world (100, 50) and hot spot (-5, -7) give (95,
    // 43).
    TEST_P(Placement, OfAPlainDraw)
    {
        const TPlacementCase& row = GetParam();
        TTestClock clock;
        test::TTestText text;
        TBackScreen screen(clock, text.Fonts, text.TextBitmap);
        screen.SetCamera(row.CameraX, row.CameraY);
        TA2Image image = Square(row.Px, row.Py);
        screen.DrawPlain(&image, row.WorldX, row.WorldY, false);
        EXPECT_EQ(screen.Surface().Pixel(row.ProbeX, row.ProbeY), row.Drawn ? kInk : 0);
    }

    // The three edge rows belong together: x = 449 alone or y = 364 alone still draws, and only
    // both at once skip the image. In the last row the square covers -5 to 4, so pixel (0, 0) is
    // inked.
    INSTANTIATE_TEST_SUITE_P(BackScreen, Placement,
        testing::Values(
            TPlacementCase { "InitialCameraShowsWorldAsIs", 224, 181, 0, 0, 100, 50, 100, 50, true },
            TPlacementCase { "CameraPointAtViewCentre", 1000, 2000, 0, 0, 1000, 2000, 224, 181, true },
            TPlacementCase { "HotSpotOffsetsTheImage", 224, 181, -5, -7, 100, 50, 95, 43, true },
            TPlacementCase { "RightOfTheViewIsStillDrawn", 224, 181, 0, 0, 449, 10, 450, 11, true },
            TPlacementCase { "BelowTheViewIsStillDrawn", 224, 181, 0, 0, 10, 364, 11, 365, true },
            TPlacementCase { "BeyondBothEdgesIsSkipped", 224, 181, 0, 0, 449, 364, 450, 365, false },
            TPlacementCase { "PartlyAboveAndLeftIsDrawn", 224, 181, 0, 0, -5, -5, 0, 0, true }),
        test::RowName {});

    TEST(BackScreen, SpritesSkipColourZeroAndDarkenUnderShadowPixels)
    {
        TTestClock clock;
        test::TTestText text;
        TBackScreen screen(clock, text.Fonts, text.TextBitmap);
        // A ground other than zero shows the difference between a skipped pixel and one painted
        // with colour zero.
        constexpr uint16_t kGround = A2RGB(20, 20, 20);
        screen.Surface().Clear(kGround);
        TA2Image sprite(4, 1, 0, 0);
        sprite.Bits()[1] = kInk;
        sprite.Bits()[2] = kA2ShadowMarker;
        screen.DrawSprite(&sprite, 10, 10);
        const TA2Image& surface = screen.Surface();
        EXPECT_EQ(surface.Pixel(10, 10), kGround);
        EXPECT_EQ(surface.Pixel(11, 10), kInk);
        EXPECT_EQ(surface.Pixel(12, 10), A2Tables().DarkenTable[kGround]);
        // Without this check, a table that left this colour unchanged would pass the line above.
        EXPECT_NE(surface.Pixel(12, 10), kGround);
    }

    TEST(BackScreen, ShakeMovesTheCameraSidewaysOnlyWhileItRuns)
    {
        TTestClock clock;
        clock.AdvanceTicks(100);
        test::TTestText text;
        TBackScreen screen(clock, text.Fonts, text.TextBitmap);
        // The shake starts at tick 100 and ends at tick 150. The clock stands still during the
        // loop, so all 200 camera calls fall inside it.
        screen.StartShake(50, 4);
        std::set<int32_t> offsets;
        for (int i = 0; i < 200; ++i) {
            screen.SetCamera(1000, 500);
            offsets.insert(screen.CameraX() - 1000);
            EXPECT_EQ(screen.CameraY(), 500);
        }
        // Strength 4 gives offsets from -4 to 3. The two ends and the count of 8 together prove
        // that each value between them occurred.
        EXPECT_EQ(*offsets.begin(), -4);
        EXPECT_EQ(*offsets.rbegin(), 3);
        EXPECT_EQ(offsets.size(), 8u);

        clock.AdvanceTicks(50);
        screen.SetCamera(1000, 500);
        EXPECT_EQ(screen.CameraX(), 1000) << "the shake ends at its end tick";
    }

    TEST(BackScreen, ShakeDurationsStayInsideTheClockRange)
    {
        TTestClock clock;
        clock.AdvanceTicks(100);
        test::TTestText text;
        TBackScreen screen(clock, text.Fonts, text.TextBitmap);
        // 100 plus the largest int32 would overflow, so the end tick is expected to stop at the
        // maximum.
        screen.StartShake(std::numeric_limits<int32_t>::max(), 4);
        EXPECT_EQ(screen.ShakeEnd(), std::numeric_limits<int32_t>::max()) << "a huge duration does not wrap";
        screen.StartShake(std::numeric_limits<int32_t>::min(), 4);
        // This sum fits and stays exact. The end lies far in the past, so the camera below is not
        // moved.
        EXPECT_EQ(screen.ShakeEnd(), std::numeric_limits<int32_t>::min() + 100);
        screen.SetCamera(1000, 500);
        EXPECT_EQ(screen.CameraX(), 1000);
    }

    TEST(BackScreen, SameSeedShakesTheSameWay)
    {
        TTestClock clock;
        test::TTestText text;
        TBackScreen first(clock, text.Fonts, text.TextBitmap, 7),
            second(clock, text.Fonts, text.TextBitmap, 7);
        first.StartShake(100, 4);
        second.StartShake(100, 4);
        // The camera is set to 0, so CameraX is the bare offset. Twenty equal pairs in a row rule
        // out a chance match.
        for (int i = 0; i < 20; ++i) {
            first.SetCamera(0, 0);
            second.SetCamera(0, 0);
            EXPECT_EQ(first.CameraX(), second.CameraX());
        }
    }

} // namespace
} // namespace kesto
