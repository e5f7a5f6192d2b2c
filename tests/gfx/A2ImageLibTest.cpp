// Reading image library files: both kinds, padded widths, short and lying files, missing files.
#include "gfx/A2ImageLib.h"

#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::LibHeader;
    using test::LibRecord;

    // Writes small library files into a temporary folder and loads them through a path resolver
    // rooted there, with a recorder in place of real message boxes. LibHeader starts a file,
    // LibRecord or Direct appends its images, and Load reads the result into Lib. One Lib serves a
    // whole test, so a second Load also shows what becomes of the images already held. Damaged
    // content is handled quietly, while a file that cannot be found is reported in a box.
    class A2ImageLibTest : public testing::Test {
    protected:
        void Load(std::string_view name) { Lib.LoadFromFile(name, Files, Boxes); }

        test::TTempDir Dir;
        // Takes its root from Dir, so Dir has to be declared before it.
        TPathResolver Files { Dir.Path() };
        TMessageBoxRecorder Boxes;
        TA2ImageLib Lib;
    };

    /// A 16-bit record whose pixels count up from `first`.
    void Direct(test::TBytes& out, int32_t width, int32_t height, int32_t px, int32_t py, uint16_t first)
    {
        // The record header keeps the width as given, while the pixels are written for the padded
        // width: 30 becomes 32 and 1 becomes 4.
        LibRecord(out, width, height, px, py);
        int32_t width4 = (width + 3) / 4 * 4;
        for (int32_t i = 0; i < width4 * height; ++i)
            out.U16(static_cast<uint32_t>(first + i));
    }

    TEST_F(A2ImageLibTest, ReadsPaddedSixteenBitRecordsWithALowerCaseMagic)
    {
        auto file = LibHeader("brv1", 2);
        Direct(file, 30, 2, -5, 7, 100); // 32 x 2 words = 128 bytes
        Direct(file, 1, 1, 0, 0, 900);
        Dir.Write("Sprite/Hero.brv", file.Data());
        // The path differs from the written one in case and separators and must still find the
        // file.
        Load(".\\sprite\\HERO.BRV");
        ASSERT_EQ(Lib.Count(), 2);
        const TA2Image* first = Lib.Items(0);
        EXPECT_EQ(first->Width(), 32) << "the padding columns belong to the image";
        EXPECT_EQ(first->Height(), 2);
        EXPECT_EQ(first->Px(), -5);
        EXPECT_EQ(first->Py(), 7);
        // Pixels count up from 100 over rows of 32, so the last one is 100 + 32 + 31 = 163. Rows
        // read as 30 wide would give another number.
        EXPECT_EQ(first->Pixel(31, 1), 163);
        EXPECT_EQ(first->TransparentColor(), 0u);
        EXPECT_NE(first->OpaqueRuns(), nullptr) << "library images are prepared for transparent draws";
        EXPECT_EQ(Lib.Items(1)->Width(), 4);
        EXPECT_EQ(Lib.Items(1)->Pixel(0, 0), 900) << "the next record starts right after 128 pixel bytes";
        // An index outside the library gives null, on either side.
        EXPECT_EQ(Lib.Items(2), nullptr);
        EXPECT_EQ(Lib.Items(-1), nullptr);
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    TEST_F(A2ImageLibTest, ConvertsEightBitRecordsThroughThePalette)
    {
        auto file = LibHeader("BRV0", 1, { 0x000000, 0x0400C8, 0xFFFFFF });
        LibRecord(file, 3, 1, 0, 0);
        // The width is 3, so the fourth index is padding.
        file.U8(1).U8(0).U8(2).U8(1);
        Dir.Write("item.brv", file.Data());
        Load("item.brv");
        ASSERT_EQ(Lib.Count(), 1);
        const TA2Image* image = Lib.Items(0);
        // Channels are rounded to 5 bits, not cut: 4 / 8 = 0.5 gives 1, and 200 / 8 gives 25.
        EXPECT_EQ(image->Pixel(0, 0), A2RGB(1, 0, 25));
        EXPECT_EQ(image->Pixel(1, 0), 0);
        EXPECT_EQ(image->Pixel(2, 0), 0x7FFF);
        EXPECT_EQ(image->Pixel(3, 0), A2RGB(1, 0, 25)) << "the padding index is converted too";
    }

    TEST_F(A2ImageLibTest, AShortLibraryKeepsTheImagesBeforeTheEnd)
    {
        // The header promises three images but two follow. The count reported afterwards is that
        // of the images read.
        auto file = LibHeader("BRV1", 3);
        Direct(file, 4, 1, 0, 0, 1);
        Direct(file, 4, 1, 0, 0, 2);
        Dir.Write("short.brv", file.Data());
        Load("short.brv");
        EXPECT_EQ(Lib.Count(), 2);
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    struct TLyingRecord {
        const char* Name;
        int64_t Width;
        int64_t Height;
    };

    TEST_F(A2ImageLibTest, RecordsThatLieAboutTheirSizeEndTheReading)
    {
        // The sizes aim at the arithmetic: 0x40000000 squared wraps to 0 in 32 bits, and padding
        // 0x7FFFFFFF overflows. The last case is modest, but 4 * 3 pixels need 24 bytes.
        for (TLyingRecord row :
            { TLyingRecord { "huge", 0x40000000, 0x40000000 }, { "hugeWidth", 0x7FFFFFFF, 2 },
                { "negativeWidth", -4, 2 }, { "negativeHeight", 4, -2 }, { "pastTheEnd", 4, 3 } }) {
            auto file = LibHeader("BRV1", 3);
            Direct(file, 4, 1, 0, 0, 1);
            LibRecord(file, row.Width, row.Height, 0, 0);
            // Sixteen bytes follow the false record, so the file does not simply end at its
            // header.
            file.Zeros(16);
            Dir.Write("lie.brv", file.Data());
            Load("lie.brv");
            EXPECT_EQ(Lib.Count(), 1) << row.Name;
        }
    }

    TEST_F(A2ImageLibTest, AWrongMagicLeavesAnEmptyLibraryQuietly)
    {
        auto good = LibHeader("BRV1", 1);
        Direct(good, 4, 1, 0, 0, 1);
        Dir.Write("good.brv", good.Data());
        Load("good.brv");
        // The library is filled first, so the empty one below shows that a wrong magic drops the
        // old images.
        ASSERT_EQ(Lib.Count(), 1);
        auto bad = LibHeader("BRV2", 1);
        Direct(bad, 4, 1, 0, 0, 1);
        Dir.Write("bad.brv", bad.Data());
        Load("bad.brv");
        EXPECT_EQ(Lib.Count(), 0);
        // The magic is right, but the file ends before the rest of the header.
        Dir.Write("tiny.brv", "BRV1");
        Load("tiny.brv");
        EXPECT_EQ(Lib.Count(), 0);
        EXPECT_TRUE(Boxes.Shown().empty());
    }

    TEST_F(A2ImageLibTest, AMissingFileIsReportedAndKeepsTheOldLibrary)
    {
        auto good = LibHeader("BRV1", 1);
        Direct(good, 4, 1, 0, 0, 1);
        Dir.Write("good.brv", good.Data());
        Load("good.brv");
        Load("ect\\gone.brv");
        // A missing file leaves the library alone, unlike one with a wrong magic.
        EXPECT_EQ(Lib.Count(), 1);
        ASSERT_EQ(Boxes.Shown().size(), 1u);
        EXPECT_EQ(Boxes.Shown()[0].Text, "File Not Found : ect\\gone.brv");
        EXPECT_EQ(Boxes.Shown()[0].Caption, "Error");
        EXPECT_EQ(Boxes.Shown()[0].Buttons, TMsgButtons::Ok);
        // The name climbs out of the game folder. It is refused and reported like a missing file,
        // which makes the second box.
        Load("..\\good.brv");
        EXPECT_EQ(Lib.Count(), 1) << "a name outside the game folder is not opened";
        EXPECT_EQ(Boxes.Shown().size(), 2u);
    }

} // namespace
} // namespace kesto
