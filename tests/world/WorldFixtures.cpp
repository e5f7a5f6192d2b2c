// The world tests' game folder, drawn procedurally.
#include "tests/world/WorldFixtures.h"

#include "gfx/A2Color.h"
#include "platform/ByteWriter.h"
#include "tools/MapFileWriter.h"
#include "tools/WorldLibraryWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace kesto::test {

namespace {

    using TPaint = std::function<uint16_t(int32_t x, int32_t y)>;

    // Row by row with x running fastest, so pixel (x, y) lands at y * width + x. Tile and Object
    // rely on that order when they append one frame after another.
    std::vector<uint16_t> Paint(int32_t width, int32_t height, const TPaint& paint)
    {
        std::vector<uint16_t> pixels;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                pixels.push_back(paint(x, y));
        return pixels;
    }

    // Paints each frame at the fixed tile size of 32 x 24 and joins them in list order, so frame f
    // starts at pixel f * 768. The two water frames give 1536 pixels and a FactorC of 2.
    TTileEntryData Tile(uint16_t id, const std::vector<TPaint>& frames)
    {
        TTileEntryData tile;
        tile.Id = id;
        tile.FactorC = static_cast<int32_t>(frames.size());
        for (const TPaint& frame : frames) {
            auto pixels = Paint(32, 24, frame);
            tile.Pixels.insert(tile.Pixels.end(), pixels.begin(), pixels.end());
        }
        return tile;
    }

    // A repeatable speckle instead of random noise, so the same pixels come out on each run. Pixel
    // (1, 1) gives 21 % 5 = 1, hence A2RGB(4, 14, 3).
    uint16_t Grass(int32_t x, int32_t y)
    {
        int32_t n = (x * 7 + y * 13 + x * y) % 5;
        return A2RGB(3 + n % 2, 13 + n, 3);
    }

    uint16_t Path(int32_t x, int32_t y)
    {
        return (x * 3 + y * 5) % 7 == 0 ? A2RGB(14, 11, 6) : A2RGB(18, 15, 9);
    }

    // Two discs of radius 2 around (8, 8) and (22, 15). The test x < 16 tells which disc a petal
    // pixel belongs to, and the rest stays 0 as the overlay needs.
    uint16_t Flowers(int32_t x, int32_t y)
    {
        bool petal
            = (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 4 || (x - 22) * (x - 22) + (y - 15) * (y - 15) <= 4;
        return petal ? (x < 16 ? A2RGB(31, 8, 12) : A2RGB(31, 28, 6)) : 0;
    }

    // Slanted stripes, light for two of nine steps. A phase adds 5 to the sum, so the stripes move
    // between frames: (0, 0) is light in phase 0 and dark in phase 1, where the sum is 5.
    uint16_t Water(int32_t x, int32_t y, int32_t phase)
    {
        return (x + y * 2 + phase * 5) % 9 < 2 ? A2RGB(12, 20, 30) : A2RGB(4, 9, 22);
    }

    // The flag after the id is 1 when there is more than one frame, and the 20 is given to still
    // objects too. The inner lambda adds the frame number to Paint's two coordinates, so one
    // painter can draw a whole animation.
    TObjectEntryData Object(uint16_t id, int32_t frames, int32_t width, int32_t height, int32_t px,
        int32_t py, const std::function<uint16_t(int32_t, int32_t, int32_t)>& paint)
    {
        TObjectEntryData object { id, uint8_t(frames > 1 ? 1 : 0), frames, width, height, px, py, 20, {} };
        for (int32_t f = 0; f < frames; ++f) {
            auto pixels = Paint(width, height, [&](int32_t x, int32_t y) { return paint(f, x, y); });
            object.Pixels.insert(object.Pixels.end(), pixels.begin(), pixels.end());
        }
        return object;
    }

    /// A round crown on a trunk, standing on its cell with a shadow to the right.
    uint16_t Tree(int32_t, int32_t x, int32_t y)
    {
        // The crown is a disc of radius 14 around (16, 18), so dy runs from -14 to 14 and the
        // green falls from 18 at the top to 11 at the bottom. It is tested before the trunk and
        // therefore covers the trunk's first rows.
        int32_t dx = x - 16, dy = y - 18;
        if (dx * dx + dy * dy <= 196)
            return (dx + dy) % 5 == 0 ? A2RGB(2, 10, 2) : A2RGB(4, 18 - (dy + 14) / 4, 4);
        if (x >= 14 && x <= 18 && y >= 30)
            return A2RGB(12, 7, 3);
        if (y >= 40 && x > 18 && x < 30)
            return kA2ShadowMarker;
        return 0;
    }

    // The basin is columns 4..28 from row 18 down. The jet above it grows with the frame: in frame
    // 0 it is 5 wide and starts at row 12, in frame 2 it is 7 wide and starts at row 4.
    uint16_t Fountain(int32_t frame, int32_t x, int32_t y)
    {
        int32_t dx = x - 16;
        if (y >= 18 && dx * dx <= 144)
            return A2RGB(20, 20, 22);
        if (y < 18 && dx * dx <= (frame + 1) * 4 && y >= 12 - frame * 4)
            return A2RGB(18, 26, 31);
        return 0;
    }

    // Courses of six rows, each opening with a dark row. The upright joints are 16 pixels apart
    // and shift by 8 per course: at x 0 and 16 in the first, at 8 and 24 in the second.
    uint16_t RoofPiece(int32_t, int32_t x, int32_t y)
    {
        return y % 6 == 0 || (x + (y / 6) * 8) % 16 == 0 ? A2RGB(14, 4, 3) : A2RGB(22, 7, 5);
    }

    uint16_t RoofEave(int32_t frame, int32_t x, int32_t y)
    {
        return y >= 24 ? kA2ShadowMarker : RoofPiece(frame, x, y);
    }

    bool InHouse(int32_t x, int32_t y) { return x >= 22 && x <= 26 && y >= 15 && y <= 18; }

    /// A "BRV1" image library of pictures painted by `paint` (x, y, picture index).
    void WriteImageLibrary(const std::filesystem::path& path,
        const std::vector<std::pair<int32_t, int32_t>>& sizes,
        const std::function<uint16_t(int32_t, int32_t, int32_t)>& paint)
    {
        // After the count and a zeroed block, each picture has its size, three zero numbers and
        // its pixels. Rows are padded with zeros to a multiple of four pixels, so a picture 3 wide
        // stores 4 per row and one 12 wide stores 12.
        TByteWriter out;
        out.Text("BRV1");
        out.I32(static_cast<int32_t>(sizes.size()));
        out.Zeros(4 + 1024);
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto [width, height] = sizes[i];
            out.I32(width);
            out.I32(height);
            out.I32(0);
            out.I32(0);
            out.I32(0);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < (width + 3) / 4 * 4; ++x)
                    out.U16(x < width ? paint(x, y, static_cast<int32_t>(i)) : 0);
        }
        std::filesystem::create_directories(path.parent_path());
        out.SaveTo(path);
    }

} // namespace

std::vector<TMapCell> FixtureCells()
{
    // The steps in the loop build on each other: ground first, then flowers on grass, then water,
    // which drops the flower, then trees, which need grass and so stay out of the pond.
    std::vector<TMapCell> cells(kFixtureMapCells * kFixtureMapCells);
    for (int32_t y = 0; y < kFixtureMapCells; ++y)
        for (int32_t x = 0; x < kFixtureMapCells; ++x) {
            TMapCell& cell = cells[static_cast<size_t>(y * kFixtureMapCells + x)];
            cell.TileId = y == 20 || x == 14 ? kPathTile : kGrassTile;
            if ((x * 5 + y * 3) % 11 == 0 && cell.TileId == kGrassTile)
                cell.OverId = kFlowerTile;
            if (x >= 22 && x <= 25 && y >= 23 && y <= 26) {
                cell.TileId = kWaterTile;
                cell.TileFrame = static_cast<uint8_t>((x + y) % 2);
                cell.OverId = 0;
            }
            if ((x * 7 + y * 11) % 13 == 0 && cell.TileId == kGrassTile && !InHouse(x, y))
                cell.ObjectId = kTreeObject;
            // The ground stays as chosen above, only the overlay is cleared. Row 18 is the house's
            // lowest, so it gets the eave with the shadow band. Flag 0x04 marks the cell as under
            // a roof without blocking it.
            if (InHouse(x, y)) {
                cell.RoofId = y == 18 ? kRoofEave : kRoofPiece;
                cell.Flags = 0x04;
                cell.OverId = 0;
            }
        }
    // Cell (17, 23), set after the loop so that it would win over a tree placed there by the
    // pattern.
    cells[static_cast<size_t>(23 * kFixtureMapCells + 17)].ObjectId = kFountainObject;
    return cells;
}

// A failed ASSERT_TRUE returns from this function alone: the later files are not written, and the
// calling test goes on unless it checks for a fatal failure itself.
void WriteFixtureWorld(const std::filesystem::path& dir)
{
    ASSERT_TRUE(WriteMapFile(dir / "demo.map", kFixtureMapCells, kFixtureMapCells, FixtureCells()));
    std::vector<TTileEntryData> tiles { Tile(kGrassTile, { Grass }), Tile(kPathTile, { Path }),
        Tile(kFlowerTile, { Flowers }),
        Tile(kWaterTile,
            { [](int32_t x, int32_t y) { return Water(x, y, 0); },
                [](int32_t x, int32_t y) { return Water(x, y, 1); } }) };
    ASSERT_TRUE(WriteTileLibrary(dir / "demotil.til", tiles));
    std::vector<TObjectEntryData> objects { Object(kTreeObject, 1, 32, 48, 0, -24, Tree),
        Object(kFountainObject, 3, 32, 32, 0, -8, Fountain) };
    ASSERT_TRUE(WriteObjectLibrary(dir / "demoobj.obj", objects));
    // Roof ids 1 and 2 are the same numbers as the tree's and the fountain's. They do not clash
    // because the roofs go into a library file of their own.
    std::vector<TObjectEntryData> roofs { Object(kRoofPiece, 1, 32, 24, 0, -12, RoofPiece),
        Object(kRoofEave, 1, 32, 30, 0, -12, RoofEave) };
    ASSERT_TRUE(WriteObjectLibrary(dir / "demorof.obj", roofs));
}

void WriteWeatherLibraries(const std::filesystem::path& dir)
{
    // Rain: a slanted streak, then two splash rings.
    WriteImageLibrary(
        dir / "ect" / "rain.brv", { { 3, 10 }, { 8, 4 }, { 12, 5 } }, [](int32_t x, int32_t y, int32_t i) {
            // The streak steps one column right every four rows: rows 0..3 in column 0, 4..7 in
            // column 1, 8 and 9 in column 2.
            if (i == 0)
                return x == y / 4 ? A2RGB(20, 22, 26) : uint16_t { 0 };
            // The edge tests are joined with !=, so a corner, which lies on both a row edge and a
            // column edge, stays empty and the ring looks rounded. The limits 7 and 3, 11 and 4
            // follow from the sizes 8 x 4 and 12 x 5 above and must change with them.
            bool ring = i == 1 ? (y == 0 || y == 3) != (x == 0 || x == 7)
                               : (y == 0 || y == 4) != (x == 0 || x == 11);
            return ring ? A2RGB(18, 20, 24) : uint16_t { 0 };
        });
    WriteImageLibrary(dir / "ect" / "snow.brv", { { 3, 3 } },
        [](int32_t x, int32_t y, int32_t) { return x == 1 || y == 1 ? A2RGB(31, 31, 31) : uint16_t { 0 }; });
}

} // namespace kesto::test
