// Tiles, objects and roofs drawn around the map's centre into the back buffer.
#include "world/BackScrn.h"
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"
#include "world/clmap.h"

#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/WorldFixtures.h"
#include "tools/MapFileWriter.h"
#include "tools/WorldLibraryWriter.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    /// The world view part of the back buffer.
    TA2Image ViewOf(const TBackScreen& screen)
    {
        // The image has the size of the view and is taken from the buffer's top-left corner, so
        // the golden picture covers nothing beyond the view.
        TA2Image view(TBackScreen::kViewWidth, TBackScreen::kViewHeight, 0, 0);
        screen.Surface().GetImage(&view, 0, 0);
        return view;
    }

    // Draws a map around a chosen cell and reads the back buffer. Write the files and load the
    // needed libraries first, then call Enter, then draw. The centre cell's top-left corner lands
    // in the middle of the view, which is where the tests look for it.
    class MapViewTest : public testing::Test, protected test::TMapRig {
    protected:
        /// Loads the map and puts the camera on the top-left corner of the centre cell.
        void Enter(std::string_view mapName, int32_t x, int32_t y)
        {
            Map.LoadFromFile(mapName, x, y);
            Map.SetCenter(x, y);
            // The map's centre is in cells and the camera in pixels, and the two must agree: cell
            // (20, 20) goes with camera (640, 480).
            Screen.SetCamera(x * 32, y * 24);
        }

        /// One frame of the map as the frame loop composes it: tiles, the objects row by row, roofs.
        void Compose(int32_t tick)
        {
            // Later layers cover earlier ones, so the order matters: tiles lie under objects and
            // roofs lie over both.
            Map.DrawTiles(Screen, Tiles, tick);
            // Rows go from top to bottom, so an object further down covers one behind it. The
            // range is uneven around the centre, 12 rows up and 21 down, 19 columns left and 11
            // right.
            for (int32_t y = Map.CenterY() - 12; y <= Map.CenterY() + 21; ++y)
                for (int32_t x = Map.CenterX() - 19; x <= Map.CenterX() + 11; ++x)
                    Map.DrawObject(Screen, Objects, x, y, tick);
            Map.DrawRoofs(Screen, Roofs, tick);
        }
    };

    TEST_F(MapViewTest, FixtureMapWithObjectsAndRoofsMatchesGolden)
    {
        test::WriteFixtureWorld(Dir.Path());
        Tiles.LoadFromFile("demotil.til");
        Objects.LoadFromFile("demoobj.obj");
        Roofs.LoadFromFile("demorof.obj");
        Enter("demo.map", test::kFixtureCenterX, test::kFixtureCenterY);
        // A fixed tick keeps animated objects on the same frame in every run, which the comparison
        // with a stored picture needs.
        Compose(30);
        test::ExpectMatchesGolden(ViewOf(Screen), "world", "tiles_objects_roofs");
    }

    // ---- One cell ---------------------------------------------------------------------------------

    struct TCellCase {
        const char* Name;
        TMapCell Cell;
        uint16_t Corner; ///< expected at the cell's pixel (0, 0)
        uint16_t Middle; ///< expected at its pixel (8, 8)
    };

    // Differs from black and from every tile colour, so an untouched pixel can be told from one
    // painted black.
    constexpr uint16_t kBackdrop = 777;
    constexpr uint16_t kPlain = 100;
    constexpr uint16_t kFramed = 200; ///< frame f has colour 200 + f
    constexpr uint16_t kDot = 300; ///< the overlay's only pixel, at (8, 8)

    // Builds a cell with ground, frame and overlay; its object and roof keep their defaults.
    TMapCell Cell(uint16_t ground, uint8_t frame, uint16_t overlay)
    {
        TMapCell cell;
        cell.TileId = ground;
        cell.TileFrame = frame;
        cell.OverId = overlay;
        return cell;
    }

    class MapViewCell : public MapViewTest, public testing::WithParamInterface<TCellCase> { };

    // Puts the case's cell in the centre of a 40 x 40 map of plain ground and draws the tiles
    // once. Two pixels then tell the layers apart: the corner shows the ground and (8, 8) the
    // overlay's dot.
    TEST_P(MapViewCell, Draws)
    {
        // Makes a one-cell tile whose frames follow one another in Pixels, 32 x 24 values each,
        // with the colour rising by one per frame.
        auto uniform = [](int32_t id, uint16_t colour, int32_t frames) {
            TTileEntryData tile { id, 1, 1, frames, 32, 24, {} };
            for (int32_t f = 0; f < frames; ++f)
                tile.Pixels.insert(tile.Pixels.end(), 32 * 24, static_cast<uint16_t>(colour + f));
            return tile;
        };
        // The zeros of the overlay let the ground show through, which is why the corner keeps the
        // ground's colour when the dot is drawn.
        TTileEntryData dot { 3, 1, 1, 1, 32, 24, std::vector<uint16_t>(32 * 24, 0) };
        // Pixels are stored row by row, so (8, 8) is index 8 * 32 + 8 = 264.
        dot.Pixels[8 * 32 + 8] = kDot;
        ASSERT_TRUE(
            WriteTileLibrary(Dir.Path() / "t.til", { uniform(1, kPlain, 1), uniform(2, kFramed, 2), dot }));
        std::vector<TMapCell> cells(40 * 40, Cell(1, 0, 0));
        // Cells are stored row by row too: (x, y) is at y * 40 + x, here 820.
        cells[20 * 40 + 20] = GetParam().Cell;
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "m.map", 40, 40, cells));
        Tiles.LoadFromFile("t.til");
        Enter("m.map", 20, 20);
        Screen.Surface().Clear(kBackdrop);

        Map.DrawTiles(Screen, Tiles, 1);
        const TA2Image& surface = Screen.Surface();
        int32_t left = TBackScreen::kViewWidth / 2, top = TBackScreen::kViewHeight / 2;
        EXPECT_EQ(surface.Pixel(left, top), GetParam().Corner);
        EXPECT_EQ(surface.Pixel(left + 8, top + 8), GetParam().Middle);
        // The neighbour must stay plain, so neither a black cell nor a skipped one may spill over
        // its 32 columns.
        EXPECT_EQ(surface.Pixel(left + 32, top), kPlain) << "the next cell";
    }

    // Tile 2 has frames 0 and 1, so frame 2 is past its end and the ground turns black, yet the
    // overlay is still drawn. Ground 5120 is painted black while 5121 leaves the cell alone, and
    // with it the overlay. An overlay that is out of range or not in the library leaves the ground
    // as it was.
    INSTANTIATE_TEST_SUITE_P(Tiles, MapViewCell,
        testing::Values(TCellCase { "GroundAndOverlay", Cell(1, 0, 3), kPlain, kDot },
            TCellCase { "GroundFrame", Cell(2, 1, 0), kFramed + 1, kFramed + 1 },
            TCellCase { "FramePastTheEndIsBlack", Cell(2, 2, 3), 0, kDot },
            TCellCase { "NoGroundIsBlack", Cell(0, 5, 0), 0, 0 },
            TCellCase { "Ground5120IsBlack", Cell(5120, 0, 0), 0, 0 },
            TCellCase { "Ground5121LeavesTheBackBuffer", Cell(5121, 0, 3), kBackdrop, kBackdrop },
            TCellCase { "Ground6000LeavesTheBackBuffer", Cell(6000, 0, 0), kBackdrop, kBackdrop },
            TCellCase { "Overlay5121IsSkipped", Cell(1, 0, 5121), kPlain, kPlain },
            TCellCase { "UnknownOverlayKeepsTheGround", Cell(1, 0, 9), kPlain, kPlain }),
        test::RowName {});

    // ---- Roofs and objects ------------------------------------------------------------------------

    TObjectEntryData Filled(int32_t id, int32_t frames, int32_t height, uint16_t colour, int32_t frameTime)
    {
        // The animation kind is 1 for several frames and 0 for a single one, so ObjectFrame
        // animates just the objects that have something to show.
        TObjectEntryData object { id, uint8_t(frames > 1 ? 1 : 0), frames, 32, height, 0, 0, frameTime, {} };
        for (int32_t f = 0; f < frames; ++f)
            object.Pixels.insert(
                object.Pixels.end(), static_cast<size_t>(32 * height), static_cast<uint16_t>(colour + f));
        return object;
    }

    // Both roofs hang down from the top of their cells. The first covers rows 0 to 35 below the
    // centre and the second rows 24 to 47, so they overlap in rows 24 to 35.
    TEST_F(MapViewTest, RoofsOfUpperRowsCoverLowerOnesAndVanishWithoutAnEntry)
    {
        // A tall roof on (20, 20) reaches down over the roof of (20, 21); (21, 20) names a missing roof.
        ASSERT_TRUE(
            WriteObjectLibrary(Dir.Path() / "r.obj", { Filled(5, 1, 36, 500, 0), Filled(6, 1, 24, 600, 0) }));
        std::vector<TMapCell> cells(40 * 40);
        cells[20 * 40 + 20].RoofId = 5;
        cells[21 * 40 + 20].RoofId = 6;
        cells[20 * 40 + 21].RoofId = 7;
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "m.map", 40, 40, cells));
        Roofs.LoadFromFile("r.obj");
        Enter("m.map", 20, 20);
        Screen.Surface().Clear(kBackdrop);

        Map.DrawRoofs(Screen, Roofs, 1);
        const TA2Image& surface = Screen.Surface();
        int32_t left = TBackScreen::kViewWidth / 2, top = TBackScreen::kViewHeight / 2;
        EXPECT_EQ(surface.Pixel(left + 4, top + 4), 500);
        // Row 30 lies in the overlap and must show the upper roof; row 40 below is past its end
        // and shows the lower one.
        EXPECT_EQ(surface.Pixel(left + 4, top + 30), 500) << "the upper roof is drawn last";
        EXPECT_EQ(surface.Pixel(left + 4, top + 40), 600);
        EXPECT_EQ(surface.Pixel(left + 36, top + 4), kBackdrop);
    }

    // The animation fields of an object and a tick, with the frame index they must give.
    struct TFrameCase {
        const char* Name;
        uint8_t Kind;
        int32_t FrameTime;
        int32_t FrameCount;
        int32_t Tick;
        int32_t Expected;
    };

    class ObjectFrameOf : public testing::TestWithParam<TFrameCase> { };

    TEST_P(ObjectFrameOf, Is)
    {
        const TFrameCase& row = GetParam();
        TObjectInfo info;
        info.AnimationKind = row.Kind;
        info.FrameTime = row.FrameTime;
        info.FrameCount = row.FrameCount;
        EXPECT_EQ(ObjectFrame(info, row.Tick), row.Expected);
    }

    // The frame is the tick divided by the frame time, wrapped by the frame count: 25 / 10 is 2,
    // and 45 / 10 is 4, which wraps to 0. A frame time of zero or less and a count of zero give
    // frame 0, with no division by zero. A negative tick of -25 gives the same frame as 25, never
    // a negative index.
    INSTANTIATE_TEST_SUITE_P(Objects, ObjectFrameOf,
        testing::Values(TFrameCase { "Still", 0, 10, 4, 25, 0 },
            TFrameCase { "OtherKindIsStill", 2, 10, 4, 25, 0 }, TFrameCase { "Animated", 1, 10, 4, 25, 2 },
            TFrameCase { "AnimatedWraps", 1, 10, 4, 45, 0 }, TFrameCase { "ZeroFrameTime", 1, 0, 4, 25, 0 },
            TFrameCase { "ZeroFrameCount", 1, 10, 0, 25, 0 },
            TFrameCase { "NegativeFrameTime", 1, -10, 4, 25, 0 },
            TFrameCase { "WrappedClock", 1, 10, 4, -25, 2 }),
        test::RowName {});

    // Draws four cells of one row at two ticks. With 10 ticks a frame, tick 5 shows frame 0 in
    // colour 700 and tick 15 shows frame 1 in colour 701.
    TEST_F(MapViewTest, ObjectsShowTheirAnimationFrameAtTheirCell)
    {
        ASSERT_TRUE(WriteObjectLibrary(Dir.Path() / "o.obj", { Filled(8, 2, 24, 700, 10) }));
        std::vector<TMapCell> cells(40 * 40);
        cells[20 * 40 + 20].ObjectId = 8;
        cells[20 * 40 + 21].ObjectId = 9; // not in the library
        ASSERT_TRUE(WriteMapFile(Dir.Path() / "m.map", 40, 40, cells));
        Objects.LoadFromFile("o.obj");
        Enter("m.map", 20, 20);
        int32_t left = TBackScreen::kViewWidth / 2, top = TBackScreen::kViewHeight / 2;
        for (int32_t tick : { 5, 15 }) {
            // Clearing on each pass keeps the first frame's pixels from standing in for the
            // second's.
            Screen.Surface().Clear(kBackdrop);
            // The range takes in empty cells on both sides and the one whose object is missing, so
            // the backdrop checks cover cells that were really asked to draw.
            for (int32_t x = 19; x <= 22; ++x)
                Map.DrawObject(Screen, Objects, x, 20, tick);
            EXPECT_EQ(Screen.Surface().Pixel(left, top), 700 + tick / 10);
            EXPECT_EQ(Screen.Surface().Pixel(left - 1, top), kBackdrop);
            EXPECT_EQ(Screen.Surface().Pixel(left + 32, top), kBackdrop);
        }
    }

} // namespace
} // namespace kesto
