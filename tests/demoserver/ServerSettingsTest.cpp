// What the demo server takes from a game folder.
#include "tools/demoserver/ServerSettings.h"

#include "platform/ByteWriter.h"
#include "platform/PathResolver.h"
#include "tests/support/TempDir.h"
#include "tools/MapFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Builds only the front of a map file: the magic, then width and height as 32-bit integers,
    // with no cells behind them. The string may hold zero bytes, so it is built from iterators and
    // not from a character pointer.
    std::string MapHeader(int32_t width, int32_t height)
    {
        TByteWriter header;
        header.Magic("BRVMAP2", 20);
        header.I32(width);
        header.I32(height);
        return std::string(header.Data().begin(), header.Data().end());
    }

    TEST(ServerSettings, GameFolderGivesProtocolMapSpellingStartCellAndServerName)
    {
        test::TTempDir dir;
        // 64 characters in a row, from ';' to 'z'; the doubled backslash in the source is one
        // character.
        std::string alphabet = ";<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";
        dir.Write("Protocol.INI", "[Protocol]\nAlphabet=" + alphabet + "\n");
        // The names on disk differ in case from the defaults, so the expectations below show that
        // the folder's own spelling is taken over. The start cell is half the map's size rounded
        // down: 100 / 2 = 50 and 81 / 2 = 40.
        dir.Write("South.MAP", MapHeader(100, 81));
        dir.Write("SouthTil.til", "");
        // Just the last row matches both the loopback address and port 4001. The first differs in
        // address and port, the second in port alone, so a match on address without port would
        // give "Other".
        dir.Write("line.brv",
            "10.0.0.1,3051,Far,Remote\r\n127.0.0.1,4000,Demo,Other\r\n127.0.0.1,4001,Demo,Lion\r\n");
        TPathResolver game(dir.Path());
        TServerSettings settings;
        settings.Port = 4001;
        std::vector<std::string> reports;
        ReadGameFolder(game, settings, [&](std::string_view line) { reports.emplace_back(line); });
        EXPECT_EQ(settings.Protocol.Alphabet.Text(), alphabet);
        EXPECT_EQ(settings.Map.MapFile, "South.MAP");
        EXPECT_EQ(settings.Map.TileFile, "SouthTil.til");
        EXPECT_EQ(settings.Map.ObjectFile, "southobj.obj") << "a file the folder lacks keeps its name";
        EXPECT_EQ(settings.Map.StartX, 50);
        EXPECT_EQ(settings.Map.StartY, 40);
        EXPECT_EQ(settings.ServerName, "Lion");
        EXPECT_TRUE(reports.empty());
    }

    TEST(ServerSettings, TheMapsCellsComeWithTheDemosInhabitantsOnThem)
    {
        test::TTempDir dir;
        std::vector<TMapCell> cells(80 * 40);
        // Cells lie row by row, so cell (x, 20) has index 20 * 80 + x. Row 20 is half the height
        // of 40, where the start cell would fall.
        for (int32_t x = 0; x < 80; ++x)
            cells[20 * 80 + x].Flags = 0x01; // a wall across the map, through the start cell's row
        ASSERT_TRUE(WriteMapFile(dir.Path() / "south.map", 80, 40, cells));
        TPathResolver game(dir.Path());
        TServerSettings settings;
        ReadGameFolder(game, settings, [](std::string_view) {});
        EXPECT_EQ(settings.Grid.Width(), 80);
        EXPECT_FALSE(settings.Grid.IsMovable(settings.Map.StartX, 20));
        // Without this check the loop below would pass on an empty population.
        EXPECT_FALSE(settings.Population.Creatures.empty());
        for (const TSpawn& spawn : settings.Population.Creatures)
            EXPECT_TRUE(settings.Grid.IsMovable(spawn.X, spawn.Y)) << spawn.X << "," << spawn.Y;
    }

    TEST(ServerSettings, AFileThatIsNoMapKeepsTheDefaultStartAndIsReported)
    {
        test::TTempDir dir;
        // The text is longer than a header, so it has to be turned down for its content and not
        // for being too short.
        dir.Write("south.map", "not a map at all, but long enough to hold a header");
        TPathResolver game(dir.Path());
        TServerSettings settings;
        std::vector<std::string> reports;
        ReadGameFolder(game, settings, [&](std::string_view line) { reports.emplace_back(line); });
        EXPECT_EQ(settings.Map.StartX, TDemoMap {}.StartX);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_EQ(settings.ServerName, "test");
    }

} // namespace
} // namespace kesto
