// Tile and object libraries: loading, header files, frames and idle release.
#include "world/ObjectDataList.h"
#include "world/TileDataList.h"

#include "platform/PathResolver.h"
#include "tests/support/TempDir.h"
#include "tools/WorldLibraryWriter.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    /// A 32 x 24 tile of `frames` frames whose frame f is filled with colour base + f.
    TTileEntryData Tile(int32_t id, uint16_t base, int32_t frames = 1)
    {
        // FactorC alone carries the frame count; the other two factors keep their defaults. Frames
        // follow one another in Pixels, 768 values each, so frame 1 of Tile(7, 900, 2) starts at
        // index 768 and is filled with 901.
        TTileEntryData tile;
        tile.Id = id;
        tile.FactorC = frames;
        for (int32_t f = 0; f < frames; ++f)
            tile.Pixels.insert(tile.Pixels.end(), 32 * 24, static_cast<uint16_t>(base + f));
        return tile;
    }

    // Gives each pixel its own colour, base + f * 100 + i with i counted row by row, so a wrong
    // row length or frame offset shows up as a wrong value. Frames larger than 100 pixels would
    // share colours. The offsets put the object's origin at the middle of its bottom edge.
    TObjectEntryData Object(int32_t id, int32_t width, int32_t height, int32_t frames, uint16_t base)
    {
        TObjectEntryData object { id, uint8_t(frames > 1 ? 1 : 0), frames, width, height, -width / 2, -height,
            15, {} };
        for (int32_t f = 0; f < frames; ++f)
            for (int32_t i = 0; i < width * height; ++i)
                object.Pixels.push_back(static_cast<uint16_t>(base + f * 100 + i));
        return object;
    }

    // Dir comes before Files because the resolver is built from its path.
    class LibraryTest : public testing::Test {
    protected:
        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
    };

    TEST_F(LibraryTest, TileFramesLaterIdWinsAndOutOfRangeGivesClearedImage)
    {
        // Id 7 is written twice on purpose. Count still gives 3 because it counts entries, not
        // different ids, and frame 2 exists only in the entry that loses.
        ASSERT_TRUE(WriteTileLibrary(
            Dir.Path() / "Southtil.til", { Tile(7, 100, 3), Tile(9, 500), Tile(7, 900, 2) }));
        TTileDataList tiles(Files);
        // Spelled in other letter case than the file on disk, which must still be found.
        tiles.LoadFromFile("southtil.TIL");
        EXPECT_EQ(tiles.Count(), 3);
        EXPECT_EQ(tiles.GetTileImage(7, 1, 10).Pixel(31, 23), 901) << "the later entry with id 7";
        EXPECT_EQ(tiles.GetTileImage(9, 0, 10).Pixel(0, 0), 500);
        EXPECT_EQ(tiles.GetTileImage(7, 2, 10).Pixel(0, 0), 0) << "frame A x B x C is past the end";
        EXPECT_EQ(tiles.GetTileImage(8, 0, 10).Pixel(0, 0), 0);
        EXPECT_EQ(tiles.GetTileImage(6000, 0, 10).Pixel(0, 0), 0);
        EXPECT_EQ(tiles.GetTileImage(9, 0, 10).Width(), 32);
    }

    TEST_F(LibraryTest, HeaderFileListsTheEntriesEvenWhenTheLibraryHasMore)
    {
        // Written twice: the first call leaves a header file listing one tile, the second replaces
        // only the library, now with two. The loader follows the header file, so id 2 stays
        // unknown although its pixels are in the library.
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "a.til", { Tile(1, 10) }, Dir.Path() / "a.hdf"));
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "a.til", { Tile(1, 10), Tile(2, 20) }));
        TTileDataList tiles(Files);
        tiles.LoadFromFile("a.til");
        EXPECT_EQ(tiles.Count(), 1);
        EXPECT_EQ(tiles.GetTileImage(1, 0, 1).Pixel(3, 3), 10) << "offsets from the header file";
        EXPECT_EQ(tiles.GetTileImage(2, 0, 1).Pixel(3, 3), 0);
    }

    TEST_F(LibraryTest, DamagedOrMissingLibrariesAreEmptyAndTheSameNameIsNotReadAgain)
    {
        Dir.Write("bad.til", std::string(5000, 'x'));
        TTileDataList tiles(Files);
        tiles.LoadFromFile("bad.til");
        EXPECT_EQ(tiles.Count(), 0);
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "ok.til", { Tile(1, 10), Tile(2, 20) }));
        std::string bytes = Dir.Read("ok.til");
        // The cut falls inside the pixels of the first tile, so the second record lies past the
        // end of the file.
        Dir.Write("cut.til", bytes.substr(0, TTileDataList::kHeaderSize + 113 + 100));
        tiles.LoadFromFile("cut.til");
        EXPECT_EQ(tiles.Count(), 0) << "the second record cannot be read: the whole library is dropped";

        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "one.til", { Tile(1, 10) }));
        // The same cut in a library of one tile: its record is whole, so the entry counts, but its
        // picture comes out cleared.
        Dir.Write("short.til", Dir.Read("one.til").substr(0, TTileDataList::kHeaderSize + 113 + 100));
        tiles.LoadFromFile("short.til");
        EXPECT_EQ(tiles.Count(), 1) << "only the pixels of the last entry are cut";
        EXPECT_EQ(tiles.GetTileImage(1, 0, 1).Pixel(0, 0), 0) << "they cannot be read";

        // Frame factors whose product overflows 64 bits.
        std::string huge = Dir.Read("one.til");
        // Sets three 4-byte fields of the first record to 2147483647 each; their product is about
        // 2 to the power of 93. Replacing 4 bytes by 4 keeps the rest of the file in place.
        for (int field : { 5, 9, 13 })
            huge.replace(TTileDataList::kHeaderSize + field, 4, "\xFF\xFF\xFF\x7F");
        Dir.Write("huge.til", huge);
        tiles.LoadFromFile("huge.til");
        EXPECT_EQ(tiles.Count(), 0);

        tiles.LoadFromFile("ok.til");
        // Changes the file behind the loaded list: a second read would give a count of 1.
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "ok.til", { Tile(1, 10) }));
        tiles.LoadFromFile("ok.til");
        EXPECT_EQ(tiles.Count(), 2) << "same name: nothing happens";
        tiles.LoadFromFile("missing.til");
        EXPECT_EQ(tiles.FileName(), "ok.til");
    }

    TEST_F(LibraryTest, IdlePixelsAreReleasedAndReadAgainOnNextUse)
    {
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "a.til", { Tile(1, 10), Tile(2, 20) }));
        TTileDataList tiles(Files);
        tiles.LoadFromFile("a.til");
        // The last argument is the tick of use, which decides later whether the pixels count as
        // idle: tile 1 is used at 100, tile 2 at 25000.
        ASSERT_EQ(tiles.GetTileImage(1, 0, 100).Pixel(0, 0), 10);
        ASSERT_EQ(tiles.GetTileImage(2, 0, 25000).Pixel(0, 0), 20);
        // Rewrite the file with other colours at the same places: only released tiles show them.
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "a.til", { Tile(1, 11), Tile(2, 21) }));
        tiles.ReleaseIdle(30000);
        // Passes 100 again, so that this check does not renew the tile's time of use. At 30001
        // tile 1 has then been idle for 29901 ticks and tile 2 for only 5001.
        EXPECT_EQ(tiles.GetTileImage(1, 0, 100).Pixel(0, 0), 10) << "30000 is not more than 30000 after 0";
        tiles.ReleaseIdle(30001);
        EXPECT_EQ(tiles.GetTileImage(2, 0, 30001).Pixel(0, 0), 20) << "used at 25000: kept";
        EXPECT_EQ(tiles.GetTileImage(1, 0, 30001).Pixel(0, 0), 11) << "idle since 100: released";
    }

    TEST_F(LibraryTest, ObjectsOfBothVersionsAndTheirHeaderFile)
    {
        ASSERT_TRUE(WriteObjectLibrary(Dir.Path() / "Southobj.obj",
            { Object(3, 6, 5, 4, 1000), Object(4, 2, 2, 1, 7) }, Dir.Path() / "Southobj.hdf"));
        TObjectDataList objects(Files);
        objects.LoadFromFile("Southobj.obj");
        const TObjectInfo* tree = objects.GetObjectInfo(3);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->AnimationKind, 1);
        EXPECT_EQ(tree->FrameCount, 4);
        EXPECT_EQ(tree->FrameTime, 15);
        // Check this reference before the next GetObjectImage call, which draws into the same
        // shared image.
        const TA2Image& frame = objects.GetObjectImage(3, 2, 1);
        EXPECT_EQ(frame.Height(), 5);
        EXPECT_EQ(frame.Px(), -3);
        EXPECT_EQ(frame.Py(), -5);
        // Row 4, column 5 of a 6 wide frame is pixel 4 * 6 + 5 = 29, and frame 2 adds 200.
        EXPECT_EQ(frame.Pixel(5, 4), 1000 + 200 + 29)
            << "rows kept apart although the width is not a multiple of 4";
        EXPECT_EQ(objects.GetObjectImage(3, 4, 1).Width(), 32) << "frame past the count: cleared 32 x 24";
        EXPECT_EQ(objects.GetObjectInfo(5120), nullptr);
        EXPECT_EQ(objects.GetObjectImage(5120, 0, 1).Pixel(0, 0), 0);

        ASSERT_TRUE(WriteObjectLibraryVersion2(Dir.Path() / "old.obj", { Object(8, 4, 3, 1, 50) }));
        TObjectDataList old(Files);
        old.LoadFromFile("old.obj");
        ASSERT_NE(old.GetObjectInfo(8), nullptr);
        EXPECT_EQ(old.GetObjectInfo(8)->FrameCount, 1);
        EXPECT_EQ(old.GetObjectInfo(8)->AnimationKind, 0);
        EXPECT_EQ(old.GetObjectImage(8, 0, 1).Pixel(3, 2), 50 + 11);

        // The length of 8 is given so that the zero byte at the end of the magic becomes part of
        // the string.
        Dir.Write("other.obj", std::string("BRVOBJ9\0", 8) + "xxxxxxxx");
        old.LoadFromFile("other.obj");
        EXPECT_EQ(old.FileName(), "old.obj") << "an unknown magic leaves the library as it is";
    }

    TEST_F(LibraryTest, SharedImageShowsNothingOfThePictureBefore)
    {
        // Object 1 is 30 wide: its image has two padding columns that object 2 (32 wide) fills.
        ASSERT_TRUE(
            WriteObjectLibrary(Dir.Path() / "o.obj", { Object(1, 30, 2, 1, 100), Object(2, 32, 2, 1, 500) }));
        TObjectDataList objects(Files);
        objects.LoadFromFile("o.obj");
        // Object 2 has to be drawn first: it leaves 563 in column 31, which would show through
        // below if the padding were not cleared.
        EXPECT_EQ(objects.GetObjectImage(2, 0, 1).Pixel(31, 1), 500 + 63);
        const TA2Image& image = objects.GetObjectImage(1, 0, 1);
        EXPECT_EQ(image.Width(), 32);
        // Row 1 begins at pixel 30, the object's real width, not at the padded 32: 30 + 29 = 59.
        EXPECT_EQ(image.Pixel(29, 1), 100 + 59);
        EXPECT_EQ(image.Pixel(31, 1), 0);

        // A tile smaller than the shared 32 x 24 image shows black around it.
        TTileEntryData small { 3, 1, 1, 1, 16, 8, std::vector<uint16_t>(16 * 8, 700) };
        ASSERT_TRUE(WriteTileLibrary(Dir.Path() / "t.til", { Tile(2, 300), small }));
        TTileDataList tiles(Files);
        tiles.LoadFromFile("t.til");
        // Fills the whole shared image with 300 first, so anything left of it around the small
        // tile would be seen at (20, 20).
        EXPECT_EQ(tiles.GetTileImage(2, 0, 1).Pixel(20, 20), 300);
        EXPECT_EQ(tiles.GetTileImage(3, 0, 1).Pixel(15, 7), 700);
        EXPECT_EQ(tiles.GetTileImage(3, 0, 1).Pixel(20, 20), 0);
    }

} // namespace
} // namespace kesto
