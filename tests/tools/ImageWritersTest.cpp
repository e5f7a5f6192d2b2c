// Image libraries, 8-bit BMP pictures and embedded BMP pictures read back by the client's readers.
#include "tools/BmpWriter.h"
#include "tools/ImageLibraryWriter.h"

#include "gfx/A2ImageLib.h"
#include "gfx/A2Img.h"
#include "gfx/XDib.h"
#include "platform/PathResolver.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kesto {
namespace {

    /// A picture whose colours name their position, with transparent holes, so that a swapped row,
    /// column or channel shows.
    TLibraryImage Numbered(int32_t width, int32_t height, int32_t px, int32_t py)
    {
        TLibraryImage image { .Width = width, .Height = height, .Px = px, .Py = py, .Pixels = {} };
        // Pixels are appended row by row, so (x, y) sits at y * width + x. Pixel (1, 1) becomes
        // A2RGB(1, 1, 8), while (2, 3) is a hole because its sum is 5. The remainders by 32 keep
        // each channel within five bits.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.Pixels.push_back((x + y) % 5 == 0 ? 0 : A2RGB(x % 32, y % 32, (x * 7 + y) % 32));
        return image;
    }

    std::istringstream Stream(const std::vector<uint8_t>& bytes)
    {
        return std::istringstream(std::string(bytes.begin(), bytes.end()));
    }

    // width and height are the ones the reader reports, and width may exceed want.Width when rows
    // are padded. A failed ASSERT here leaves only this helper; the calling test goes on.
    void ExpectSamePixels(const TLibraryImage& want, int32_t width, int32_t height, auto pixelAt)
    {
        ASSERT_EQ(height, want.Height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Columns past the source width are padding and must read as 0. With a source 30
                // wide, (29, 1) is compared with Pixels[59] and (30, 1) with 0.
                uint16_t expected = x < want.Width ? want.Pixels[static_cast<size_t>(y * want.Width + x)] : 0;
                ASSERT_EQ(pixelAt(x, y), expected) << "at " << x << "," << y;
            }
    }

    struct TLibraryCase {
        const char* Name;
        TImageLibraryKind Kind;
    };

    class TImageLibraryWriterTest : public testing::TestWithParam<TLibraryCase> { };

    TEST_P(TImageLibraryWriterTest, ReaderGetsEveryImageWithOffsetsAndPaddedRows)
    {
        // The negative offsets show that the sign survives. The 1 by 1 picture consists of the
        // pixel at 0,0 alone, which is a hole, so the last image is wholly transparent.
        std::vector<TLibraryImage> images { Numbered(30, 2, -3, 4), Numbered(8, 5, 0, 0),
            Numbered(1, 1, 7, -9) };
        auto bytes = EncodeImageLibrary(images, GetParam().Kind);
        ASSERT_TRUE(bytes);
        auto stream = Stream(*bytes);
        TA2ImageLib library;
        library.LoadFromStream(stream);
        ASSERT_EQ(library.Count(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            const TA2Image& read = *library.Items(i);
            // The reader reports the padded width, not the source width, and ExpectSamePixels then
            // checks the padding columns too.
            EXPECT_EQ(read.Width(), PaddedWidth(images[static_cast<size_t>(i)].Width));
            EXPECT_EQ(read.Px(), images[static_cast<size_t>(i)].Px);
            EXPECT_EQ(read.Py(), images[static_cast<size_t>(i)].Py);
            ExpectSamePixels(images[static_cast<size_t>(i)], read.Width(), read.Height(),
                [&](int32_t x, int32_t y) { return read.Pixel(x, y); });
        }
    }

    INSTANTIATE_TEST_SUITE_P(Kinds, TImageLibraryWriterTest,
        testing::Values(TLibraryCase { "Palette8", TImageLibraryKind::Palette8 },
            TLibraryCase { "Color16", TImageLibraryKind::Color16 }),
        test::RowName());

    TEST(ImageLibraryWriter, RefusesWhatTheFormatCannotHold)
    {
        // 257 different colours, one more than an eight-bit index can tell apart. Counting starts
        // at 1, so the transparent value 0 takes no part.
        TLibraryImage manyColours { .Width = 257, .Height = 1, .Px = 0, .Py = 0, .Pixels = {} };
        for (uint16_t c = 1; c <= 257; ++c)
            manyColours.Pixels.push_back(c);
        std::vector<TLibraryImage> tooMany { manyColours };
        EXPECT_FALSE(EncodeImageLibrary(tooMany, TImageLibraryKind::Palette8));
        EXPECT_TRUE(EncodeImageLibrary(tooMany, TImageLibraryKind::Color16));
        // A 2 by 2 picture needs four pixels and has three; the encoder has to compare the count
        // with the size.
        std::vector<TLibraryImage> wrongSize { TLibraryImage {
            .Width = 2, .Height = 2, .Px = 0, .Py = 0, .Pixels = { 1, 2, 3 } } };
        EXPECT_FALSE(EncodeImageLibrary(wrongSize, TImageLibraryKind::Color16));
    }

    TEST(BmpWriter, EightBitPictureLoadsWithItsExactWidth)
    {
        test::TTempDir dir;
        TLibraryImage picture = Numbered(30, 3, 0, 0);
        auto bytes = EncodeBmp8({ picture.Pixels, picture.Width, picture.Height });
        ASSERT_TRUE(bytes);
        // Written with forward slashes and loaded below through a path with backslashes and a
        // leading dot, so the resolver has to map one form onto the other.
        dir.Write("ect/back.brv", std::string(bytes->begin(), bytes->end()));
        TPathResolver files(dir.Path());
        TA2Image image;
        image.LoadFromBmp8(files, ".\\ect\\back.brv");
        // BMP rows are filled up to a multiple of four bytes, so 30 pixels take 32 bytes in the
        // file. The loaded picture must still be 30 wide, unlike an image from a library.
        ASSERT_EQ(image.Width(), 30);
        ExpectSamePixels(
            picture, 30, image.Height(), [&](int32_t x, int32_t y) { return image.Pixel(x, y); });
    }

    struct TStreamCase {
        const char* Name;
        int BitCount;
        TBmpRowOrder Order;
    };

    class TBmpStreamWriterTest : public testing::TestWithParam<TStreamCase> { };

    TEST_P(TBmpStreamWriterTest, PicturesFollowOneAnotherInOneStream)
    {
        // Width 7 needs row padding at every depth tested: 7, 14 and 21 bytes grow to 8, 16 and
        // 24. Width 4 gives 4, 8 and 12 bytes and needs none.
        TLibraryImage first = Numbered(7, 3, 0, 0);
        TLibraryImage second = Numbered(4, 5, 0, 0);
        auto a = EncodeBmpStream(
            { first.Pixels, first.Width, first.Height }, GetParam().BitCount, GetParam().Order);
        auto b = EncodeBmpStream(
            { second.Pixels, second.Width, second.Height }, GetParam().BitCount, GetParam().Order);
        ASSERT_TRUE(a && b);
        // Nothing separates the two pictures, so the second loads only if the first load stops
        // exactly behind its own last byte, row padding included.
        a->insert(a->end(), b->begin(), b->end());
        auto stream = Stream(*a);
        for (const TLibraryImage* want : { &first, &second }) {
            TXDib dib;
            ASSERT_TRUE(dib.LoadFromStream(stream));
            ASSERT_EQ(dib.Width(), want->Width);
            // The same top-first indexing serves both row orders, so the reader has to turn
            // bottom-up files round.
            ExpectSamePixels(*want, dib.Width(), dib.Height(),
                [&](int32_t x, int32_t y) { return dib.Bits()[static_cast<size_t>(y * dib.Width() + x)]; });
        }
        // No byte may be left over, not even padding after the last row.
        EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());
    }

    INSTANTIATE_TEST_SUITE_P(Depths, TBmpStreamWriterTest,
        testing::Values(TStreamCase { "Bits8BottomUp", 8, TBmpRowOrder::BottomUp },
            TStreamCase { "Bits8TopDown", 8, TBmpRowOrder::TopDown },
            TStreamCase { "Bits16BottomUp", 16, TBmpRowOrder::BottomUp },
            TStreamCase { "Bits16TopDown", 16, TBmpRowOrder::TopDown },
            TStreamCase { "Bits24BottomUp", 24, TBmpRowOrder::BottomUp },
            TStreamCase { "Bits24TopDown", 24, TBmpRowOrder::TopDown }),
        test::RowName());

} // namespace
} // namespace kesto
