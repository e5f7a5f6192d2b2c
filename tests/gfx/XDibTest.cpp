// Reading BMP pictures embedded one after another in a stream.
#include "gfx/XDib.h"

#include "gfx/A2Color.h"
#include "tests/gfx/GfxFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kesto {
namespace {

    using test::BmpBytes;
    using test::TBmpLayout;

    /// width x height 24-bit pixels (blue, green, red) with red = x * 8 and green = y * 8, packed rows.
    std::string Rgb24(int32_t width, int32_t height, bool bottomUp)
    {
        std::string data;
        for (int32_t row = 0; row < height; ++row) {
            // With height 2 and bottomUp set, row 0 takes y = 1 and row 1 takes y = 0, so the
            // picture's last row comes first in the data.
            int32_t y = bottomUp ? height - 1 - row : row;
            for (int32_t x = 0; x < width; ++x)
                data += { '\x10', static_cast<char>(y * 8), static_cast<char>(x * 8) };
        }
        return data;
    }

    TEST(XDib, TwentyFourBitsWithoutImageSizeConsumeExactlyTheirPixels)
    {
        // Rows are packed without padding: 3 pixels of 3 bytes make 9 bytes a row, 18 for the
        // picture.
        std::string stream = BmpBytes({ .Width = 3, .Height = 2, .BitCount = 24, .Data = Rgb24(3, 2, true) });
        stream += BmpBytes({ .Width = 1, .Height = 1, .BitCount = 24, .Data = "\x08\x10\x18" });
        std::istringstream in(stream);
        TXDib dib;
        ASSERT_TRUE(dib.LoadFromStream(in));
        EXPECT_EQ(dib.Width(), 3);
        EXPECT_EQ(dib.Height(), 2);
        // Eight-bit channels shrink to five bits: blue 0x10 is 16, and 16 / 8 = 2. Index 5 below
        // is x = 2, y = 1, so red 16 gives 2 and green 8 gives 1.
        EXPECT_EQ(dib.Bits()[0], A2RGB(0, 0, 2)) << "bottom-up rows are turned around";
        EXPECT_EQ(dib.Bits()[5], A2RGB(2, 1, 2));
        // File header 14, info header 40, pixels 18: the stream must stand at 72. Rows padded to
        // four bytes would have taken 24 for the pixels and eaten into the second picture.
        EXPECT_EQ(static_cast<size_t>(in.tellg()), 14 + 40 + 18u);
        ASSERT_TRUE(dib.LoadFromStream(in));
        EXPECT_EQ(dib.Bits()[0], A2RGB(3, 2, 1));
    }

    TEST(XDib, EightAndSixteenBitPictures)
    {
        // A negative height marks rows stored top first. Pixel 2 holds index 5 although the table
        // has two colours, and is expected to come out as 0.
        TBmpLayout indexed {
            .Width = 4, .Height = -1, .ClrUsed = 2, .Colors = { 0x0400C8, 0xFFFFFF }, .Data = { 1, 0, 5, 1 }
        };
        // Each pixel is two bytes, low byte first: 34 12 is read as 0x1234 and kept without
        // conversion.
        TBmpLayout direct {
            .Width = 2, .Height = 1, .BitCount = 16, .Data = { '\x34', '\x12', '\xFF', '\x7F' }
        };
        std::istringstream in(BmpBytes(indexed) + BmpBytes(direct));
        TXDib dib;
        ASSERT_TRUE(dib.LoadFromStream(in));
        EXPECT_EQ(dib.Bits()[0], 0x7FFF);
        // Index 0 is colour 0x0400C8. Blue 0xC8 is 200 and gives 25; red 4 is expected as 1, where
        // plain division by eight would give 0.
        EXPECT_EQ(dib.Bits()[1], A2RGB(1, 0, 25));
        EXPECT_EQ(dib.Bits()[2], 0) << "index past the used colours";
        ASSERT_TRUE(dib.LoadFromStream(in));
        EXPECT_EQ(dib.Bits()[0], 0x1234);
        EXPECT_EQ(dib.Bits()[1], 0x7FFF);
    }

    TEST(XDib, UnreadablePicturesStayEmptyButKeepTheStreamInStep)
    {
        std::string stream = BmpBytes({ .Width = 2, .Height = 1, .BitCount = 32, .Data = "12345678" });
        // The header states 3 bytes of data while 100 x 100 pixels need 30000. The reader has to
        // step over the stated 3 bytes to meet the next picture.
        stream += BmpBytes({ .Width = 100, .Height = 100, .BitCount = 24, .ImageSize = 3, .Data = "abc" });
        // Two letters and twelve zeros fill the 14 bytes of a file header; nothing more may be
        // consumed for this entry.
        stream += "XX" + std::string(12, '\0');
        // The length is given because the second byte is zero and would otherwise end the literal.
        stream += BmpBytes({ .Width = 1, .Height = 1, .BitCount = 16, .Data = std::string("\x01\x00", 2) });
        std::istringstream in(stream);
        TXDib dib;
        // An unreadable picture still returns true; false is left for a stream that ends too
        // early, as the truncation test checks.
        for (const char* what : { "32 bits", "data shorter than the size", "no BM type" }) {
            ASSERT_TRUE(dib.LoadFromStream(in)) << what;
            EXPECT_EQ(dib.Width(), 0) << what;
            EXPECT_TRUE(dib.Bits().empty()) << what;
        }
        // This picture decodes only if the three before it were consumed to the exact byte.
        ASSERT_TRUE(dib.LoadFromStream(in));
        EXPECT_EQ(dib.Bits()[0], 1);
    }

    TEST(XDib, ATruncatedStreamReportsFailureAndLeavesItEmpty)
    {
        std::string whole = BmpBytes({ .Width = 4, .Height = 4, .BitCount = 24, .Data = Rgb24(4, 4, false) });
        // The whole is 14 + 40 + 48 = 102 bytes. The cuts leave 101 (last pixel byte gone), 54
        // (headers without pixels), 20 (a broken info header) and 1.
        for (size_t cut : { size_t { 1 }, size_t { 48 }, whole.size() - 20, whole.size() - 1 }) {
            std::istringstream in(whole.substr(0, whole.size() - cut));
            TXDib dib;
            EXPECT_FALSE(dib.LoadFromStream(in)) << cut;
            EXPECT_TRUE(dib.Bits().empty()) << cut;
        }
        // Width times height times 3 is about 1.4e19, more than a signed 64-bit number holds, and
        // no pixel data follows the headers.
        std::istringstream lying(BmpBytes({ .Width = 0x7FFFFFFF, .Height = 0x7FFFFFFF, .BitCount = 24 }));
        TXDib dib;
        EXPECT_FALSE(dib.LoadFromStream(lying));
    }

    TEST(XDib, ReadsPicturesWrittenByImageMagick)
    {
        for (const char* name : { "rgb24-32x4.bmp", "pal8-32x4.bmp" }) {
            std::ifstream in(std::filesystem::path(KESTO_FIXTURES_DIR) / "gfx" / name, std::ios::binary);
            TXDib dib;
            ASSERT_TRUE(dib.LoadFromStream(in)) << name;
            ASSERT_EQ(dib.Width(), 32) << name;
            ASSERT_EQ(dib.Height(), 4) << name;
            // Red rises with x while blue falls, and green rises with y, so swapped channels or
            // turned rows show up as a mismatch.
            for (int32_t y = 0; y < 4; ++y)
                for (int32_t x = 0; x < 32; ++x)
                    ASSERT_EQ(dib.Bits()[static_cast<size_t>(y * 32 + x)],
                        A2RGB(static_cast<uint32_t>(x), static_cast<uint32_t>(y * 6),
                            static_cast<uint32_t>(31 - x)))
                        << name << " " << x << "," << y;
        }
    }

} // namespace
} // namespace kesto
