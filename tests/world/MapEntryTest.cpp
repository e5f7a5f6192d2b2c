// Entering a map and the weather and shake messages, from their records to the world objects.
#include "world/MapEntry.h"

#include "net/StatusRecords.h"
#include "net/WorldRecords.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/PathResolver.h"
#include "tests/support/TempDir.h"
#include "tests/world/WorldFixtures.h"
#include "world/BackScrn.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    // Checks how a new-map message, a shake and a weather message change the map, its libraries
    // and the back buffer. The fixture writes a small world into a temporary folder and fills the
    // picture with a non-zero colour, so that a later clear can be seen. Each entering test passes
    // a message through EnterMap and then looks at the names loaded, the camera and the pixels.
    class MapEntryTest : public testing::Test, protected test::TMapRig {
    protected:
        void SetUp() override
        {
            test::WriteFixtureWorld(Dir.Path());
            Screen.Surface().Clear(0x5555);
        }

        TSmNewMap Message(std::string mapFile) const
        {
            TSmNewMap message;
            message.MapFile = std::move(mapFile);
            message.OwnName = "hero";
            message.X = 30;
            message.Y = 25;
            // The file names mix upper and lower case on purpose of the test data: the fixture
            // world is loaded elsewhere under lower-case names, so finding them must not depend on
            // case.
            message.ObjectFile = "DemoObj.obj";
            message.TileFile = "demotil.TIL";
            message.RoofFile = "demorof.obj";
            return message;
        }

        TMapParts Parts { Map, Tiles, Objects, Roofs, Screen };
    };

    TEST_F(MapEntryTest, LoadsTheFilesPutsTheCameraOnTheStartCellAndClearsThePicture)
    {
        EnterMap(Parts, Message("Demo.map"));
        EXPECT_EQ(Map.GetMapName(), "demo.map");
        EXPECT_EQ(Map.GetCell(22, 15).RoofId, test::kRoofPiece);
        EXPECT_EQ(Map.CenterX(), 30);
        EXPECT_EQ(Map.CenterY(), 25);
        // The camera counts pixels and a cell is 32 x 24, so cell (30, 25) becomes (960, 600).
        EXPECT_EQ(Screen.CameraX(), 30 * 32);
        EXPECT_EQ(Screen.CameraY(), 25 * 24);
        EXPECT_EQ(Tiles.FileName(), "demotil.TIL");
        EXPECT_NE(Objects.GetObjectInfo(test::kTreeObject), nullptr);
        EXPECT_NE(Roofs.GetObjectInfo(test::kRoofEave), nullptr);
        EXPECT_TRUE(std::ranges::all_of(Screen.Surface().Bits(), [](uint16_t c) { return c == 0; }));
    }

    // The resolver is rooted in an empty subfolder while the fixture files lie one level above it.
    // The map and tile names climb out with either kind of slash, the object name is an absolute
    // path to an existing file, and the roof name carries a drive.
    TEST_F(MapEntryTest, NamesOutsideTheGameFolderLoadNothing)
    {
        std::filesystem::create_directories(Dir.Path() / "game");
        TPathResolver inside(Dir.Path() / "game");
        TMap map(inside);
        TTileDataList tiles(inside);
        TObjectDataList objects(inside), roofs(inside);
        TSmNewMap message = Message("..\\demo.map");
        message.TileFile = "../demotil.til";
        message.ObjectFile = (Dir.Path() / "demoobj.obj").string();
        message.RoofFile = "C:\\demorof.obj";
        EnterMap({ map, tiles, objects, roofs, Screen }, message);
        EXPECT_EQ(map.GetMapName(), "");
        EXPECT_EQ(tiles.Count(), 0);
        EXPECT_EQ(objects.Count(), 0);
        EXPECT_EQ(roofs.Count(), 0);
        EXPECT_EQ(Screen.CameraX(), 30 * 32) << "the view still moves to the start cell";
    }

    // The camera still has its starting place and the picture its fill colour, so the error must
    // leave EnterMap before either is changed.
    TEST_F(MapEntryTest, DamagedMapRaisesMapErrorBeforeTheCameraMoves)
    {
        Dir.Write("bad.map", "not a map");
        try {
            EnterMap(Parts, Message("bad.map"));
            // Reached when EnterMap returns normally, so a missing exception fails the test.
            FAIL() << "no error";
        } catch (const EKesto& error) {
            EXPECT_STREQ(error.what(), "Map ERROR");
        }
        EXPECT_EQ(Screen.CameraX(), TBackScreen::kViewWidth / 2);
        EXPECT_EQ(Screen.Surface().Pixel(0, 0), 0x5555);
    }

    TEST_F(MapEntryTest, WeatherAndShakeMessages)
    {
        Clock.AdvanceTicks(1000);
        ApplyShake(Screen, TSmShake { SM_SHAKE, 0, 300 });
        EXPECT_EQ(Screen.ShakeEnd(), 0) << "only kind 1 shakes";
        ApplyShake(Screen, TSmShake { SM_SHAKE, 1, 300 });
        // The end is the current tick plus the duration: 1000 + 300 = 1300.
        EXPECT_EQ(Screen.ShakeEnd(), 1300);

        ApplyWeather(Screen, TSmWeather { SM_WEATHER, 15, 200, 50, 100, 1 });
        EXPECT_TRUE(Screen.WeatherOn());
    }

} // namespace
} // namespace kesto
