// The map file's cell window.
#include "world/clmap.h"

#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tests/support/TempDir.h"
#include "tools/MapFileWriter.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    /// A map whose every cell names its own position: ground id x + 1, object id y + 1.
    std::vector<TMapCell> NumberedCells(int width, int height)
    {
        // Ids start at 1, so a 0 read back means the cell was not loaded and cannot be mistaken
        // for column or row 0. Cell (60, 61) holds ground 61 and object 62.
        std::vector<TMapCell> cells(static_cast<size_t>(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                TMapCell& cell = cells[static_cast<size_t>(y * width + x)];
                cell.TileId = static_cast<uint16_t>(x + 1);
                cell.ObjectId = static_cast<uint16_t>(y + 1);
                // Two neighbouring cells carry one flag each, 0x02 at (7, 9) and 0x04 at (8, 9),
                // so a test can tell which bit a query looks at.
                cell.Flags = x == 7 && y == 9 ? 0x02 : x == 8 && y == 9 ? 0x04 : 0;
            }
        return cells;
    }

    // Members are built in the order they are declared: Files needs the path of Dir, and Map needs
    // Files.
    class TMapTest : public testing::Test {
    protected:
        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        TMap Map { Files };
    };

    // Blocks are 40 cells wide, so a map of 100 has two whole blocks per row, columns 0..79.
    // Columns 80..99 are inside the map but have no block: they read as zero, and zero flags do
    // not block movement. The mixed case of the requested name also shows that lookup ignores case
    // and that the map reports the lower-case name.
    TEST_F(TMapTest, CellsPastTheLastWholeBlockReadAsZeroAndMovable)
    {
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "field.map", 100, 100, NumberedCells(100, 100)));
        Map.LoadFromFile("Field.MAP", 60, 60);
        EXPECT_EQ(Map.GetWidth(), 100);
        EXPECT_EQ(Map.GetMapName(), "field.map");
        EXPECT_EQ(Map.GetCell(60, 61).TileId, 61);
        EXPECT_EQ(Map.GetCell(60, 61).ObjectId, 62);
        EXPECT_EQ(Map.GetCell(79, 79).TileId, 80);
        EXPECT_EQ(Map.GetCell(85, 10).TileId, 0) << "only two blocks per row";
        EXPECT_TRUE(Map.IsMovable(85, 10));
        EXPECT_FALSE(Map.IsMovable(100, 10)) << "outside the map";
        EXPECT_FALSE(Map.IsMovable(-1, 10));
    }

    // The two bits are independent: a cell under a roof can still be walked on, and a blocked cell
    // is not taken for a roofed one.
    TEST_F(TMapTest, FlagsBlockAndRoof)
    {
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 80, 80, NumberedCells(80, 80)));
        Map.LoadFromFile("f.map", 5, 5);
        EXPECT_FALSE(Map.IsMovable(7, 9));
        EXPECT_TRUE(Map.IsMovable(8, 9));
        EXPECT_TRUE(Map.IsUnderRoof(8, 9));
        EXPECT_FALSE(Map.IsUnderRoof(7, 9));
    }

    TEST_F(TMapTest, WindowIsReadAgainOnlyWhenTheCentreCrossesABlockEdge)
    {
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 200, 80, NumberedCells(200, 80)));
        // Column 79 is in block 1 (40..79), and the window takes in the neighbouring blocks, so it
        // ends at column 119.
        Map.LoadFromFile("f.map", 79, 10);
        EXPECT_EQ(Map.GetCell(119, 10).TileId, 120);
        EXPECT_EQ(Map.GetCell(120, 10).TileId, 0) << "outside the window";

        // Replace the file: a reload shows the new content, so it tells when the window was read.
        auto changed = NumberedCells(200, 80);
        // RoofId serves as a version mark for the file: 0 for the first content, 9 for the second,
        // 3 for the third.
        for (auto& cell : changed)
            cell.RoofId = 9;
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 200, 80, changed));
        Map.SetCenter(79, 10);
        EXPECT_EQ(Map.GetCell(79, 10).RoofId, 0) << "same block: no reload";
        // Column 80 opens block 2, which moves the window on to column 159 and reads the file as
        // it is now.
        Map.SetCenter(80, 10);
        EXPECT_EQ(Map.GetCell(80, 10).RoofId, 9);
        EXPECT_EQ(Map.GetCell(159, 10).TileId, 160);

        for (auto& cell : changed)
            cell.RoofId = 3;
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 200, 80, changed));
        Map.SetCenter(119, 10);
        EXPECT_EQ(Map.GetCell(119, 10).RoofId, 9) << "80..119 is one block";
    }

    TEST_F(TMapTest, MissingFileKeepsTheOldMapAndDamagedHeaderThrows)
    {
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 80, 80, NumberedCells(80, 80)));
        Map.LoadFromFile("f.map", 5, 5);
        // A file that is not found leaves name and cells alone, whereas a file that is found but
        // has a bad header clears the name before the error reaches the caller, as the checks
        // below show.
        Map.LoadFromFile("none.map", 5, 5);
        EXPECT_EQ(Map.GetMapName(), "f.map");
        EXPECT_EQ(Map.GetCell(5, 5).TileId, 6);

        Dir.Write("bad.map", "BRVMAP3");
        try {
            Map.LoadFromFile("bad.map", 5, 5);
            FAIL() << "no error";
        } catch (const EKesto& error) {
            EXPECT_STREQ(error.what(), "Map ERROR");
        }
        EXPECT_EQ(Map.GetMapName(), "");
        // The length 8 keeps the zero byte that ends the mark; without it the string would stop at
        // the '2'. The mark is valid here, and the header breaks off three bytes later.
        Dir.Write("short.map", std::string("brvmap2\0", 8) + "abc");
        EXPECT_THROW(Map.LoadFromFile("short.map", 5, 5), EKesto);
    }

    TEST_F(TMapTest, TruncatedFileGivesZeroBlocks)
    {
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 80, 80, NumberedCells(80, 80)));
        std::string bytes = Dir.Read("f.map");
        // Keeps the header, one whole block and 100 bytes of the next. Cell (45, 5) is in that
        // second block, since 45 / 40 is 1.
        Dir.Write("cut.map", bytes.substr(0, TMap::kHeaderSize + TMap::kBlockSize + 100));
        Map.LoadFromFile("cut.map", 5, 5);
        EXPECT_EQ(Map.GetCell(5, 5).TileId, 6) << "the whole first block";
        EXPECT_EQ(Map.GetCell(45, 5).TileId, 0) << "the cut second block";
    }

    TEST_F(TMapTest, AbsurdSizesInTheHeaderReadNothingOutside)
    {
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "f.map", 40, 40, NumberedCells(40, 40)));
        std::string bytes = Dir.Read("f.map");
        // The width is stored at bytes 20..23 with the lowest byte first, and the height follows
        // at 24..27.
        bytes[20] = '\xFF';
        bytes[21] = '\xFF';
        bytes[22] = '\xFF';
        bytes[23] = '\x7F'; // width 2^31 - 1
        Dir.Write("huge.map", bytes);
        // The window lies around column 2000000000, so (5, 5) is outside it and reads 0. The
        // second load, centred on the one block the file does hold, finds that cell despite the
        // false width.
        Map.LoadFromFile("huge.map", 2000000000, 5);
        EXPECT_EQ(Map.GetCell(5, 5).TileId, 0);
        Map.LoadFromFile("huge.map", 5, 5);
        EXPECT_EQ(Map.GetCell(5, 5).TileId, 6);
        bytes.replace(24, 4, "\xFF\xFF\xFF\x7F"); // and height 2^31 - 1: block offsets beyond 64 bits
        Dir.Write("huge.map", bytes);
        Map.LoadFromFile("huge.map", 2000000000, 2000000000);
        EXPECT_EQ(Map.GetCell(2000000000, 2000000000).TileId, 0);
    }

} // namespace
} // namespace kesto
