// The server's reading of the map's movable cells, and the demo's inhabitants on the demo map.
#include "tools/demoserver/WalkGrid.h"

#include "tests/support/TempDir.h"
#include "tools/DemoFiles.h"
#include "tools/DemoWorld.h"
#include "tools/MapFileWriter.h"
#include "tools/demoserver/Population.h"

#include <gtest/gtest.h>

#include <set>

namespace kesto {
namespace {

    // Writes a small map, loads it back and checks that flag bits 0x01 and 0x02 each block a cell,
    // while 0x04 alone leaves it movable.
    TEST(WalkGrid, BlockedBitsBlockAndTheRoofBitDoesNot)
    {
        test::TTempDir dir;
        std::vector<TMapCell> cells(80 * 40);
        // Cells are stored row by row, so the index is y * width + x: 5 * 80 + 3 = 403 is the cell
        // at x 3, y 5.
        cells[5 * 80 + 3].Flags = 0x01;
        cells[5 * 80 + 4].Flags = 0x02;
        cells[5 * 80 + 5].Flags = 0x04;
        cells[39 * 80 + 79].Flags = 0x03;
        ASSERT_TRUE(WriteMapFile(dir.Path() / "m.map", 80, 40, cells));
        auto grid = TWalkGrid::Load(dir.Path() / "m.map");
        ASSERT_TRUE(grid) << grid.Error();
        EXPECT_EQ(grid.Value().Width(), 80);
        EXPECT_EQ(grid.Value().Height(), 40);
        EXPECT_FALSE(grid.Value().IsMovable(3, 5));
        EXPECT_FALSE(grid.Value().IsMovable(4, 5));
        EXPECT_TRUE(grid.Value().IsMovable(5, 5)) << "under a roof";
        EXPECT_TRUE(grid.Value().IsMovable(45, 5)) << "in the second block";
        EXPECT_FALSE(grid.Value().IsMovable(79, 39));
        // One step past each edge: x runs from 0 to 79 and y from 0 to 39, so 80 and 40 are the
        // first values outside. A query there must answer blocked.
        for (auto [x, y] :
            { std::pair { -1, 0 }, std::pair { 0, -1 }, std::pair { 80, 0 }, std::pair { 0, 40 } })
            EXPECT_FALSE(grid.Value().IsMovable(x, y)) << x << "," << y;
    }

    TEST(WalkGrid, CellsTheFileLacksAreBlocked)
    {
        test::TTempDir dir;
        std::vector<TMapCell> cells(40 * 40);
        ASSERT_TRUE(WriteMapFile(dir.Path() / "m.map", 40, 40, cells));
        // The header claims a second block row that the file does not hold.
        std::string file = dir.Read("m.map");
        // Byte 24 is the low byte of the height, so the header now says 80 rows while cells for
        // only 40 were written.
        file[24] = 80;
        dir.Write("m.map", file);
        auto grid = TWalkGrid::Load(dir.Path() / "m.map");
        ASSERT_TRUE(grid);
        EXPECT_TRUE(grid.Value().IsMovable(10, 10));
        // Row 50 lies inside the claimed height, so this answer comes from the absent cells and
        // not from the edge check.
        EXPECT_FALSE(grid.Value().IsMovable(10, 50));
    }

    TEST(WalkGrid, FilesThatAreNoMapOrTooLargeAreRefused)
    {
        test::TTempDir dir;
        dir.Write("text.map", std::string(100, 'x'));
        // The explicit length 8 keeps the closing zero byte, which a plain C string would drop.
        std::string huge("BRVMAP2\0", 8);
        huge.resize(28, '\0');
        // The width is little-endian from byte 20, so this third byte counts 65536 each: 16 *
        // 65536.
        huge[22] = 0x10; // 1048576 cells wide
        huge[24] = 1;
        dir.Write("huge.map", huge);
        for (const char* name : { "text.map", "huge.map", "missing.map" })
            EXPECT_FALSE(TWalkGrid::Load(dir.Path() / name)) << name;
    }

    TEST(DemoPopulation, StandsOnDistinctMovableCellsOfTheDemoMapAroundTheStart)
    {
        test::TTempDir dir;
        TDemoFiles files(dir.Path());
        WriteDemoWorld(files);
        ASSERT_TRUE(files.Failed().empty());
        auto grid = TWalkGrid::Load(dir.Path() / "south.map");
        ASSERT_TRUE(grid) << grid.Error();
        uint16_t startX = static_cast<uint16_t>(grid.Value().Width() / 2);
        uint16_t startY = static_cast<uint16_t>(grid.Value().Height() / 2);
        ASSERT_TRUE(grid.Value().IsMovable(startX, startY)) << "the start cell";
        TPopulation population = DemoPopulation(grid.Value(), startX, startY);
        EXPECT_GE(population.Creatures.size(), 4u);
        EXPECT_GE(population.Items.size(), 4u);
        EXPECT_EQ(population.Chests.size(), 1u);
        // The set begins with the start cell, so a spawn placed there counts as a duplicate.
        std::set<std::pair<int, int>> cells { { startX, startY } };
        // All three loops share one set, so a chest on a creature's cell fails just as two
        // creatures on one cell do.
        auto place = [&](uint16_t x, uint16_t y) {
            EXPECT_TRUE(grid.Value().IsMovable(x, y)) << x << "," << y;
            EXPECT_TRUE(cells.insert({ x, y }).second) << x << "," << y << " is taken twice";
            // The distance is the larger of the two axis offsets. The uint16_t operands are
            // promoted to int, so a cell left of the start gives a small negative number and does
            // not wrap.
            EXPECT_LE(std::max(std::abs(x - startX), std::abs(y - startY)), 20);
        };
        for (const TSpawn& spawn : population.Creatures)
            place(spawn.X, spawn.Y);
        for (const TItemSpawn& item : population.Items)
            place(item.X, item.Y);
        for (const TChestSpawn& chest : population.Chests)
            place(chest.X, chest.Y);
    }

} // namespace
} // namespace kesto
