// The blit family: clipping, transparency rules and the per-pixel arithmetic of every draw.
#include "gfx/A2Img.h"

#include "gfx/XDib.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    using test::Art;
    using test::Painted;
    using Rows = std::vector<std::string>;

    // The value tells which source column a pixel came from, and for the small widths used here it
    // is not 0, so a transparent draw has nothing to skip.
    uint16_t Column(int x, int) { return static_cast<uint16_t>(x + 1); }

    TEST(A2ImageBlit, DrawLeftOfTheImageUsesOnlyTheOverlappingSourceColumns)
    {
        TA2Image source = Painted(16, 2, Column);
        TA2Image dest(12, 3, 0, 0);
        dest.DrawImage(&source, -10, 1, false);
        // With the source at -10, destination column x shows source column x + 10, whose value is
        // x + 11. Columns 0 to 5 read 11 to 16; from column 6 on the 16 source columns are used up
        // and the 0 background stays.
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(dest.Pixel(x, 1), x < 6 ? x + 11 : 0) << x;
        // The source has two rows and starts at row 1, so row 0 lies above it and row 2 shows its
        // second row.
        EXPECT_EQ(dest.Pixel(0, 0), 0);
        EXPECT_EQ(dest.Pixel(0, 2), 11);
    }

    TEST(A2ImageBlit, DrawsThatMissTheImageOrHaveNoSourceDoNothing)
    {
        TA2Image source = Painted(4, 4, Column);
        TA2Image dest(8, 8, 0, 0);
        // The first four positions put the 4x4 source exactly against one edge of the 8x8 image,
        // where an off-by-one in the clipping would paint a row or column. The last two lie near
        // the limits of int: a row offset computed from -0x7FFFFFFF before clipping would
        // overflow.
        for (auto [x, y] : { std::pair { 8, 0 }, { -4, 0 }, { 0, 8 }, { 0, -4 }, { 0x7FFFFFF0, 0 },
                 { -0x7FFFFFFF, -0x7FFFFFFF } })
            dest.DrawImage(&source, x, y, false);
        // A null source has to be caught before its size or pixels are read.
        dest.DrawImage(nullptr, 0, 0, false);
        dest.DrawImageTint(nullptr, 0, 0, 1, 0);
        dest.DrawDibBlend(nullptr, 0, 0, A2Tables().Blend(TBlendKind::BlendScreen));
        // The source holds no 0, so 64 zeros mean that not one pixel was written.
        EXPECT_EQ(std::count(dest.Bits().begin(), dest.Bits().end(), 0), 64);
    }

    // DrawImage tests source pixels against 0 alone. The marker and a pixel equal to the source's
    // own transparent colour are both copied; the tint and shade draws are the ones that respect
    // that key.
    TEST(A2ImageBlit, TransparentDrawSkipsOnlyZeroAndCopiesTheShadowMarker)
    {
        TA2Image source(4, 1, 0, 0);
        auto s = source.Bits();
        s[0] = 0;
        s[1] = kA2ShadowMarker;
        s[2] = 0x7FFF;
        s[3] = 0;
        source.SetTransparentColor(0x7FFF); // not consulted by DrawImage
        TA2Image dest(4, 1, 0, 0);
        dest.Clear(5);
        dest.DrawImage(&source, 0, 0, true);
        // Art gives '#' for 5, 31 and 0x7FFF alike, so this only shows that no pixel became 0. The
        // values are checked one by one after it.
        EXPECT_EQ(Art(dest), Rows { "####" });
        EXPECT_EQ(dest.Pixel(0, 0), 5);
        EXPECT_EQ(dest.Pixel(1, 0), 31);
        EXPECT_EQ(dest.Pixel(2, 0), 0x7FFF);
        dest.DrawImage(&source, 0, 0, false);
        EXPECT_EQ(dest.Pixel(0, 0), 0) << "opaque copy";
        // The opaque copy wrote 0 into both end pixels, so the background has to be restored
        // before the next draw.
        dest.Clear(5);
        // The source acts as a stencil here: 0 leaves the destination alone, while the marker and
        // 0x7FFF both turn into the one flat colour.
        dest.DrawImageColor(&source, 0, 0, 0x1234);
        EXPECT_EQ(dest.Pixel(0, 0), 5);
        EXPECT_EQ(dest.Pixel(1, 0), 0x1234);
        EXPECT_EQ(dest.Pixel(2, 0), 0x1234);
    }

    // GetImage reads from the image it is called on and writes into its argument; the coordinates
    // are the corner of the region in the image being read. Part (0, 0) is screen (6, 3), which
    // holds 3 * 8 + 6 + 1 = 31.
    TEST(A2ImageBlit, GetImageCopiesTheRegionAtTheOffsetClipped)
    {
        TA2Image screen = Painted(8, 4, [](int x, int y) { return static_cast<uint16_t>(y * 8 + x + 1); });
        TA2Image part(4, 2, 0, 0);
        // The screen holds 1 to 32, so 0x7777 marks pixels that were not written. Only two of the
        // eight are: screen column 8 and row 4 do not exist.
        part.Clear(0x7777);
        screen.GetImage(&part, 6, 3);
        EXPECT_EQ(part.Pixel(0, 0), 31);
        EXPECT_EQ(part.Pixel(1, 0), 32);
        EXPECT_EQ(part.Pixel(2, 0), 0x7777) << "outside the screen: untouched";
        EXPECT_EQ(part.Pixel(0, 1), 0x7777);
        // No expectation follows; returning normally is the whole check.
        screen.GetImage(nullptr, 0, 0);
    }

    struct TTintRow {
        std::string Name;
        uint16_t Source;
        // A source pixel equal to the key is skipped before any tinting. With another key, 0 is an
        // ordinary pixel and gets drawn.
        uint32_t Key;
        uint16_t Colour;
        // Added to each 5-bit channel after scaling, with the sum held at 31, so 31 + 3 and 30 + 3
        // both give 31 while a blue of 0 becomes 3.
        int32_t Bright;
        uint16_t Expected;
    };

    class A2ImageTint : public testing::TestWithParam<TTintRow> { };

    // A source with neither red nor blue counts as grey, and its green g scales Colour by k = g +
    // 1 in 32nds. Green 31 gives k = 32, and 32 * 31 shr 5 = 31 keeps white. Black gives k = 1 and
    // 31 shr 5 = 0, yet 1 is expected, so the drawn pixel does not become 0. A source with some
    // red or blue is copied unchanged.
    TEST_P(A2ImageTint, GivesTheExpectedColour)
    {
        const TTintRow& row = GetParam();
        TA2Image source(4, 1, 0, 0);
        source.Clear(row.Source);
        source.SetTransparentColor(row.Key);
        TA2Image dest(4, 1, 0, 0);
        // This background is the result expected for a skipped pixel and differs from the other
        // expected colours.
        dest.Clear(0x2222);
        dest.DrawImageTint(&source, 0, 0, row.Colour, row.Bright);
        EXPECT_EQ(dest.Pixel(0, 0), row.Expected);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Cases, A2ImageTint,
        testing::Values(
            TTintRow { .Name = "FullGreenInWhiteIsWhite",          .Source = A2RGB(0, 31, 0), .Key = 0,              .Colour = 0x7FFF,           .Bright = 0, .Expected = 0x7FFF },
            TTintRow { .Name = "BlackThatIsNotTheKeyStaysVisible", .Source = 0,               .Key = 1,              .Colour = 0x7FFF,           .Bright = 0, .Expected = 1 },
            TTintRow { .Name = "KeyColourIsSkipped",               .Source = A2RGB(0, 9, 0),  .Key = A2RGB(0, 9, 0), .Colour = 0x7FFF,           .Bright = 0, .Expected = 0x2222 },
            TTintRow { .Name = "RedDetailIsCopied",                .Source = A2RGB(1, 9, 0),  .Key = 0,              .Colour = 0x7FFF,           .Bright = 0, .Expected = A2RGB(1, 9, 0) },
            TTintRow { .Name = "BlueDetailIsCopied",               .Source = A2RGB(0, 9, 3),  .Key = 0,              .Colour = 0x7FFF,           .Bright = 0, .Expected = A2RGB(0, 9, 3) },
            // k = 16: red (16 * 20) shr 5 = 10, green (16 * 8) shr 5 = 4, blue 0; plus 3 each.
            TTintRow { .Name = "HalfGreyTintedAndBrightened",      .Source = A2RGB(0, 15, 0), .Key = 0,              .Colour = A2RGB(20, 8, 0),  .Bright = 3, .Expected = A2RGB(13, 7, 3) },
            TTintRow { .Name = "BrightnessSaturatesEachChannel",   .Source = A2RGB(0, 31, 0), .Key = 0,              .Colour = A2RGB(31, 30, 0), .Bright = 3, .Expected = A2RGB(31, 31, 3) }),
        test::RowName {});
    // clang-format on

    struct TDitherRow {
        std::string Name;
        // Levels 1, 2 and 3 draw on rows and columns 2, 4 and 8 apart. Level 0 is a plain draw and
        // level 4 paints nothing.
        int32_t Level;
        // Destination row of the source's top. Moving it from 0 to 1 at level 1 leaves rows 2, 4
        // and 6 with the same columns, because the pattern is tied to destination rows, not source
        // rows.
        int32_t Y;
        Rows Expected;
    };

    class A2ImageDither : public testing::TestWithParam<TDitherRow> { };

    // Columns stop one step short of the right edge. At level 1, row 0 takes 1, 3 and 5 but not 7,
    // since 7 + 2 passes the width of 8, and row 2 takes 0, 2 and 4 but not 6, since 6 + 2 reaches
    // it. Level 2 steps by 4 in the same way, which leaves column 3 in row 0 and column 1 in row
    // 4.
    TEST_P(A2ImageDither, TouchesTheExpectedPixels)
    {
        TA2Image source(8, 8, 0, 0);
        source.Clear(9);
        TA2Image dest(8, 8, 0, 0);
        dest.DrawImageDither(&source, 0, GetParam().Y, GetParam().Level, true);
        EXPECT_EQ(Art(dest), GetParam().Expected);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Levels, A2ImageDither,
        testing::Values(
            TDitherRow { .Name = "LevelZeroIsAPlainDraw",            .Level = 0, .Y = 6,
                         .Expected = { "........",
                                       "........",
                                       "........",
                                       "........",
                                       "........",
                                       "........",
                                       "########",
                                       "########" } },
            TDitherRow { .Name = "LevelOneEveryOtherRowInTwoPhases", .Level = 1, .Y = 0,
                         .Expected = { ".#.#.#..",
                                       "........",
                                       "#.#.#...",
                                       "........",
                                       ".#.#.#..",
                                       "........",
                                       "#.#.#...",
                                       "........" } },
            TDitherRow { .Name = "LevelOneFollowsAbsoluteRows",      .Level = 1, .Y = 1,
                         .Expected = { "........",
                                       "........",
                                       "#.#.#...",
                                       "........",
                                       ".#.#.#..",
                                       "........",
                                       "#.#.#...",
                                       "........" } },
            TDitherRow { .Name = "LevelTwoStartsOneColumnIn",        .Level = 2, .Y = 0,
                         .Expected = { "...#....",
                                       "........",
                                       "........",
                                       "........",
                                       ".#......",
                                       "........",
                                       "........",
                                       "........" } },
            TDitherRow { .Name = "LevelFourDrawsNothing",            .Level = 4, .Y = 0,
                         .Expected = { "........",
                                       "........",
                                       "........",
                                       "........",
                                       "........",
                                       "........",
                                       "........",
                                       "........" } }),
        test::RowName {});
    // clang-format on

    TEST(A2ImageBlit, DitherLevelThreeTakesOnePixelOfEveryEightByEight)
    {
        TA2Image source(24, 16, 0, 0);
        source.Clear(9);
        TA2Image dest(24, 16, 0, 0);
        dest.DrawImageDither(&source, 0, 0, 3, false);
        // The image has six 8x8 blocks but only four get a pixel. Row 0 starts at column 4 and row
        // 8 at column 0, in steps of 8; columns 20 and 16 are left out because one more step would
        // reach or pass the width of 24.
        EXPECT_EQ(std::count(dest.Bits().begin(), dest.Bits().end(), 9), 4);
        EXPECT_EQ(dest.Pixel(4, 0), 9);
        EXPECT_EQ(dest.Pixel(12, 0), 9);
        EXPECT_EQ(dest.Pixel(0, 8), 9);
        EXPECT_EQ(dest.Pixel(8, 8), 9);
    }

    // Each sprite pixel has one of three effects: the marker given as argument sends the
    // destination pixel through the table, the sprite's key leaves the destination alone, and
    // other values, 0 included, are copied.
    TEST(A2ImageBlit, ShadeDarkensUnderTheMarkerSkipsTheKeyAndCopiesTheRest)
    {
        TA2Image sprite(4, 1, 0, 0);
        auto s = sprite.Bits();
        s[0] = kA2ShadowMarker;
        s[1] = 0x0300; // the key colour of this sprite
        s[2] = 0;
        s[3] = 0x7FFF;
        sprite.SetTransparentColor(0x0300);
        TA2Image dest(4, 1, 0, 0);
        dest.Clear(A2RGB(10, 3, 20));
        dest.DrawImageShade(&sprite, 0, 0, kA2ShadowMarker, A2Tables().DarkenTable4);
        // The table takes 4 from each channel and stops at 0: 10 becomes 6, 3 becomes 0 and 20
        // becomes 16.
        EXPECT_EQ(dest.Pixel(0, 0), A2RGB(6, 0, 16));
        EXPECT_EQ(dest.Pixel(1, 0), A2RGB(10, 3, 20));
        EXPECT_EQ(dest.Pixel(2, 0), 0) << "0 is not this sprite's key, so it is copied";
        EXPECT_EQ(dest.Pixel(3, 0), 0x7FFF);
    }

    struct TLightenRow {
        std::string Name;
        uint16_t Dest;
        uint16_t Source;
        // The share of the destination kept where the source is lighter, held to 0 to 100. Without
        // the limit, 250 would take 30 + (3 - 30) * 250 / 100 below 0, and -5 would give 31
        // instead of 30.
        int32_t Percent;
        uint16_t Expected;
    };

    class A2ImageLighten : public testing::TestWithParam<TLightenRow> { };

    // Channels are handled separately. One that is already as light as the source stays; a darker
    // one becomes source + (dest - source) * Percent / 100, so 0 under 20 at 50 percent gives 20 -
    // 10 = 10. The division rounds down: for 0 under 1 the step is -50 div 100 = -1, giving 0,
    // where rounding toward zero would give 1.
    TEST_P(A2ImageLighten, MovesEachChannelTowardTheLighter)
    {
        TA2Image source(4, 1, 0, 0);
        source.Clear(GetParam().Source);
        TA2Image dest(4, 1, 0, 0);
        dest.Clear(GetParam().Dest);
        dest.DrawImageLighten(&source, 0, 0, GetParam().Percent);
        EXPECT_EQ(dest.Pixel(0, 0), GetParam().Expected);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Cases, A2ImageLighten,
        testing::Values(
            TLightenRow { .Name = "ZeroPercentTakesTheChannelMaximum", .Dest = A2RGB(0, 10, 20), .Source = A2RGB(20, 10, 0),  .Percent = 0,   .Expected = A2RGB(20, 10, 20) },
            TLightenRow { .Name = "HalfWay",                           .Dest = A2RGB(0, 10, 20), .Source = A2RGB(20, 10, 0),  .Percent = 50,  .Expected = A2RGB(10, 10, 20) },
            TLightenRow { .Name = "NegativeStepsRoundDown",            .Dest = A2RGB(0, 0, 0),   .Source = A2RGB(1, 1, 1),    .Percent = 50,  .Expected = 0 },
            TLightenRow { .Name = "HundredKeepsTheDestination",        .Dest = A2RGB(3, 4, 5),   .Source = A2RGB(30, 30, 30), .Percent = 100, .Expected = A2RGB(3, 4, 5) },
            TLightenRow { .Name = "PercentAboveHundredIsClamped",      .Dest = A2RGB(3, 4, 5),   .Source = A2RGB(30, 30, 30), .Percent = 250, .Expected = A2RGB(3, 4, 5) },
            TLightenRow { .Name = "NegativePercentIsClamped",          .Dest = A2RGB(3, 4, 5),   .Source = A2RGB(30, 30, 30), .Percent = -5,  .Expected = A2RGB(30, 30, 30) },
            TLightenRow { .Name = "ShadowMarkerIsSkipped",             .Dest = A2RGB(3, 4, 5),   .Source = kA2ShadowMarker,   .Percent = 0,   .Expected = A2RGB(3, 4, 5) }),
        test::RowName {});
    // clang-format on

    TEST(A2ImageBlit, ShiftAddsToTheDestinationPixelToTheRightOrLeavesIt)
    {
        // The mask's colours are not drawn. Its pixels only decide which destination columns are
        // changed, and the marker in column 2 excludes that one.
        TA2Image mask(8, 1, 0, 0);
        mask.Clear(0x7FFF);
        mask.Bits()[2] = kA2ShadowMarker;
        TA2Image dest = Painted(8, 1, Column);
        dest.Bits()[7] = 0xFFFF;
        dest.DrawImageShift(&mask, 0, 0, 1, 0x0400);
        // Column 0 takes the old value of column 1, 2 + 0x0400. The draw works in place, so column
        // 1 must be read before it is rewritten; read afterwards, it would give 0x0803.
        EXPECT_EQ(dest.Pixel(0, 0), 0x0402);
        EXPECT_EQ(dest.Pixel(1, 0), 0x0403);
        EXPECT_EQ(dest.Pixel(2, 0), 3) << "under the shadow marker";
        // The sum 0x103FF is stored as 0x03FF. The channels are not added separately, so a carry
        // runs from one into the next.
        EXPECT_EQ(dest.Pixel(6, 0), static_cast<uint16_t>(0xFFFF + 0x0400)) << "raw 16-bit sum wraps";
        EXPECT_EQ(dest.Pixel(7, 0), 0xFFFF) << "reads past the right edge";

        TA2Image left = Painted(8, 1, Column);
        // With a shift of -9 even column 7 would read column -2, so no column has a pixel to take.
        left.DrawImageShift(&mask, 0, 0, -9, 1);
        EXPECT_EQ(left.Pixel(7, 0), 8) << "reads left of the image";
    }

    /// A 16-bit BMP stream picture of the given rows (top first).
    TXDib DibOf(int32_t width, const std::vector<uint16_t>& topDown)
    {
        // Pixels are written row after row without padding. BMP rows fill a multiple of four
        // bytes, so 16-bit rows need an even width here; the callers use 2.
        test::TBytes data;
        for (uint16_t c : topDown)
            data.U16(c);
        TXDib dib;
        // A negative height marks a BMP as stored top row first. Two pixels at width 2 give -1;
        // the division drops a remainder, so the list must hold whole rows.
        std::istringstream stream(test::BmpBytes({ .Width = width,
            .Height = -static_cast<int32_t>(topDown.size()) / width,
            .BitCount = 16,
            .Data = data.Data() }));
        // A failed load is recorded but does not stop the test; the caller still receives the
        // picture object.
        EXPECT_TRUE(dib.LoadFromStream(stream));
        return dib;
    }

    TEST(A2ImageBlit, DibBlendMixesChannelsThroughTheTableUnderNonZeroPixels)
    {
        TXDib dib = DibOf(2, { A2RGB(0, 31, 16), 0 });
        TA2Image dest(4, 1, 0, 0);
        dest.Clear(A2RGB(31, 0, 16));
        dest.DrawDibBlend(&dib, 0, 0, A2Tables().Blend(TBlendKind::BlendScreen));
        // Screen: M + (32 - M) * m div 32; (31, 0) -> 31, (0, 31) -> 31, (16, 16) -> 24.
        EXPECT_EQ(dest.Pixel(0, 0), A2RGB(31, 31, 24));
        EXPECT_EQ(dest.Pixel(1, 0), A2RGB(31, 0, 16));
    }

    // With true the picture is only a mask: its nonzero pixel darkens the destination through
    // DarkenTable and its own colour is not written. With false that colour is copied. A 0 is
    // skipped both ways.
    TEST(A2ImageBlit, DibShadeDarkensOrCopiesTransparently)
    {
        TXDib dib = DibOf(2, { 0x0001, 0 });
        TA2Image dest(4, 1, 0, 0);
        dest.Clear(A2RGB(20, 20, 20));
        dest.DrawDibShade(&dib, 0, 0, true);
        EXPECT_EQ(dest.Pixel(0, 0), A2Tables().DarkenTable[A2RGB(20, 20, 20)]);
        EXPECT_EQ(dest.Pixel(1, 0), A2RGB(20, 20, 20));
        // One column further right, the nonzero pixel falls on column 1, which the first draw left
        // alone, and the 0 on column 2.
        dest.DrawDibShade(&dib, 1, 0, false);
        EXPECT_EQ(dest.Pixel(1, 0), 0x0001);
        EXPECT_EQ(dest.Pixel(2, 0), A2RGB(20, 20, 20));
    }

} // namespace
} // namespace kesto

namespace kesto {
namespace {

    /// A figure with transparent surroundings and a hole, long runs of grey-in-green and a shadow rim.
    TA2Image Figure()
    {
        return test::Painted(24, 12, [](int x, int y) -> uint16_t {
            // Doubling the row distance makes the outline round on a grid twice as wide as it is
            // high. It spans columns 2 to 22 and rows 1 to 11, so the image's top row and left
            // columns are blank.
            int dx = x - 12, dy = 2 * (y - 6);
            int r2 = dx * dx + dy * dy;
            if (r2 >= 110 || (y == 6 && x >= 10 && x <= 13))
                return 0;
            // Inside the rim y runs from 2 to 10, so green is 4 to 20 and these pixels are neither
            // 0 nor the marker. They have no red or blue, which sends them through the tint's
            // scaling.
            return r2 >= 70 ? kA2ShadowMarker : A2RGB(0, static_cast<uint32_t>(y * 2), 0);
        });
    }

    // Opaque runs are only a shortcut for the draws: the same picture with and without them must
    // give identical pixels in the three draws, also when clipping cuts through a run.
    TEST(A2ImageRuns, PreparedSourcesDrawExactlyLikePlainOnes)
    {
        TA2Image plain = Figure();
        TA2Image prepared = Figure();
        prepared.PrepareOpaqueRuns();
        ASSERT_NE(prepared.OpaqueRuns(), nullptr);
        ASSERT_EQ(plain.OpaqueRuns(), nullptr);
        using TDraw = void (*)(TA2Image&, const TA2Image&, int, int);
        const std::pair<const char*, TDraw> draws[] = {
            { "transparent",
                [](TA2Image& d, const TA2Image& s, int x, int y) { d.DrawImage(&s, x, y, true); } },
            { "tint",
                [](TA2Image& d, const TA2Image& s, int x, int y) { d.DrawImageTint(&s, x, y, 0x7E0F, 2); } },
            { "shade",
                [](TA2Image& d, const TA2Image& s, int x, int y) {
                    d.DrawImageShade(&s, x, y, kA2ShadowMarker, A2Tables().DarkenTable);
                } },
        };
        // The 24x12 figure fits whole into the 32x16 image only at (3, 2). The others cut it at
        // the left and top, right and bottom, left and bottom, and right and top.
        for (auto [name, draw] : draws)
            for (auto [x, y] : { std::pair { 3, 2 }, { -7, -3 }, { 10, 9 }, { -20, 5 }, { 15, -10 } }) {
                // Since 37 exceeds the 16 rows, each background pixel has its own value, and a
                // pixel read or written in the wrong place shows up.
                TA2Image expected
                    = Painted(32, 16, [](int px, int py) { return static_cast<uint16_t>(px * 37 + py); });
                TA2Image actual = expected;
                draw(expected, plain, x, y);
                draw(actual, prepared, x, y);
                EXPECT_TRUE(std::equal(actual.Bits().begin(), actual.Bits().end(), expected.Bits().begin(),
                    expected.Bits().end()))
                    << name << " at " << x << "," << y;
            }
    }

    // Runs describe the pixels as they were when prepared, so a change to the image has to discard
    // them; a draw using old runs would miss new pixels. Even SetSize to the present size counts
    // as a change.
    TEST(A2ImageRuns, AnyChangeDropsThemSoNewPixelsAreDrawn)
    {
        using TChange = void (*)(TA2Image&);
        const std::pair<const char*, TChange> changes[] = {
            { "Bits", [](TA2Image& i) { i.Bits()[0] = 9; } },
            { "Clear", [](TA2Image& i) { i.Clear(9); } },
            { "FillRect",
                [](TA2Image& i) {
                    i.FillRect({ 0, 0, 1, 1 }, 9);
                } },
            { "HLine", [](TA2Image& i) { i.HLine(0, 0, 1, 9); } },
            { "FillBox", [](TA2Image& i) { i.FillBox(0, 0, 0, 0, 9); } },
            { "DrawImageOntoItself", [](TA2Image& i) { i.DrawImage(&i, 1, 0, true); } },
            { "SetSize", [](TA2Image& i) { i.SetSize(24, 12); } },
        };
        for (auto [name, change] : changes) {
            // A new figure for each change keeps one change from hiding that the next fails to
            // drop the runs.
            TA2Image figure = Figure();
            figure.PrepareOpaqueRuns();
            change(figure);
            EXPECT_EQ(figure.OpaqueRuns(), nullptr) << name;
        }
        TA2Image figure = Figure();
        figure.PrepareOpaqueRuns();
        // Pixel (0, 0) lies in the blank surroundings, so runs prepared earlier would leave it out
        // of the transparent draw.
        figure.Bits()[0] = 0x1234;
        TA2Image dest(24, 12, 0, 0);
        dest.DrawImage(&figure, 0, 0, true);
        EXPECT_EQ(dest.Pixel(0, 0), 0x1234);
    }

    TEST(A2ImageRuns, ShortRunsAreNotKept)
    {
        // Neighbours alternate between 0 and 1, so no run is longer than one pixel. OpaqueRuns may
        // therefore be null even right after PrepareOpaqueRuns, and users of it must handle that.
        TA2Image checker = Painted(32, 8, [](int x, int y) { return static_cast<uint16_t>((x + y) % 2); });
        checker.PrepareOpaqueRuns();
        EXPECT_EQ(checker.OpaqueRuns(), nullptr) << "testing every pixel is faster there";
    }

} // namespace
} // namespace kesto
