// Effect files of the three versions, damaged files, and the cache of loaded effects.
#include "world/EffectDataClass.h"
#include "world/EffectDataList.h"

#include "platform/PathResolver.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/EffectFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kesto {
namespace {

    using test::TEffectVersion;

    // Runs the loader on bytes in memory, without a folder or cache. Damaged input is not reported
    // here: tests judge a load by what the returned object holds.
    TEffectDataClass Loaded(const std::string& bytes)
    {
        std::istringstream stream(bytes);
        TEffectDataClass data;
        data.LoadFromStream(stream);
        return data;
    }

    /// Two frames using every field of layers A and B, bitmaps in all four lists, offsets and extra bytes.
    test::TEffectFile RichFile()
    {
        test::TEffectFile file;
        TEffectFrame first { .Lead = 7, .FrameTime = 12 };
        // Negative positions, and the 300 in layer B that needs more than one byte, expose a
        // reader that loses the sign or the high byte.
        first.Layers[0] = { .Index = 1, .X = -5, .Y = 9, .Reserved = 0x0101, .Mode = 3 };
        first.Layers[1] = { .Index = 0, .X = 300, .Y = -2, .Reserved = 0x0101, .Mode = 1 };
        first.Layers[2] = { .Index = 0, .X = 1, .Y = 2, .Reserved = 0x0101, .Mode = 4 };
        first.Layers[3] = { .Index = 0, .X = -1, .Y = -2, .Reserved = 0x0101, .Mode = 11 };
        TEffectFrame second { .Lead = 0, .FrameTime = 3 };
        // Index -1 marks a layer without a bitmap.
        second.Layers[0] = { .Index = -1, .Reserved = 0x0101, .Mode = 2 };
        second.Layers[1] = { .Index = 1, .X = 4, .Y = 4, .Reserved = 0x0101, .Mode = 0 };
        second.Layers[2] = { .Index = -1, .Reserved = 0x0101, .Mode = 3 };
        second.Layers[3] = { .Index = -1, .Reserved = 0x0101, .Mode = 11 };
        file.Frames = { first, second };
        // Sizes and colours all differ, so a bitmap read into the wrong list or order is noticed.
        // The colours must also survive being stored at 24 bits, because the version test compares
        // pixels exactly.
        file.Bitmaps[0] = { test::SolidBitmap(3, 2, 0x1234), test::SolidBitmap(5, 1, 0x0421) };
        file.Bitmaps[1] = { test::SolidBitmap(2, 2, 0x7C00), test::SolidBitmap(1, 3, 0x03E0) };
        file.Bitmaps[2] = { test::SolidBitmap(2, 1, 0x001F) };
        file.Bitmaps[3] = { test::SolidBitmap(1, 1, 0x7FFF) };
        // Each direction gets its own pair, from (-10, 0) for direction 0 to (11, -7) for
        // direction 7, so a swapped or shifted entry cannot pass.
        for (int dir = 0; dir < 8; ++dir)
            file.Offsets[static_cast<size_t>(dir)]
                = { static_cast<int16_t>(dir * 3 - 10), static_cast<int16_t>(-dir) };
        file.Extra = { 1, 2, 3, 4, 5, 6 };
        return file;
    }

    // ---- Versions ---------------------------------------------------------------------------------

    struct TVersionCase {
        const char* Name;
        TEffectVersion Version;
        // Colour depth at which the pictures are encoded. The loaded pixels must be the same
        // 16-bit values whichever depth is used.
        int BitCount;
    };

    class EffectFileVersion : public testing::TestWithParam<TVersionCase> { };

    TEST_P(EffectFileVersion, ReadsFramesOffsetsAndBitmaps)
    {
        test::TEffectFile file = RichFile();
        // The same object is encoded and then compared with the result, so for Efd0 it is first
        // changed to what such a load should give.
        bool efd0 = GetParam().Version == TEffectVersion::Efd0;
        if (efd0) {
            // The old format has two layers: the reader supplies absent C and D layers of fixed modes.
            for (TEffectFrame& frame : file.Frames) {
                frame.Layers[2] = { .Index = -1, .Reserved = 0x0101, .Mode = 3 };
                frame.Layers[3] = { .Index = -1, .Reserved = 0x0101, .Mode = 11 };
            }
            file.Bitmaps[2].clear();
            file.Bitmaps[3].clear();
        }
        TEffectDataClass data = Loaded(EncodeEffectFile(file, GetParam().Version, GetParam().BitCount));

        EXPECT_EQ(data.Frames(), file.Frames);
        for (int dir = 0; dir < 8; ++dir)
            EXPECT_EQ(data.Offset(dir), file.Offsets[static_cast<size_t>(dir)]) << "direction " << dir;
        // Only Efd2 carries the extra bytes; for the two older versions they must read as six
        // zeros.
        std::array<uint8_t, 6> extra
            = GetParam().Version == TEffectVersion::Efd2 ? file.Extra : std::array<uint8_t, 6> {};
        EXPECT_EQ(data.Extra(), extra);
        for (size_t layer = 0; layer < kEffectLayerCount; ++layer) {
            auto id = static_cast<TEffectLayerId>(layer);
            // Ends the test on a wrong count, since Bitmap gives null outside its list and the
            // loop below would read through it.
            ASSERT_EQ(data.BitmapCount(id), static_cast<int32_t>(file.Bitmaps[layer].size()))
                << "layer " << layer;
            for (size_t i = 0; i < file.Bitmaps[layer].size(); ++i) {
                const TXDib* dib = data.Bitmap(id, static_cast<int32_t>(i));
                EXPECT_EQ(dib->Width(), file.Bitmaps[layer][i].Width);
                // Comparing the whole buffer also covers the height, which has no check of its
                // own: with equal widths, a wrong height changes the number of pixels.
                EXPECT_EQ(std::vector<uint16_t>(dib->Bits().begin(), dib->Bits().end()),
                    file.Bitmaps[layer][i].Pixels);
            }
        }
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Versions, EffectFileVersion,
        testing::Values(
            TVersionCase { .Name = "Efd2",                  .Version = TEffectVersion::Efd2, .BitCount = 16 },
            TVersionCase { .Name = "Efd1",                  .Version = TEffectVersion::Efd1, .BitCount = 16 },
            TVersionCase { .Name = "Efd0",                  .Version = TEffectVersion::Efd0, .BitCount = 16 },
            TVersionCase { .Name = "Efd2With24BitPictures", .Version = TEffectVersion::Efd2, .BitCount = 24 }),
        test::RowName {});
    // clang-format on

    TEST(EffectDataClass, Efd0WithTooManyFramesKeepsOnlyItsOffsets)
    {
        test::TEffectFile file = test::NumberedFrames(2);
        file.Offsets[3] = { 7, -7 };
        std::string bytes = EncodeEffectFile(file, TEffectVersion::Efd0);
        // The count is stored low byte first, so 0 here and 1 in the next byte make 0 + 1 * 256.
        bytes[6] = 0; // frame count 256
        bytes[7] = 1;
        TEffectDataClass data = Loaded(bytes);
        // The bytes still hold two whole frames, but a count that is too large drops all frames
        // and the pictures after them.
        EXPECT_EQ(data.FrameCount(), 0);
        EXPECT_EQ(data.BitmapCount(TEffectLayerId::A), 0);
        EXPECT_EQ(data.Offset(3), (TEffectOffset { 7, -7 }));
    }

    // ---- Damage -----------------------------------------------------------------------------------

    struct TDamageCase {
        const char* Name;
        std::string Bytes;
        // The zero defaults let a row whose load yields nothing give only its name and bytes.
        int32_t Frames = 0;
        int32_t BitmapsA = 0;
        int32_t BitmapsB = 0;
    };

    std::string Cut(std::string bytes, size_t size) { return bytes.substr(0, size); }

    class EffectFileDamage : public testing::TestWithParam<TDamageCase> { };

    // A load that breaks off is not rolled back, so code using the data can meet frames without
    // their pictures, as in the row cut in the second frame.
    TEST_P(EffectFileDamage, KeepsWhatWasReadBeforeTheDamage)
    {
        TEffectDataClass data = Loaded(GetParam().Bytes);
        EXPECT_EQ(data.FrameCount(), GetParam().Frames);
        EXPECT_EQ(data.BitmapCount(TEffectLayerId::A), GetParam().BitmapsA);
        EXPECT_EQ(data.BitmapCount(TEffectLayerId::B), GetParam().BitmapsB);
    }

    // Stands above the suite that uses it: namespace-scope objects of one source file are
    // initialised from top to bottom.
    const std::string kRich = EncodeEffectFile(RichFile(), TEffectVersion::Efd2);
    // The Efd2 header of 58 bytes and two frames of 38 bytes make 134, where the pictures begin.
    constexpr size_t kRichFrames = 58 + 2 * 38;

    // The cuts follow from these sizes: 40 is inside the 58-byte header, 58 + 38 + 10 = 106 is ten
    // bytes into the second frame, and 134 + 80 = 214 lies behind the first picture of list A but
    // inside the second. A frame or picture cut short is not counted. The two magic rows show that
    // the four characters must match exactly, case included.
    INSTANTIATE_TEST_SUITE_P(Damaged, EffectFileDamage,
        testing::Values(
            TDamageCase { .Name = "Whole", .Bytes = kRich, .Frames = 2, .BitmapsA = 2, .BitmapsB = 2 },
            TDamageCase { .Name = "ShorterThanTheProbe", .Bytes = Cut(kRich, 19) },
            TDamageCase { .Name = "CutInTheHeader", .Bytes = Cut(kRich, 40) },
            TDamageCase { .Name = "CutInTheSecondFrame", .Bytes = Cut(kRich, 58 + 38 + 10), .Frames = 1 },
            TDamageCase { .Name = "CutInTheSecondPicture",
                .Bytes = Cut(kRich, kRichFrames + 80),
                .Frames = 2,
                .BitmapsA = 1 },
            TDamageCase { .Name = "UnknownMagic", .Bytes = "EFD3" + kRich.substr(4) },
            TDamageCase { .Name = "MagicInOtherCase", .Bytes = "efd2" + kRich.substr(4) },
            TDamageCase { .Name = "Efd0NegativeFrameCount",
                .Bytes =
                    [] {
                        std::string bytes = EncodeEffectFile(test::NumberedFrames(1), TEffectVersion::Efd0);
                        // Byte 9 is the highest byte of the 32-bit frame count that starts at byte
                        // 6, so 0x80 sets its sign bit.
                        bytes[9] = '\x80';
                        return bytes;
                    }(),
                // No frames; the picture list starts where they would have, at bytes that are no picture.
                .BitmapsA = 1 },
            TDamageCase { .Name = "Efd0HugePictureCount",
                .Bytes =
                    [] {
                        std::string bytes = EncodeEffectFile(test::NumberedFrames(1), TEffectVersion::Efd0);
                        // Byte 13 is the highest byte of list A's count, turning 1 into
                        // 0x7F000001, or 2130706433. The loader must stop where the data ends;
                        // reserving room for the announced count could exhaust memory.
                        bytes[13]
                            = '\x7F'; // some two thousand million pictures announced in list A, one present
                        return bytes;
                    }(),
                .Frames = 1,
                .BitmapsA = 1 }),
        test::RowName {});

    TEST(EffectDataClass, OutsideTheListsGivesDefaults)
    {
        // Two frames make 0 and 1 the valid indexes, and the checks below step just outside on
        // either side. Frame and Bitmap answer with null there, so their callers must test for it.
        TEffectDataClass data = Loaded(EncodeEffectFile(test::NumberedFrames(2, 4), TEffectVersion::Efd1));
        EXPECT_EQ(data.FrameDelay(1), 4);
        EXPECT_EQ(data.FrameDelay(-1), TEffectDataClass::kDefaultFrameDelay);
        EXPECT_EQ(data.FrameDelay(2), TEffectDataClass::kDefaultFrameDelay);
        EXPECT_EQ(data.Frame(2), nullptr);
        EXPECT_EQ(data.Bitmap(TEffectLayerId::A, 2), nullptr);
        EXPECT_EQ(data.Bitmap(TEffectLayerId::A, -1), nullptr);
        // Directions run from 0 to 7, so 8 is the first one outside and gets no shift.
        EXPECT_EQ(data.Offset(8), TEffectOffset {});
    }

    TEST(EffectDataClass, LoadingReplacesEarlierContents)
    {
        // Starts from data that fills all four bitmap lists and the extra bytes, so a leftover of
        // the first load would show after the failed second one.
        TEffectDataClass data = Loaded(kRich);
        std::istringstream empty("not an effect file at all");
        data.LoadFromStream(empty);
        EXPECT_EQ(data.FrameCount(), 0);
        EXPECT_EQ(data.BitmapCount(TEffectLayerId::D), 0);
        EXPECT_EQ(data.Extra(), (std::array<uint8_t, 6> {}));
    }

    // ---- Cache ------------------------------------------------------------------------------------

    class EffectDataListTest : public testing::Test {
    protected:
        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        // Built on Files, which must therefore be declared first and outlive it.
        TEffectDataList Cache { Files };
    };

    TEST_F(EffectDataListTest, SharesOneLoadedFileByName)
    {
        // Folder and file are written in another letter case than the name asked for, so lookup
        // has to ignore case even where the file system does not. Name() still gives the name as
        // it was asked for.
        Dir.Write("Effect/_7.EFT", EncodeEffectFile(test::NumberedFrames(3), TEffectVersion::Efd1));
        TEffectDataClass* first = Cache.Acquire("_7.eft");
        TEffectDataClass* second = Cache.Acquire("_7.eft");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->Name(), "_7.eft");
        EXPECT_EQ(first->FrameCount(), 3);
        // Each Acquire adds a reference, even when it hands out an entry that is already loaded.
        EXPECT_EQ(Cache.RefCount("_7.eft"), 2);
        EXPECT_EQ(Cache.Acquire(""), nullptr);
    }

    TEST_F(EffectDataListTest, MissingFileIsCachedAsEmptyData)
    {
        TEffectDataClass* data = Cache.Acquire("_9.eft");
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->FrameCount(), 0);
        // The file comes too late: the empty entry is already cached under this name and is handed
        // out again without another look at the disk.
        Dir.Write("effect/_9.eft", EncodeEffectFile(test::NumberedFrames(3), TEffectVersion::Efd1));
        EXPECT_EQ(Cache.Acquire("_9.eft"), data);
        EXPECT_EQ(data->FrameCount(), 0);
    }

    TEST_F(EffectDataListTest, ReleasedEntryIsFreedByALaterRelease)
    {
        // No files are needed, because missing ones are cached as empty data and can be counted
        // like others.
        TEffectDataClass* a = Cache.Acquire("_1.eft");
        TEffectDataClass* b = Cache.Acquire("_2.eft");
        Cache.Release(a);
        EXPECT_EQ(Cache.RefCount("_1.eft"), 0); // kept until the next release
        EXPECT_EQ(Cache.Count(), 2);
        // Frees the first entry, which already stood at 0, and leaves the second at 0 in its turn.
        // From here on the pointer a must not be used.
        Cache.Release(b);
        EXPECT_EQ(Cache.RefCount("_1.eft"), -1);
        EXPECT_EQ(Cache.RefCount("_2.eft"), 0);
        // Taken again before it was freed, an entry is reused.
        EXPECT_EQ(Cache.Acquire("_2.eft"), b);
        EXPECT_EQ(Cache.RefCount("_2.eft"), 1);
    }

} // namespace
} // namespace kesto
