// Reading 8-bit BMP files: failures and their texts, padded rows, row order, files of another writer.
#include "gfx/Bmp8.h"

#include "gfx/A2Img.h"
#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace kesto {
namespace {

    using test::BmpBytes;
    using test::TBmpLayout;

    /// A width x height 8-bit picture whose index at (x, y) is y * width + x, rows in the given order.
    TBmpLayout Indexed(int32_t width, int32_t height, bool bottomUp)
    {
        // A positive height means the rows are stored bottom-up, a negative one top-down.
        TBmpLayout layout { .Width = width, .Height = bottomUp ? height : -height };
        for (uint32_t i = 0; i < 256; ++i)
            layout.Colors.push_back(i << 16 | (255 - i) << 8 | 8);
        // BMP rows are padded to a multiple of 4 bytes: 30 pixels take 33 / 4 * 4 = 32 bytes, 7
        // pixels take 8.
        int32_t rowLength = (width + 3) / 4 * 4;
        for (int32_t row = 0; row < height; ++row) {
            // Bottom-up, the first stored row is the lowest: with 3 rows of 30, row 0 holds y = 2,
            // indices 60 to 89.
            int32_t y = bottomUp ? height - 1 - row : row;
            // Padding is 0xEE (238), above the indices of the pictures used here, so padding read
            // as a pixel gets a wrong colour. An index must fit a byte, which limits a picture to
            // 256 pixels.
            for (int32_t x = 0; x < rowLength; ++x)
                layout.Data.push_back(static_cast<char>(x < width ? y * width + x : 0xEE));
        }
        return layout;
    }

    class Bmp8Test : public testing::Test {
    protected:
        // The image starts as 4 x 4 with its own offset and key colour, so a test can tell what
        // loading replaces and what it keeps. The name is asked for in other case and with
        // backslashes, so each load also passes through the resolver's matching.
        TA2Image LoadImage(const TBmpLayout& layout)
        {
            Dir.Write("ect/pic.brv", BmpBytes(layout));
            TA2Image image(4, 4, 11, 12);
            image.SetTransparentColor(3);
            image.LoadFromBmp8(Files, ".\\ECT\\Pic.brv");
            return image;
        }

        // Must stay declared before Files, whose initializer calls Dir.Path(); members are built
        // in declaration order.
        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
    };

    TEST_F(Bmp8Test, PaddedRowsGiveAnImageOfTheExactWidth)
    {
        TA2Image image = LoadImage(Indexed(30, 3, true));
        EXPECT_EQ(image.Width(), 30);
        EXPECT_EQ(image.Height(), 3);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 30; ++x) {
                // The index follows the picture's width, not the stored 32-byte row: (29, 2) is
                // 89, colour (89, 166, 8).
                uint32_t i = static_cast<uint32_t>(y * 30 + x);
                ASSERT_EQ(image.Pixel(x, y),
                    A2ConvertIndexed(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 8))
                    << x << "," << y;
            }
        EXPECT_EQ(image.Px(), 11) << "offset and key colour stay";
        EXPECT_EQ(image.TransparentColor(), 3u);
    }

    TEST_F(Bmp8Test, BottomUpAndTopDownGiveTheSameImage)
    {
        TA2Image up = LoadImage(Indexed(7, 5, true));
        TA2Image down = LoadImage(Indexed(7, 5, false));
        // The four-iterator form also fails when the two images differ in pixel count.
        EXPECT_TRUE(std::equal(up.Bits().begin(), up.Bits().end(), down.Bits().begin(), down.Bits().end()));
        TBmp8 raw = LoadBmp8(Files, "ect\\pic.brv");
        EXPECT_EQ(raw.Height, -5) << "handed out top-down";
        EXPECT_EQ(raw.RowLength, 8);
    }

    TEST_F(Bmp8Test, ColourTableHoldsOnlyTheUsedColours)
    {
        // With one colour used, the table has a single entry and the pixels start at byte 14 + 40
        // + 4 = 58. The row holds indices 0 and 1 plus two padding bytes, so index 1 lies past the
        // table.
        TBmpLayout layout {
            .Width = 2, .Height = 1, .ClrUsed = 1, .Colors = { 0xFFFFFF }, .Data = { 0, 1, 0, 0 }
        };
        TA2Image image = LoadImage(layout);
        EXPECT_EQ(image.Pixel(0, 0), 0x7FFF);
        EXPECT_EQ(image.Pixel(1, 0), 0) << "entries past the used count are 0";
    }

    // A 0 x 0 file is no error: loading returns without raising and the 4 x 4 size set in
    // LoadImage remains.
    TEST_F(Bmp8Test, AnEmptyPictureLeavesTheImageAsItWas)
    {
        TA2Image image = LoadImage({ .Width = 0, .Height = 0, .Colors = std::vector<uint32_t>(256) });
        EXPECT_EQ(image.Width(), 4);
        EXPECT_EQ(image.Height(), 4);
    }

    struct TBadBmpRow {
        std::string Name;
        std::string Bytes; ///< empty: no file at all
        std::string Expected;
    };

    class Bmp8Failure : public testing::TestWithParam<TBadBmpRow> { };

    // FAIL returns from the test body, so a load that raises nothing is reported. Only EKesto is
    // caught here; googletest reports an exception of another type as a failure itself.
    TEST_P(Bmp8Failure, RaisesItsText)
    {
        test::TTempDir dir;
        TPathResolver files(dir.Path());
        if (!GetParam().Bytes.empty())
            dir.Write("bad.brv", GetParam().Bytes);
        try {
            TA2Image image;
            image.LoadFromBmp8(files, "bad.brv");
            FAIL() << "no exception";
        } catch (const EKesto& e) {
            EXPECT_EQ(e.what(), GetParam().Expected);
        }
    }

    // Drops the last `cut` bytes while the header still promises them. `cut` must not exceed the
    // file size, as the subtraction is unsigned.
    std::string Truncated(TBmpLayout layout, size_t cut)
    {
        std::string bytes = BmpBytes(layout);
        return bytes.substr(0, bytes.size() - cut);
    }

    std::string WithHeight(int32_t height)
    {
        TBmpLayout layout = Indexed(4, 1, true);
        // Changed only after the rows are built, so the file keeps its single 4-byte row whatever
        // height the header claims.
        layout.Height = height;
        return BmpBytes(layout);
    }

    // The Compressed row has neither colour table nor pixels, so its text can appear only if the
    // header is checked before more is read. Cutting 600 of 1082 bytes ends the file inside the
    // colour table; cutting 1 of 1174 removes just a padding byte, which still counts as a read
    // error. INT32_MIN has no positive int32_t counterpart, so it cannot be turned into a row
    // count.
    INSTANTIATE_TEST_SUITE_P(Cases, Bmp8Failure,
        testing::Values(TBadBmpRow { .Name = "Missing", .Bytes = "", .Expected = "bad.brv File not Found" },
            TBadBmpRow { .Name = "NotABitmap",
                .Bytes = BmpBytes({ .Type = "MB" }),
                .Expected = "Not a valid bitmap file" },
            TBadBmpRow { .Name = "TwentyFourBits",
                .Bytes = BmpBytes({ .Width = 1, .Height = 1, .BitCount = 24, .Data = "abcd" }),
                .Expected = "The image must be an 8bpp (256 color) image" },
            TBadBmpRow { .Name = "Compressed",
                .Bytes = BmpBytes({ .Width = 1, .Height = 1, .Compression = 1 }),
                .Expected = "The image must be uncompressed (RGB encoded)" },
            TBadBmpRow { .Name = "ShorterThanItsHeader", .Bytes = "BM\x10", .Expected = "Stream read error" },
            TBadBmpRow { .Name = "ShorterThanItsColourTable",
                .Bytes = Truncated(Indexed(4, 1, true), 600),
                .Expected = "Stream read error" },
            TBadBmpRow { .Name = "ShorterThanItsRows",
                .Bytes = Truncated(Indexed(30, 3, true), 1),
                .Expected = "Stream read error" },
            TBadBmpRow {
                .Name = "HugeHeight", .Bytes = WithHeight(0x7FFFFFFF), .Expected = "Stream read error" },
            TBadBmpRow { .Name = "MostNegativeHeight",
                .Bytes = WithHeight(INT32_MIN),
                .Expected = "Not a valid bitmap file" },
            TBadBmpRow { .Name = "NegativeWidth",
                .Bytes = BmpBytes({ .Width = -4, .Height = 1 }),
                .Expected = "Not a valid bitmap file" }),
        test::RowName {});

    // Expected colours are computed from the position, not from palette indices, so the order in
    // which the writer stored its colour table does not matter.
    TEST(Bmp8Fixture, ReadsAPictureWrittenByImageMagick)
    {
        TPathResolver files(std::filesystem::path(KESTO_FIXTURES_DIR) / "gfx");
        TA2Image image;
        image.LoadFromBmp8(files, "pal8-30x5.bmp");
        ASSERT_EQ(image.Width(), 30);
        ASSERT_EQ(image.Height(), 5);
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 30; ++x)
                ASSERT_EQ(image.Pixel(x, y),
                    A2ConvertIndexed(static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 48),
                        static_cast<uint8_t>(248 - x * 8)))
                    << x << "," << y;
    }

} // namespace
} // namespace kesto
