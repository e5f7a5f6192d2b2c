// Geometry, fills and conversions of the 16-bit surface.
#include "gfx/A2Img.h"

#include "platform/Errors.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <functional>

namespace kesto {
namespace {

    using test::Art;
    using test::Painted;
    using Rows = std::vector<std::string>;

    // The constructor and SetSize both round the width up to a multiple of four, 5 to 8 and 1 to
    // 4, while the height stays as given. Code that indexes Bits must use Width(), not the width
    // it asked for.
    TEST(A2Image, CreateRoundsTheWidthUpToFour)
    {
        TA2Image image(5, 3, 7, -2);
        EXPECT_EQ(image.Width(), 8);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(image.Bits().size(), 24u);
        EXPECT_EQ(std::count(image.Bits().begin(), image.Bits().end(), 0), 24);
        EXPECT_EQ(image.Px(), 7);
        EXPECT_EQ(image.Py(), -2);
        // The clip rectangle's right and bottom are the last column and row inside the image, 8 -
        // 1 and 3 - 1, unlike the exclusive edges FillRect takes.
        EXPECT_EQ(image.ClipRect().Right, 7);
        EXPECT_EQ(image.ClipRect().Bottom, 2);
        image.SetSize(1, 1);
        EXPECT_EQ(image.Width(), 4);
    }

    TEST(A2Image, ImpossibleSizesRaiseTheAllocationFailure)
    {
        // Each negative side is tried alone. The last pair asks for 2^40 pixels, a product whose
        // low 32 bits are all 0, so a 32-bit size calculation would take it for an empty image.
        for (auto [w, h] : { std::pair { -1, 4 }, { 4, -1 }, { 1 << 20, 1 << 20 } }) {
            try {
                TA2Image image(w, h, 0, 0);
                // Reached only if the constructor did not throw. The failure is recorded and the
                // loop goes on to the next size.
                ADD_FAILURE() << w << " x " << h << " was accepted";
            } catch (const EKesto& e) {
                // The text is compared whole, so its exact wording and capitals must be kept.
                EXPECT_STREQ(e.what(), "TA2Image: GemMem Failed for Bits");
            }
        }
    }

    struct TFillRow {
        std::string Name;
        // Runs on a blank 8x4 image and paints with 9, which Art shows as '#'.
        std::function<void(TA2Image&)> Fill;
        Rows Expected;
    };

    class A2ImageFill : public testing::TestWithParam<TFillRow> { };

    // FillRect clips, and its right and bottom are exclusive. HLine and FillBox refuse the whole
    // call instead of clipping. HLine needs x + length below the width: 0 + 7 draws seven pixels,
    // 0 + 8 draws none. At start 1 the length 0x7FFFFFFF would overflow a 32-bit sum. FillBox
    // paints one column more than its width, so (1, 1, 2, 2) covers columns 1 to 3 and rows 1 and
    // 2; it is refused when 4 + 4 reaches the width or 1 + 3 the height.
    TEST_P(A2ImageFill, PaintsExactlyTheExpectedPixels)
    {
        TA2Image image(8, 4, 0, 0);
        GetParam().Fill(image);
        EXPECT_EQ(Art(image), GetParam().Expected);
    }

    // clang-format off
    const Rows kBlank { "........",
                        "........",
                        "........",
                        "........" };
    // clang-format on

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Fills, A2ImageFill,
        testing::Values(
            TFillRow { .Name = "FillRectRightAndBottomExclusive",      .Fill = [](TA2Image& i) { i.FillRect({ 2, 2, 5, 4 }, 9); },
                       .Expected = { "........",
                                     "........",
                                     "..###...",
                                     "..###..." } },
            TFillRow { .Name = "FillRectClipped",                      .Fill = [](TA2Image& i) { i.FillRect({ -3, -3, 2, 1 }, 9); },
                       .Expected = { "##......",
                                     "........",
                                     "........",
                                     "........" } },
            TFillRow { .Name = "FillRectBeyondEveryEdge",              .Fill = [](TA2Image& i) { i.FillRect({ -100, -100, 100, 100 }, 9); },
                       .Expected = { "########",
                                     "########",
                                     "########",
                                     "########" } },
            TFillRow { .Name = "HLineToTheLastColumnIsRefused",        .Fill = [](TA2Image& i) { i.HLine(0, 0, 8, 9); },
                       .Expected = kBlank },
            TFillRow { .Name = "HLineShortOfTheLastColumnDraws",       .Fill = [](TA2Image& i) { i.HLine(0, 1, 7, 9); },
                       .Expected = { "........",
                                     "#######.",
                                     "........",
                                     "........" } },
            TFillRow { .Name = "HLineLeftOfTheImageIsRefused",         .Fill = [](TA2Image& i) { i.HLine(-1, 0, 3, 9); },
                       .Expected = kBlank },
            TFillRow { .Name = "HLineBelowTheImageIsRefused",          .Fill = [](TA2Image& i) { i.HLine(0, 4, 3, 9); },
                       .Expected = kBlank },
            TFillRow { .Name = "HLineHugeLengthIsRefused",             .Fill = [](TA2Image& i) { i.HLine(1, 0, 0x7FFFFFFF, 9); },
                       .Expected = kBlank },
            TFillRow { .Name = "FillBoxIsOneColumnWider",              .Fill = [](TA2Image& i) { i.FillBox(1, 1, 2, 2, 9); },
                       .Expected = { "........",
                                     ".###....",
                                     ".###....",
                                     "........" } },
            TFillRow { .Name = "FillBoxTouchingTheRightEdgeIsRefused", .Fill = [](TA2Image& i) { i.FillBox(4, 0, 4, 1, 9); },
                       .Expected = kBlank },
            TFillRow { .Name = "FillBoxTouchingTheBottomIsRefused",    .Fill = [](TA2Image& i) { i.FillBox(0, 1, 1, 3, 9); },
                       .Expected = kBlank },
            TFillRow { .Name = "FillBoxWithNegativeTopIsRefused",      .Fill = [](TA2Image& i) { i.FillBox(0, -1, 1, 1, 9); },
                       .Expected = kBlank }),
        test::RowName {});
    // clang-format on

    TEST(A2Image, CropKeepsTheBoxOfNonKeyPixelsAndMovesTheOffset)
    {
        TA2Image image(16, 8, 100, 200);
        image.SetTransparentColor(5);
        image.Clear(5);
        image.Bits()[2 * 16 + 13] = 7; // (13, 2)
        image.Bits()[4 * 16 + 14] = 8; // (14, 4)
        image.Crop();
        EXPECT_EQ(image.Width(), 4) << "two columns round up to four";
        EXPECT_EQ(image.Height(), 3);
        // The offset grows by the columns and rows cut off at the left and top, 100 + 13 and 200 +
        // 2, so the picture stays in place when drawn at its offset.
        EXPECT_EQ(image.Px(), 113);
        EXPECT_EQ(image.Py(), 202);
        EXPECT_EQ(image.Pixel(0, 0), 7);
        EXPECT_EQ(image.Pixel(1, 2), 8);
        // Old pixel (14, 2), inside the box but never painted, keeps the key colour.
        EXPECT_EQ(image.Pixel(1, 0), 5);
        EXPECT_EQ(image.Pixel(3, 0), 0) << "columns past the old right edge are 0";
    }

    // A box of one pixel is a special case: the pixel itself is not kept and the offset does not
    // move, where the usual rule would give (6, 8).
    TEST(A2Image, CropOfASinglePixelGivesABlankFourByFour)
    {
        TA2Image image(8, 8, 3, 4);
        image.Bits()[4 * 8 + 3] = 1;
        image.Crop();
        EXPECT_EQ(image.Width(), 4);
        EXPECT_EQ(image.Height(), 4);
        EXPECT_EQ(std::count(image.Bits().begin(), image.Bits().end(), 0), 16);
        EXPECT_EQ(image.Px(), 3);
        EXPECT_EQ(image.Py(), 4);
    }

    // Inked columns 3 to 5 and a blank on each side make columns 2 to 6, five in all. TrimWidth
    // does not round to four, and the offset moves by the two columns cut off, 1 + 2 = 3.
    TEST(A2Image, TrimWidthKeepsInkedColumnsAndOneBlankEachSide)
    {
        TA2Image glyph(12, 2, 1, 0);
        // Adding the width of 12 puts the ink in row 1 only; a column counts as inked if one of
        // its rows is.
        for (int x = 3; x <= 5; ++x)
            glyph.Bits()[static_cast<size_t>(12 + x)] = 0x7FFF;
        glyph.TrimWidth();
        EXPECT_EQ(glyph.Width(), 5);
        EXPECT_EQ(glyph.Px(), 3);
        // clang-format off
        EXPECT_EQ(Art(glyph), (Rows { ".....",
                                      ".###." }));
        // clang-format on
        EXPECT_EQ(glyph.ClipRect().Right, 4);

        // A glyph with no ink becomes a 4x4 image, so the height changes too, from 2 to 4.
        TA2Image space(12, 2, 1, 0);
        space.TrimWidth();
        EXPECT_EQ(space.Width(), 4);
        EXPECT_EQ(space.Height(), 4);
    }

    // Destination pixel (x, y) takes old pixel (x * old width div new width, y * old height div
    // new height). The offset is scaled by the same ratio, so doubling turns -3 into -6 and 5 into
    // 10.
    TEST(A2Image, ResizeRepeatsPixelsByNearestNeighbourAndScalesTheOffset)
    {
        TA2Image image = Painted(4, 4, [](int x, int y) { return static_cast<uint16_t>(y * 4 + x + 1); });
        image.SetPx(-3);
        image.SetPy(5);
        image.Resize(8, 8);
        EXPECT_EQ(image.Width(), 8);
        EXPECT_EQ(image.Px(), -6);
        EXPECT_EQ(image.Py(), 10);
        // Doubling turns each old pixel into a 2x2 block, so halving the coordinates finds its
        // source.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(image.Pixel(x, y), (y / 2) * 4 + x / 2 + 1) << x << "," << y;
        // This works on the doubled image, not the first one: old pixel (5, 4) holds (4 / 2) * 4 +
        // 5 / 2 + 1 = 11.
        image.Resize(3, 2);
        EXPECT_EQ(image.Width(), 3) << "no rounding";
        EXPECT_EQ(image.Pixel(2, 1), 11) << "old pixel (8 * 2 div 3, 8 * 1 div 2)";

        TA2Image empty;
        empty.Resize(4, 4);
        EXPECT_EQ(empty.Width(), 4) << "an empty image grows without dividing by its zero size";
    }

    TEST(A2Image, CopyToCopiesEverything)
    {
        TA2Image from = Painted(4, 2, [](int x, int) { return static_cast<uint16_t>(x + 1); });
        from.SetPx(3);
        from.SetPy(4);
        from.SetTransparentColor(2);
        from.SetName("frame");
        // The target starts larger than the source, so the copy has to replace its size, pixels
        // and clip rectangle and not just paint into it.
        TA2Image to(16, 16, 0, 0);
        from.CopyTo(to);
        EXPECT_EQ(to.Width(), 4);
        EXPECT_EQ(to.Height(), 2);
        EXPECT_TRUE(std::equal(to.Bits().begin(), to.Bits().end(), from.Bits().begin(), from.Bits().end()));
        EXPECT_EQ(to.Px(), 3);
        EXPECT_EQ(to.Py(), 4);
        EXPECT_EQ(to.TransparentColor(), 2u);
        EXPECT_EQ(to.Name(), "frame");
        EXPECT_EQ(to.ClipRect().Right, 3);
    }

    TEST(A2Image, LoadFromGraphicTakesSizeKeyAndPixelsOfBothFormats)
    {
        TBitmap wide(3, 2, TPixelFormat::Pf32bit);
        wide.Pixels32()[0] = 0xFF0000; // red
        // Index 5 in a picture three wide is (2, 1). Each 8-bit channel keeps its top five bits,
        // so 0x08 becomes 1 and 0xF8 becomes 31.
        wide.Pixels32()[5] = 0x0008F8; // green 1, blue 31
        // The key is taken over as a 32-bit value without conversion to the 16-bit format. This
        // one is wider than 16 bits, so no pixel can equal it.
        wide.SetTransparentColor(0x123456);
        TA2Image image;
        image.LoadFromGraphic(wide);
        EXPECT_EQ(image.Width(), 3) << "exact width";
        EXPECT_EQ(image.Height(), 2);
        EXPECT_EQ(image.Pixel(0, 0), 0x7C00);
        EXPECT_EQ(image.Pixel(2, 1), A2RGB(0, 1, 31));
        EXPECT_EQ(image.TransparentColor(), 0x123456u);

        TBitmap narrow(2, 1, TPixelFormat::Pf16bit);
        narrow.Pixels16()[1] = 0xFFFF;
        // Loading into the same image again replaces its former size.
        image.LoadFromGraphic(narrow);
        EXPECT_EQ(image.Width(), 2);
        EXPECT_EQ(image.Pixel(1, 0), 0x7FFF) << "the unused top bit is dropped";
    }

    TEST(A2Image, DrawToCanvasConvertsAndClipsForBothFormats)
    {
        TA2Image image = Painted(
            4, 2, [](int x, int y) { return A2RGB(31, static_cast<uint32_t>(x), static_cast<uint32_t>(y)); });
        TBitmap frame16(3, 3, TPixelFormat::Pf16bit);
        TCanvas canvas16(frame16);
        // At (-1, 2) only image row 0 lands in the 3x3 frame, on its last row, and image columns 1
        // to 3 fill frame columns 0 to 2. Index 6 is therefore image column 1 and index 8 image
        // column 3.
        A2DrawToCanvas(canvas16, -1, 2, image);
        EXPECT_EQ(frame16.Pixels16()[6], A2RGB(31, 1, 0));
        EXPECT_EQ(frame16.Pixels16()[8], A2RGB(31, 3, 0));
        EXPECT_EQ(frame16.Pixels16()[5], 0);
        // Green 1 widens to 8 and red 31 to 255. The canvas puts red in the lowest byte, while the
        // 32-bit pixels below have it in the third.
        EXPECT_EQ(canvas16.Pixel(0, 2), 0x0008FFu) << "5-bit channels widen so that 31 becomes 255";

        TBitmap frame32(4, 2, TPixelFormat::Pf32bit);
        TCanvas canvas32(frame32);
        A2DrawToCanvas(canvas32, 0, 0, image);
        EXPECT_EQ(frame32.Pixels32()[0], 0xFF0000u);
        EXPECT_EQ(canvas32.Pixel(0, 0), 0x0000FFu) << "canvas colours are 0x00BBGGRR";
        // Column 4 is just past the right edge; reading there gives kClInvalid instead of touching
        // the buffer.
        EXPECT_EQ(canvas32.Pixel(4, 0), kClInvalid);
        // Widening to 8 bits and cutting back to 5 must return the same channel values, or frames
        // passed on in 32-bit form would change colour.
        TA2Image back;
        back.LoadFromGraphic(frame32);
        EXPECT_TRUE(
            std::equal(back.Bits().begin(), back.Bits().end(), image.Bits().begin(), image.Bits().end()))
            << "the presenter's format loses nothing";
    }

    TEST(A2Image, MakeBitmapInfoRefusesOtherDepthsWithItsFailureText)
    {
        TBitmap frame = MakeBitmapInfo(640, 480, 16);
        EXPECT_EQ(frame.PixelFormat(), TPixelFormat::Pf16bit);
        EXPECT_EQ(frame.Pixels16().size(), 640u * 480u);
        // One case per cause: a depth of 8 bits, a negative width, and a size of 2^40 pixels that
        // a 32-bit product would wrap to 0.
        for (auto [w, h, bits] : { std::tuple { 4, 4, 8 }, { -1, 4, 16 }, { 1 << 20, 1 << 20, 32 } }) {
            try {
                (void)MakeBitmapInfo(w, h, bits);
                ADD_FAILURE() << w << " x " << h << " x " << bits << " was accepted";
            } catch (const EKesto& e) {
                // This text differs from the one TA2Image gives for its own failed allocation,
                // though both arrive as EKesto.
                EXPECT_STREQ(e.what(), "TNoryImage: Failed to allocate a DIB");
            }
        }
    }

    TEST(A2Image, CellImageIsAGreyCellCentredOnItsAnchor)
    {
        TA2Image cell = CreateA2CellImage();
        EXPECT_EQ(cell.Width(), 32);
        EXPECT_EQ(cell.Height(), 24);
        // The offset is minus half of each side, so drawing the cell at a point plus its offset
        // centres it there.
        EXPECT_EQ(cell.Px(), -16);
        EXPECT_EQ(cell.Py(), -12);
        // 0x4210 has 16 in each 5-bit channel, a middle grey, and it fills all 768 pixels without
        // a border.
        EXPECT_EQ(std::count(cell.Bits().begin(), cell.Bits().end(), 0x4210), 32 * 24);
    }

} // namespace
} // namespace kesto
