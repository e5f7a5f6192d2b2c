// Procedural tiles, objects, roofs and maps of the demo world.
#include "tools/DemoWorld.h"

#include "gfx/A2Color.h"
#include "tools/BmpWriter.h"
#include "tools/DemoCanvas.h"
#include "tools/DemoFiles.h"
#include "tools/MapFileWriter.h"
#include "tools/WorldLibraryWriter.h"

#include <string>

namespace kesto {

namespace {

    // The cell size sets the size of every ground tile picture and is the base for the pixel
    // offsets of walls and roofs. Trees, walls and roofs are larger than a cell and are shifted by
    // their own offsets instead.
    constexpr int32_t kCellWidth = 32;
    constexpr int32_t kCellHeight = 24;
    // Each tile gets this many pictures, and the same number bounds the random TileFrame and
    // OverFrame in the maps, so a cell can't ask for a picture that was not made. Raising it also
    // needs more petal colours in FlowerOverlay.
    constexpr int32_t kTileVariants = 4;

    // Tile ids.
    constexpr uint16_t kGrass = 1, kPath = 2, kWater = 3, kSand = 4, kFloor = 5, kStone = 6, kFlowers = 10;
    // Object ids.
    constexpr uint16_t kTree = 1, kPine = 2, kBush = 3, kRock = 4, kWall = 5, kWindowWall = 6, kDoor = 7,
                       kLeftWall = 8, kFence = 9, kFire = 10, kWell = 11, kRightWall = 12;
    // Tiles, objects and roofs go to separate libraries and sit in separate fields of a cell, so
    // kGrass, kTree and kRoof can all be 1 without clashing.
    constexpr uint16_t kRoof = 1;
    // Cell flags.
    constexpr uint8_t kBlocked = 0x01, kUnderRoof = 0x04;

    enum class TSeason { Summer, Winter };

    // PaletteOf fills these by position, and all six have the same type, so changing the order
    // here without changing it there swaps colours with no compile error.
    struct TPalette {
        uint16_t Grass, Path, Water, Sand, Leaves, Roof;
    };

    TPalette PaletteOf(TSeason season)
    {
        if (season == TSeason::Winter)
            return { A2RGB(27, 28, 30), A2RGB(22, 22, 24), A2RGB(18, 24, 29), A2RGB(23, 22, 21),
                A2RGB(26, 28, 30), A2RGB(27, 27, 29) };
        return { A2RGB(9, 19, 6), A2RGB(19, 15, 9), A2RGB(4, 10, 22), A2RGB(26, 23, 15), A2RGB(6, 16, 5),
            A2RGB(21, 7, 5) };
    }

    // ---- Tiles ----

    TDemoCanvas Noisy(TDemoRandom& random, uint16_t base, int32_t dots)
    {
        // The whole tile is filled before the specks go on, so no pixel is left unpainted. The
        // second Speckle may land on dots of the first, which makes the order of the two part of
        // the result.
        TDemoCanvas tile(kCellWidth, kCellHeight);
        tile.Fill(base);
        tile.Speckle(random, 0, 0, kCellWidth, kCellHeight, dots, ShiftColor(base, 2));
        tile.Speckle(random, 0, 0, kCellWidth, kCellHeight, dots, ShiftColor(base, -2));
        return tile;
    }

    TDemoCanvas GrassTile(TDemoRandom& random, const TPalette& palette, TSeason season)
    {
        TDemoCanvas tile = Noisy(random, palette.Grass, 60);
        // Only summer draws blades, so the two seasons take a different count of numbers from the
        // generator. Everything drawn after this tile therefore differs too, even with equal
        // seeds.
        if (season == TSeason::Summer)
            for (int32_t i = 0; i < 7; ++i) {
                // With Next(n) giving 0 to n - 1, x is 0 to 29 and y is 3 to 22, so a blade ending
                // at (x + 1, y - 3) stays inside the 32 x 24 tile. The x is drawn before the y,
                // because declarators in one declaration are evaluated in order.
                auto x = static_cast<int32_t>(random.Next(30)), y = static_cast<int32_t>(random.Next(20)) + 3;
                tile.Line(x, y, x + 1, y - 3, ShiftColor(palette.Grass, 4));
            }
        return tile;
    }

    TDemoCanvas PathTile(TDemoRandom& random, const TPalette& palette)
    {
        TDemoCanvas tile = Noisy(random, palette.Path, 70);
        for (int32_t i = 0; i < 4; ++i) {
            // One draw a statement: the order of arguments is not fixed, and the bytes must be.
            auto x = static_cast<int32_t>(random.Next(30)) + 1;
            auto y = static_cast<int32_t>(random.Next(22)) + 1;
            // The centre lies at 1 to 30 across and 1 to 22 down, which leaves one pixel on each
            // side for the radius of 1, so no pebble is cut at the tile's edge.
            tile.FillEllipse(x, y, 1, 1, ShiftColor(palette.Path, 5));
        }
        return tile;
    }

    TDemoCanvas WaterTile(TDemoRandom& random, const TPalette& palette, int32_t variant)
    {
        TDemoCanvas tile = Noisy(random, palette.Water, 20);
        for (int32_t i = 0; i < 3; ++i) {
            // Even variants put their ripples at rows 4, 12 and 20, odd ones at 6, 14 and 22, so
            // neighbouring cells with different variants don't line up into long stripes. The
            // start is at most 19, so the end at x + 9 reaches 28 and fits the tile.
            int32_t y = 4 + i * 8 + variant % 2 * 2, x = static_cast<int32_t>(random.Next(20));
            tile.Line(x, y, x + 6, y, ShiftColor(palette.Water, 7));
            tile.Line(x + 6, y, x + 9, y - 1, ShiftColor(palette.Water, 4));
        }
        return tile;
    }

    TDemoCanvas FloorTile(TDemoRandom& random)
    {
        const uint16_t wood = A2RGB(20, 13, 7);
        TDemoCanvas tile = Noisy(random, wood, 25);
        // The seams fall on rows 5, 11, 17 and 23. The last one is the tile's bottom row and none
        // is on the top row, so boards keep their width of five pixels plus a seam from one cell
        // to the next.
        for (int32_t y = 5; y < kCellHeight; y += 6)
            tile.FillRect(0, y, kCellWidth, 1, ShiftColor(wood, -5));
        // One upright joint at a random column splits the top board only: it covers rows 0 to 4
        // and stops at the first seam.
        tile.FillRect(static_cast<int32_t>(random.Next(kCellWidth)), 0, 1, 5, ShiftColor(wood, -5));
        return tile;
    }

    TDemoCanvas StoneTile(TDemoRandom& random)
    {
        const uint16_t stone = A2RGB(19, 19, 18);
        TDemoCanvas tile = Noisy(random, stone, 30);
        // Two courses of 16 x 12 blocks, the lower one shifted by half a block. The frames at -8
        // and 24 run over the tile's sides and rely on the canvas to clip them; their halves meet
        // across neighbouring cells to form one full block.
        tile.Frame(0, 0, 16, 12, ShiftColor(stone, -6));
        tile.Frame(16, 0, 16, 12, ShiftColor(stone, -6));
        tile.Frame(8, 12, 16, 12, ShiftColor(stone, -6));
        tile.Frame(-8, 12, 16, 12, ShiftColor(stone, -6));
        tile.Frame(24, 12, 16, 12, ShiftColor(stone, -6));
        return tile;
    }

    TDemoCanvas FlowerOverlay(TDemoRandom& random, int32_t variant)
    {
        // The variant indexes this array without a check, so it must be from 0 to kTileVariants -
        // 1.
        const uint16_t petals[kTileVariants]
            = { A2RGB(30, 29, 8), A2RGB(29, 10, 12), A2RGB(28, 28, 30), A2RGB(20, 12, 29) };
        // Unlike the ground tiles, this canvas is not filled first, because the picture goes into
        // a cell's OverId, on top of the ground tile that stays in TileId.
        TDemoCanvas tile(kCellWidth, kCellHeight);
        for (int32_t i = 0; i < 5; ++i) {
            // The flower head is at row 3 to 20, so the stem, which ends at y + 3, reaches row 23
            // at the lowest, the last row of the tile. Stem, petals and centre are drawn in that
            // order so that the head covers the stem's top and the centre stays visible.
            auto x = static_cast<int32_t>(random.Next(26)) + 3, y = static_cast<int32_t>(random.Next(18)) + 3;
            tile.Line(x, y + 1, x, y + 3, A2RGB(5, 15, 4));
            tile.FillEllipse(x, y, 1, 1, petals[variant]);
            tile.Plot(x, y, A2RGB(31, 24, 6));
        }
        return tile;
    }

    TTileEntryData TileEntry(int32_t id, const std::vector<TDemoCanvas>& frames)
    {
        TTileEntryData tile;
        tile.Id = id;
        // The frame count goes here and the frames' pixels follow one another in Pixels in list
        // order. No frame size is stored, so all frames must be one cell in size.
        tile.FactorA = static_cast<int32_t>(frames.size());
        for (const TDemoCanvas& frame : frames)
            tile.Pixels.insert(tile.Pixels.end(), frame.Pixels().begin(), frame.Pixels().end());
        return tile;
    }

    std::vector<TTileEntryData> Tiles(TSeason season, uint32_t seed)
    {
        // One generator serves all tiles, so each picture depends on every draw before it. Adding
        // a tile or moving a call inside the loop changes the pictures that come later for the
        // same seed.
        TDemoRandom random(seed);
        TPalette palette = PaletteOf(season);
        std::vector<TDemoCanvas> grass, path, water, sand, floor, stone, flowers;
        for (int32_t v = 0; v < kTileVariants; ++v) {
            grass.push_back(GrassTile(random, palette, season));
            path.push_back(PathTile(random, palette));
            water.push_back(WaterTile(random, palette, v));
            sand.push_back(Noisy(random, palette.Sand, 50));
            floor.push_back(FloorTile(random));
            stone.push_back(StoneTile(random));
            flowers.push_back(FlowerOverlay(random, v));
        }
        return { TileEntry(kGrass, grass), TileEntry(kPath, path), TileEntry(kWater, water),
            TileEntry(kSand, sand), TileEntry(kFloor, floor), TileEntry(kStone, stone),
            TileEntry(kFlowers, flowers) };
    }

    // ---- Objects ----

    TObjectEntryData ObjectEntry(
        int32_t id, const std::vector<TDemoCanvas>& frames, int32_t px, int32_t py, int32_t frameTime = 0)
    {
        // The list must not be empty, since the size is read from its first frame, and all frames
        // must share that size because their pixels are simply joined. Px and Py shift the picture
        // from its cell. More than one frame marks the object as animated.
        TObjectEntryData object { .Id = id,
            .AnimationKind = static_cast<uint8_t>(frames.size() > 1 ? 1 : 0),
            .FrameCount = static_cast<int32_t>(frames.size()),
            .Width = frames[0].Width(),
            .Height = frames[0].Height(),
            .Px = px,
            .Py = py,
            .FrameTime = frameTime,
            .Pixels = {} };
        for (const TDemoCanvas& frame : frames)
            object.Pixels.insert(object.Pixels.end(), frame.Pixels().begin(), frame.Pixels().end());
        return object;
    }

    void Shadow(TDemoCanvas& canvas, int32_t cx, int32_t cy, int32_t rx, int32_t ry)
    {
        // The shadow is painted in a marker colour rather than a real one. Callers draw it first,
        // so that the object's own pixels replace it where they overlap; drawn later it would
        // punch a hole in the object.
        canvas.FillEllipse(cx, cy, rx, ry, kA2ShadowMarker);
    }

    TDemoCanvas Tree(TDemoRandom& random, const TPalette& palette)
    {
        TDemoCanvas tree(64, 96);
        Shadow(tree, 34, 90, 20, 5);
        const uint16_t bark = A2RGB(12, 7, 3);
        tree.FillRect(27, 52, 10, 40, ShiftColor(bark, -3));
        tree.FillRect(28, 52, 8, 40, bark);
        tree.Line(32, 62, 20, 50, bark, 3);
        // Each blob is x, y and a horizontal radius; the vertical radius is about three quarters
        // of that. The first one gives a dark ellipse of 26 x 20 and a light one of 23 x 17, set
        // two pixels up and left so that the dark rim shows mostly below and to the right.
        const int32_t blobs[][3] = { { 32, 34, 26 }, { 18, 44, 14 }, { 46, 44, 14 }, { 24, 22, 14 },
            { 40, 20, 15 }, { 32, 12, 11 } };
        for (const auto& blob : blobs)
            tree.FillEllipse(blob[0], blob[1], blob[2], blob[2] * 3 / 4 + 1, ShiftColor(palette.Leaves, -3));
        // A second loop, not a second call in the first: otherwise the dark ellipse of a later
        // blob would cover the light one of an earlier blob and cut the crown into separate balls.
        for (const auto& blob : blobs)
            tree.FillEllipse(blob[0] - 2, blob[1] - 2, blob[2] - 3, blob[2] * 3 / 4 - 2, palette.Leaves);
        tree.Speckle(random, 4, 0, 58, 60, 160, ShiftColor(palette.Leaves, 5));
        tree.Speckle(random, 4, 0, 58, 60, 120, ShiftColor(palette.Leaves, -6));
        return tree;
    }

    TDemoCanvas Pine(TDemoRandom& random, const TPalette& palette, TSeason season)
    {
        TDemoCanvas pine(48, 96);
        Shadow(pine, 26, 90, 14, 4);
        pine.FillRect(21, 74, 6, 18, A2RGB(11, 6, 3));
        const uint16_t needles = A2RGB(3, 12, 6);
        for (int32_t tier = 0; tier < 4; ++tier) {
            // The tiers widen downwards and overlap. Tier 0 spans rows 4 to 36 with a half width
            // of 10, tier 1 starts at row 20, and tier 3 spans 52 to 78 with a half width of 22,
            // which still fits the 48 columns and hides the top of the trunk at row 74.
            int32_t top = 4 + tier * 16, bottom = 36 + tier * 14, half = 10 + tier * 4;
            pine.FillTriangle(24, top, 24 - half, bottom, 24 + half, bottom, ShiftColor(needles, -2));
            pine.FillTriangle(24, top + 2, 24 - half + 3, bottom - 1, 24 + half - 3, bottom - 1, needles);
            // The snow covers the upper half of each tier and takes its colour from the palette's
            // leaves. The needles themselves use a fixed colour, so a summer pine doesn't depend
            // on the palette.
            if (season == TSeason::Winter)
                pine.FillTriangle(24, top + 1, 24 - half / 2, top + (bottom - top) / 2, 24 + half / 2,
                    top + (bottom - top) / 2, palette.Leaves);
        }
        pine.Speckle(random, 4, 4, 40, 70, 60, ShiftColor(needles, 4));
        return pine;
    }

    TDemoCanvas Bush(TDemoRandom& random, const TPalette& palette)
    {
        TDemoCanvas bush(32, 28);
        Shadow(bush, 17, 23, 13, 3);
        bush.FillEllipse(10, 16, 8, 7, ShiftColor(palette.Leaves, -2));
        bush.FillEllipse(22, 16, 8, 7, ShiftColor(palette.Leaves, -2));
        bush.FillEllipse(16, 11, 9, 8, palette.Leaves);
        bush.Speckle(random, 2, 2, 28, 20, 40, ShiftColor(palette.Leaves, 5));
        bush.Speckle(random, 2, 2, 28, 20, 12, A2RGB(27, 6, 8));
        return bush;
    }

    TDemoCanvas Rock(TDemoRandom& random)
    {
        TDemoCanvas rock(32, 24);
        const uint16_t stone = A2RGB(16, 16, 17);
        Shadow(rock, 17, 19, 13, 3);
        rock.FillEllipse(15, 13, 12, 8, ShiftColor(stone, -4));
        rock.FillEllipse(14, 12, 10, 6, stone);
        rock.FillEllipse(11, 9, 4, 2, ShiftColor(stone, 6));
        rock.Speckle(random, 4, 6, 24, 14, 25, ShiftColor(stone, -7));
        return rock;
    }

    /// Walls stand this high, taller than a person (about 62 pixels), so doors fit the people using them.
    constexpr int32_t kWallHeight = 72;

    /// A front wall piece of one cell; it rises into the two cells above its own.
    TDemoCanvas WallPiece(bool window, bool door)
    {
        TDemoCanvas wall(32, kWallHeight);
        const uint16_t plaster = A2RGB(26, 23, 17), beam = A2RGB(12, 7, 3);
        wall.FillRect(0, 0, 32, kWallHeight, plaster);
        wall.FillRect(0, 0, 32, 3, beam);
        wall.FillRect(0, 30, 32, 2, beam);
        wall.FillRect(0, kWallHeight - 5, 32, 5, A2RGB(14, 13, 12));
        // The posts go on after the crossbeams and the footing and so run over them. Two pieces
        // side by side join their 3-pixel posts into one of 6 pixels.
        wall.FillRect(0, 0, 3, kWallHeight, beam);
        wall.FillRect(29, 0, 3, kWallHeight, beam);
        if (window) {
            wall.FillRect(8, 36, 16, 18, beam);
            wall.FillRect(10, 38, 12, 14, A2RGB(12, 18, 26));
            wall.FillRect(15, 38, 2, 14, beam);
            wall.FillRect(10, 44, 12, 2, beam);
        }
        if (door) {
            // The door reaches above the crossbeam at row 30, so the beam is painted over first.
            // The opening then runs from the arch's top near row 9 down to row 71, about 63 rows,
            // just enough for a person of 62 pixels.
            wall.FillRect(0, 30, 32, 2, plaster);
            wall.FillRect(5, 10, 22, kWallHeight - 10, beam);
            wall.FillRect(7, 14, 18, kWallHeight - 14, A2RGB(6, 4, 3));
            wall.FillEllipse(16, 14, 9, 5, A2RGB(6, 4, 3));
        }
        return wall;
    }

    /// A side wall seen end-on: a timber post and a plaster strip along the cell's outer edge.
    TDemoCanvas SideWall(bool left)
    {
        TDemoCanvas wall(32, kWallHeight);
        // The strip takes columns 0 to 9 on the left or 22 to 31 on the right, with the 3-pixel
        // post on the side facing the room. The other 22 columns stay unpainted.
        int32_t x = left ? 0 : 22;
        wall.FillRect(x, 0, 10, kWallHeight, A2RGB(22, 19, 14));
        wall.FillRect(left ? x + 7 : x, 0, 3, kWallHeight, A2RGB(12, 7, 3));
        return wall;
    }

    TDemoCanvas Fence()
    {
        TDemoCanvas fence(32, 32);
        const uint16_t wood = A2RGB(18, 12, 6);
        // The rails span the full cell width, so fence pieces in neighbouring cells join without a
        // gap. The posts are drawn after them and stand in front.
        fence.FillRect(0, 12, 32, 3, wood);
        fence.FillRect(0, 21, 32, 3, wood);
        for (int32_t x : { 3, 15, 27 }) {
            fence.FillRect(x, 6, 3, 24, ShiftColor(wood, -3));
            fence.FillTriangle(x, 6, x + 2, 6, x + 1, 4, ShiftColor(wood, -3));
        }
        return fence;
    }

    TDemoCanvas Fire(int32_t frame)
    {
        TDemoCanvas fire(32, 40);
        Shadow(fire, 16, 35, 12, 3);
        const uint16_t log = A2RGB(10, 6, 3);
        fire.Line(5, 35, 27, 30, log, 3);
        fire.Line(5, 30, 27, 35, log, 3);
        // The sway repeats every two frames and the height every three, so all four frames differ:
        // (-2, 16), (2, 19), (-2, 22) and (2, 16). The middle flame leans the opposite way from
        // the outer and inner ones.
        int32_t sway = frame % 2 == 0 ? -2 : 2, height = 16 + frame % 3 * 3;
        fire.FillTriangle(6, 32, 26, 32, 16 + sway, 32 - height, A2RGB(30, 12, 2));
        fire.FillTriangle(10, 32, 22, 32, 16 - sway, 34 - height * 3 / 4, A2RGB(31, 22, 4));
        fire.FillTriangle(13, 32, 19, 32, 16 + sway / 2, 32 - height / 2, A2RGB(31, 30, 18));
        return fire;
    }

    TDemoCanvas Well()
    {
        TDemoCanvas well(32, 48);
        const uint16_t stone = A2RGB(17, 17, 17), wood = A2RGB(14, 9, 4);
        Shadow(well, 17, 43, 14, 3);
        well.FillRect(5, 4, 3, 30, wood);
        well.FillRect(24, 4, 3, 30, wood);
        well.FillTriangle(2, 8, 30, 8, 16, 0, A2RGB(20, 7, 5));
        // The parts go from back to front: the rim, the dark water, then the front wall from row
        // 33 down, which covers the lower part of both ellipses. The rope comes last and ends at
        // row 26, the water's upper edge.
        well.FillEllipse(16, 33, 13, 8, ShiftColor(stone, -3));
        well.FillEllipse(16, 31, 11, 5, A2RGB(3, 5, 10));
        well.FillRect(3, 33, 26, 8, stone);
        well.Frame(3, 33, 26, 8, ShiftColor(stone, -5));
        well.Line(16, 8, 16, 26, A2RGB(22, 20, 14));
        return well;
    }

    std::vector<TObjectEntryData> Objects(TSeason season, uint32_t seed)
    {
        // Tiles and objects use separate generators, so a change to a tile picture leaves the
        // objects as they were.
        TDemoRandom random(seed);
        TPalette palette = PaletteOf(season);
        std::vector<TDemoCanvas> fire;
        for (int32_t frame = 0; frame < 4; ++frame)
            fire.push_back(Fire(frame));
        // The elements of a braced list are evaluated left to right, so tree, pine, bush and rock
        // draw from the generator in a fixed order; a plain argument list would not promise that.
        // The offsets put each object's foot in its cell: the tree's trunk is centred at column 32
        // and ends at row 91, which -16 and -70 move to column 16 and row 21. Walls get 24 - 72 =
        // -48, so their bottom meets the cell's bottom.
        return { ObjectEntry(kTree, { Tree(random, palette) }, -16, -70),
            ObjectEntry(kPine, { Pine(random, palette, season) }, -8, -70),
            ObjectEntry(kBush, { Bush(random, palette) }, 0, -6), ObjectEntry(kRock, { Rock(random) }, 0, -2),
            ObjectEntry(kWall, { WallPiece(false, false) }, 0, kCellHeight - kWallHeight),
            ObjectEntry(kWindowWall, { WallPiece(true, false) }, 0, kCellHeight - kWallHeight),
            ObjectEntry(kDoor, { WallPiece(false, true) }, 0, kCellHeight - kWallHeight),
            ObjectEntry(kLeftWall, { SideWall(true) }, 0, kCellHeight - kWallHeight),
            ObjectEntry(kRightWall, { SideWall(false) }, 0, kCellHeight - kWallHeight),
            ObjectEntry(kFence, { Fence() }, 0, -10), ObjectEntry(kFire, fire, 0, -18, 12),
            ObjectEntry(kWell, { Well() }, 0, -26) };
    }

    // ---- Roofs ----

    constexpr int32_t kHouseWidth = 6;
    // The front row counts as one of these, so the roofed part is one row less. PlaceHouse, Roof
    // and Roofs all work from this number.
    constexpr int32_t kHouseDepth = 6;
    /// How far the roof rises above the back row, covering the top of the back wall.
    constexpr int32_t kRoofRise = 56;
    /// How far the roof's lower edge stays above the front row, so the front wall's windows and door show.
    constexpr int32_t kRoofEave = -38;
    constexpr int32_t kRoofOverhang = 8;

    /// The roof over a house's back wall and inner rows, drawn from the cell at the inner rows' left end.
    TDemoCanvas Roof(const TPalette& palette)
    {
        // For the present numbers the picture is 6 * 32 + 2 * 8 = 208 wide and 5 * 24 - 38 + 56 =
        // 138 high. Roofs repeats the height formula for its offset, so the two must change
        // together.
        int32_t width = kHouseWidth * kCellWidth + 2 * kRoofOverhang;
        int32_t height = (kHouseDepth - 1) * kCellHeight + kRoofEave + kRoofRise;
        TDemoCanvas roof(width, height);
        int32_t ridge = 18;
        // The far slope above the ridge, then the near slope in rows of tiles, then the eave.
        roof.FillRect(6, 0, width - 12, ridge, ShiftColor(palette.Roof, -5));
        roof.FillRect(0, ridge, width, height - ridge, palette.Roof);
        // Tile rows are 9 pixels apart: a 2-pixel line and then 7 rows of upright joints, which
        // fill exactly the gap above the line. Odd rows start 8 pixels in, half of the 16-pixel
        // tile width. The loop stops short of the last 4 rows, which belong to the eave.
        for (int32_t y = ridge + 8, row = 0; y < height - 4; y += 9, ++row) {
            roof.FillRect(0, y, width, 2, ShiftColor(palette.Roof, -6));
            for (int32_t x = row % 2 * 8; x < width; x += 16)
                roof.FillRect(x, y - 7, 1, 7, ShiftColor(palette.Roof, -3));
        }
        // Hipped ends: the two side slopes lie in shade.
        roof.FillTriangle(0, ridge, 0, height - 1, 34, ridge, ShiftColor(palette.Roof, -4));
        roof.FillTriangle(
            width - 1, ridge, width - 1, height - 1, width - 35, ridge, ShiftColor(palette.Roof, -7));
        // The ridge strip covers rows 15 to 19 and hides the seam between the slopes at row 18, so
        // it must follow both slopes and the side triangles. The chimney is drawn last to stand in
        // front of it.
        roof.FillRect(0, ridge - 3, width, 5, ShiftColor(palette.Roof, -9));
        roof.FillRect(0, height - 4, width, 4, ShiftColor(palette.Roof, -10));
        roof.FillRect(width - 48, 2, 12, ridge, A2RGB(15, 14, 13));
        roof.FillRect(width - 50, 0, 16, 4, A2RGB(11, 10, 10));
        return roof;
    }

    std::vector<TObjectEntryData> Roofs(TSeason season)
    {
        // The offset is taken from the cell in row hy + 4, where PlaceHouse sets RoofId: 24 - 38 -
        // 138 = -152. The picture then starts 56 pixels above the back row and ends 38 pixels
        // above the front row. The front wall rises 48 above its row, so the roof overlaps its top
        // 10 rows, and the door frame begins just at row 10.
        int32_t height = (kHouseDepth - 1) * kCellHeight + kRoofEave + kRoofRise;
        return { ObjectEntry(
            kRoof, { Roof(PaletteOf(season)) }, -kRoofOverhang, kCellHeight + kRoofEave - height) };
    }

    // ---- Maps ----

    class TMapBuilder {
    public:
        // The seed fixes the whole map: tile frames and scattered objects come from this one
        // generator, so the same calls in the same order give the same cells.
        TMapBuilder(int32_t width, int32_t height, uint32_t seed)
            : FWidth(width)
            , FHeight(height)
            , FCells(static_cast<size_t>(width * height))
            , FRandom(seed)
        {
        }

        bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < FWidth && y < FHeight; }
        // Cells lie row by row, so in a map 80 wide the cell (3, 2) is number 163. There is no
        // range check: call Inside first or be sure of the coordinates.
        TMapCell& Cell(int32_t x, int32_t y) { return FCells[static_cast<size_t>(y * FWidth + x)]; }
        TDemoRandom& Random() { return FRandom; }
        const std::vector<TMapCell>& Cells() const { return FCells; }

        void Ground(int32_t x, int32_t y, uint16_t tile)
        {
            // Cells outside are skipped before the draw below, so they use up no random number.
            // Painting a cell twice uses two, and the later tile wins; object and flags stay as
            // they were.
            if (!Inside(x, y))
                return;
            Cell(x, y).TileId = tile;
            Cell(x, y).TileFrame = static_cast<uint8_t>(FRandom.Next(kTileVariants));
        }
        void GroundRect(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t tile)
        {
            for (int32_t y = top; y < top + height; ++y)
                for (int32_t x = left; x < left + width; ++x)
                    Ground(x, y, tile);
        }
        void Object(int32_t x, int32_t y, uint16_t object, bool blocked)
        {
            if (!Inside(x, y))
                return;
            // The object replaces an earlier one, but flags are only added. Passing false for
            // blocked does not open a cell that is already blocked, and a flag such as kUnderRoof
            // survives.
            Cell(x, y).ObjectId = object;
            if (blocked)
                Cell(x, y).Flags |= kBlocked;
        }
        /// True when only plain grass lies from `up` rows above to `down` rows below and `side` columns on
        /// either side, so that something as tall as `up` cells placed here covers nothing else.
        bool Clear(int32_t x, int32_t y, int32_t side, int32_t up, int32_t down)
        {
            for (int32_t dy = -up; dy <= down; ++dy)
                for (int32_t dx = -side; dx <= side; ++dx) {
                    // Cells beyond the map's border don't count against the place.
                    if (!Inside(x + dx, y + dy))
                        continue;
                    const TMapCell& cell = Cell(x + dx, y + dy);
                    // Flowers laid in OverId are not looked at, so they don't keep other objects
                    // away. Tile 0, a cell with no ground set, passes as grass.
                    if (cell.ObjectId != 0 || cell.Flags != 0 || (cell.TileId != kGrass && cell.TileId != 0))
                        return false;
                }
            return true;
        }

    private:
        int32_t FWidth;
        int32_t FHeight;
        std::vector<TMapCell> FCells;
        TDemoRandom FRandom;
    };

    /// A house of 6 x 6 cells with its top-left cell at (hx, hy): back wall, side walls, a front wall
    /// with two windows and a door at hx + 2 (the only way in), a floor, the roof over the back five rows.
    void PlaceHouse(TMapBuilder& map, int32_t hx, int32_t hy)
    {
        // The flags and the roof are written through Cell, which has no range check, so the whole
        // house must lie inside the map. The floor goes under the walls as well, since the side
        // walls leave most of their cell unpainted.
        for (int32_t y = hy; y < hy + kHouseDepth; ++y)
            for (int32_t x = hx; x < hx + kHouseWidth; ++x) {
                map.Ground(x, y, kFloor);
                if (y < hy + kHouseDepth - 1)
                    map.Cell(x, y).Flags |= kUnderRoof;
            }
        for (int32_t x = hx; x < hx + kHouseWidth; ++x) {
            map.Object(x, hy, kWall, true);
            int32_t front = hy + kHouseDepth - 1;
            // The door is the one front cell that is not blocked. For a house at (8, 32) it is at
            // (10, 37), with windows at x = 9 and x = 12.
            if (x == hx + 2)
                map.Object(x, front, kDoor, false);
            else
                map.Object(x, front, x == hx + 1 || x == hx + 4 ? kWindowWall : kWall, true);
        }
        // The corners already belong to the back and front walls, so the side walls take only the
        // rows between.
        for (int32_t y = hy + 1; y < hy + kHouseDepth - 1; ++y) {
            map.Object(hx, y, kLeftWall, true);
            map.Object(hx + kHouseWidth - 1, y, kRightWall, true);
        }
        // This must be the left cell of the last roofed row, as the offset in Roofs is computed
        // from it.
        map.Cell(hx, hy + kHouseDepth - 2).RoofId = kRoof;
        map.GroundRect(hx + 2, hy + kHouseDepth, 1, 1, kPath);
    }

    void PlacePond(TMapBuilder& map, int32_t cx, int32_t cy, int32_t rx, int32_t ry)
    {
        for (int32_t y = cy - ry - 1; y <= cy + ry + 1; ++y)
            for (int32_t x = cx - rx - 1; x <= cx + rx + 1; ++x) {
                int64_t dx = x - cx, dy = y - cy;
                // This is the ellipse test dx²/rx² + dy²/ry² < 1 multiplied by rx² * ry², which
                // keeps it in whole numbers. With rx = 7 and ry = 4 the limit is 784: dx = 6 gives
                // 576 and is water, dx = 7 gives exactly 784 and is sand.
                int64_t inner = dx * dx * ry * ry + dy * dy * rx * rx;
                if (inner < int64_t { rx } * rx * ry * ry) {
                    map.Ground(x, y, kWater);
                    // Water blocks the way while the sand around it stays walkable. Cell is
                    // unchecked here, so the water must lie inside the map.
                    map.Cell(x, y).Flags |= kBlocked;
                } else if (inner < int64_t { rx + 1 } * (rx + 1) * (ry + 1) * (ry + 1)) {
                    map.Ground(x, y, kSand);
                }
            }
    }

    /// Trees along the edge, then trees, bushes, rocks and flowers on free grass.
    void Scatter(TMapBuilder& map, int32_t width, int32_t height, TSeason season)
    {
        // In winter both choices below are pines.
        uint16_t tree = season == TSeason::Winter ? kPine : kTree;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
                // The two outer cells on each side are all blocked: every second one by a tree,
                // the others by the flag alone. This closes the map's border, and the trees still
                // look spaced out.
                if (edge) {
                    if ((x + y) % 2 == 0)
                        map.Object(x, y, map.Random().Chance(50) ? kPine : tree, true);
                    else
                        map.Cell(x, y).Flags |= kBlocked;
                    continue;
                }
                // The scan runs from top to bottom, so this also sees what was scattered in the
                // four rows above and keeps objects from covering each other. Blocked edge cells
                // count too: at y = 5 row 1 is still in reach, so the first row that can get
                // anything is 6.
                if (!map.Clear(x, y, 1, 4, 3))
                    continue;
                // Out of 100, rolls 0 and 1 give a pine, 2 to 4 the season's tree, 5 to 7 a bush,
                // 8 a rock and 9 to 16 flowers in summer. In winter those last rolls leave the
                // cell empty, as do all higher ones in both seasons.
                uint32_t roll = map.Random().Next(100);
                if (roll < 5)
                    map.Object(x, y, roll < 2 ? kPine : tree, true);
                else if (roll < 8)
                    map.Object(x, y, kBush, true);
                else if (roll < 9)
                    map.Object(x, y, kRock, true);
                else if (roll < 17 && season == TSeason::Summer) {
                    map.Cell(x, y).OverId = kFlowers;
                    map.Cell(x, y).OverFrame = static_cast<uint8_t>(map.Random().Next(kTileVariants));
                }
            }
    }

    std::vector<TMapCell> SouthMap()
    {
        constexpr int32_t size = 80;
        TMapBuilder map(size, size, 1001);
        // Grass comes first and the rest is painted over it, the stone square last so that it
        // covers the crossing of the roads. The roads start at 2 and leave the two border cells to
        // the trees.
        map.GroundRect(0, 0, size, size, kGrass);
        map.GroundRect(2, 38, size - 4, 2, kPath);
        map.GroundRect(2, 60, size - 4, 2, kPath);
        map.GroundRect(38, 2, 2, size - 4, kPath);
        map.GroundRect(33, 33, 12, 12, kStone);
        map.Object(36, 36, kWell, true);
        map.Object(42, 42, kFire, true);
        // The front row of these houses is 32 + 5 = 37, so the path cell before the door falls on
        // row 38, the road's first row. The houses at 54 meet the road at row 60 in the same way.
        for (int32_t hx : { 8, 18, 46, 56 })
            PlaceHouse(map, hx, 32);
        for (int32_t hx : { 10, 24, 48 })
            PlaceHouse(map, hx, 54);
        for (int32_t x = 64; x < 72; ++x)
            map.Object(x, 36, kFence, true);
        PlacePond(map, 62, 70, 7, 4);
        PlacePond(map, 20, 14, 5, 3);
        // Scatter must come last: it finds free grass by reading what the calls above have placed,
        // and anything built later could land on its trees.
        Scatter(map, size, size, TSeason::Summer);
        return map.Cells();
    }

    std::vector<TMapCell> NorthMap()
    {
        constexpr int32_t size = 40;
        TMapBuilder map(size, size, 2002);
        map.GroundRect(0, 0, size, size, kGrass);
        map.GroundRect(2, 19, size - 4, 2, kPath);
        map.GroundRect(19, 2, 2, size - 4, kPath);
        // The door is at (24, 17) and its path cell at (24, 18), which touches the road at row 19.
        PlaceHouse(map, 22, 12);
        map.Object(17, 23, kFire, true);
        PlacePond(map, 9, 30, 4, 3);
        Scatter(map, size, size, TSeason::Winter);
        return map.Cells();
    }

    /// The mini-map picture: every cell a square of the colour of what stands on it.
    TDemoCanvas MiniMap(const std::vector<TMapCell>& cells, int32_t size, TSeason season)
    {
        constexpr int32_t picture = 320;
        TPalette palette = PaletteOf(season);
        // Maps of 80 and 40 cells give squares of 4 and 8 pixels that fill the picture exactly. A
        // size that doesn't divide 320 would leave a strip at the right and bottom unpainted. The
        // cells must number size * size.
        int32_t scale = picture / size;
        TDemoCanvas canvas(picture, picture);
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const TMapCell& cell = cells[static_cast<size_t>(y * size + x)];
                uint16_t color = cell.TileId == kWater              ? palette.Water
                    : cell.TileId == kPath || cell.TileId == kStone ? palette.Path
                    : cell.TileId == kSand                          ? palette.Sand
                                                                    : palette.Grass;
                bool wall = cell.ObjectId == kWall || cell.ObjectId == kWindowWall || cell.ObjectId == kDoor
                    || cell.ObjectId == kLeftWall || cell.ObjectId == kRightWall;
                // The flag covers a house's back five rows and the wall test its front row, so a
                // house shows as one full block and its floor never appears. Plants come next; a
                // well, fire, fence or rock leaves the ground's colour.
                if ((cell.Flags & kUnderRoof) != 0 || wall)
                    color = palette.Roof;
                else if (cell.ObjectId == kTree || cell.ObjectId == kPine || cell.ObjectId == kBush)
                    color = ShiftColor(palette.Leaves, -4);
                canvas.FillRect(x * scale, y * scale, scale, scale, color);
            }
        return canvas;
    }

    void WriteMiniMap(
        TDemoFiles& files, const char* name, const std::vector<TMapCell>& cells, int32_t size, TSeason season)
    {
        TDemoCanvas picture = MiniMap(cells, size, season);
        files.Encoded(name, EncodeBmp8({ picture.Pixels(), picture.Width(), picture.Height() }));
    }

    void WriteLibraries(TDemoFiles& files, const std::string& prefix, TSeason season, uint32_t seed)
    {
        // The inner calls finish before Written runs, so it gets the writer's result under the
        // same name that was prepared. Each library is written together with an .hdf file of the
        // same stem.
        files.Written(prefix + "til.til",
            WriteTileLibrary(
                files.Prepare(prefix + "til.til"), Tiles(season, seed), files.PathOf(prefix + "til.hdf")));
        // The seed plus one gives the objects their own random numbers, so callers should keep the
        // seeds of two worlds more than one apart. The roofs below use no random numbers and are
        // stored in the object format.
        files.Written(prefix + "obj.obj",
            WriteObjectLibrary(files.Prepare(prefix + "obj.obj"), Objects(season, seed + 1),
                files.PathOf(prefix + "obj.hdf")));
        files.Written(prefix + "rof.Obj",
            WriteObjectLibrary(
                files.Prepare(prefix + "rof.Obj"), Roofs(season), files.PathOf(prefix + "rof.hdf")));
    }

} // namespace

void WriteDemoWorld(TDemoFiles& files)
{
    WriteLibraries(files, "South", TSeason::Summer, 11);
    WriteLibraries(files, "North", TSeason::Winter, 21);
    std::vector<TMapCell> south = SouthMap(), north = NorthMap();
    // The sizes repeat the constants inside SouthMap and NorthMap and must change with them, here
    // and in the mini-map calls. The mini-maps are made from the same cells as the map files, so
    // they show the same world.
    files.Written("south.map", WriteMapFile(files.Prepare("south.map"), 80, 80, south));
    files.Written("north.map", WriteMapFile(files.Prepare("north.map"), 40, 40, north));
    WriteMiniMap(files, "south.bmp", south, 80, TSeason::Summer);
    WriteMiniMap(files, "north.bmp", north, 40, TSeason::Winter);
}

} // namespace kesto
