// Animation scripts and PNG frame folders, read back by the client's readers and the data tool.
#include "tools/AnimationScriptWriter.h"
#include "tools/HelpWriter.h"
#include "tools/ImageLibraryWriter.h"
#include "tools/ImagePack.h"

#include "net/ProtocolSettings.h"
#include "net/uPackets.h"
#include "platform/MessageBox.h"
#include "res/StringDb.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kesto {
namespace {

    // Checks the writers for animation scripts and help pages and the packing of PNG frame
    // folders. Scripts are encoded and looked up through TStringDb, help pages are decoded line by
    // line with DecodePage, and image libraries are unpacked to a folder and packed again to
    // compare the files byte for byte. The frame list cases damage one line of an otherwise good
    // folder and expect an error that points at it.
    TEST(AnimationScriptWriter, RowsCarryFramesAndOffsetsUnderTheirLetters)
    {
        std::vector<TScriptAction> actions { { "MOVE", 3, 9,
                                                 { { 502, -24, -18 }, { 503, -16, -12 }, { 504, 0, 0 } } },
            { "HIT10R", 7, 15, { { 2521, 0, 0 } } } };
        auto bytes = EncodeAnimationScript(actions);
        ASSERT_TRUE(bytes);
        TMessageBoxRecorder boxes;
        TStringDb table(boxes);
        table.LoadFromBytes("0.atd", *bytes);
        ASSERT_EQ(table.RowCount(), 2);
        EXPECT_EQ(table.GetFieldValue("1", "direction"), "DR_3");
        EXPECT_EQ(table.GetFieldInt("1", "Frame"), 3);
        EXPECT_EQ(table.GetFieldInt("1", "FrameTime"), 9);
        // Letters follow the frame order: A is the first frame, B the second. So BF is 503 and Bpx
        // is -16 from the second frame, while Apy is -18 from the first.
        EXPECT_EQ(table.GetFieldInt("1", "BF"), 503);
        EXPECT_EQ(table.GetFieldInt("1", "Bpx"), -16);
        EXPECT_EQ(table.GetFieldInt("1", "Apy"), -18);
        EXPECT_EQ(table.GetFieldValue("2", "Action"), "HIT10R");
        // Rows are keyed by position counted from one, so the second action is found under "2".
        EXPECT_EQ(table.GetFieldInt("2", "AF"), 2521);
        EXPECT_EQ(table.FindField("DF"), -1) << "columns only as far as the longest action";
        EXPECT_TRUE(boxes.Shown().empty());

        // 27 frames are one more than the letters A to Z can name.
        std::vector<TScriptAction> tooLong { { "TURN", 0, 10, std::vector<TScriptFrame>(27) } };
        EXPECT_FALSE(EncodeAnimationScript(tooLong));
    }

    /// The page at an index record, its lines decoded the way the client decodes them.
    std::string DecodePage(const THelpFiles& files, size_t record, const TWireAlphabet& alphabet)
    {
        // Reads a four-byte little-endian number from a 28-byte index record. For record 1 and
        // offset 20 it takes bytes 48 to 51; the bytes 34 12 00 00 in hex give 0x1234. An index
        // that is too short makes at() throw.
        auto field = [&](size_t offset) {
            int32_t value = 0;
            for (size_t b = 0; b < 4; ++b)
                value |= files.Index.at(record * 28 + offset + b) << (8 * b);
            return static_cast<size_t>(value);
        };
        // The number at offset 20 is where the page starts in Content, the one at offset 24 its
        // length in bytes.
        std::string stored(files.Content.begin() + static_cast<ptrdiff_t>(field(20)),
            files.Content.begin() + static_cast<ptrdiff_t>(field(20) + field(24)));
        std::string page;
        // Relies on every stored line, the last included, ending in a carriage return and line
        // feed; the loop steps over those two bytes to the next line.
        for (size_t start = 0; start < stored.size();) {
            size_t end = stored.find("\r\n", start);
            std::string_view line(stored.data() + start, end - start);
            // Room for three bytes out of every four stored characters: a line of 8 decodes into
            // at most 6.
            std::vector<uint8_t> decoded(line.size() * 3 / 4);
            auto size = DecodeText(
                alphabet, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()), decoded);
            // An ASSERT cannot be used in a function that returns a value, so a line that fails to
            // decode is reported and then counts as empty.
            EXPECT_TRUE(size);
            std::string text(decoded.begin(), decoded.begin() + size.value_or(0));
            // Cuts the text at its first zero byte; without one, find gives npos and substr keeps
            // the whole text. The line break goes between lines, so the page does not end in one.
            page += (page.empty() ? "" : "\r\n") + text.substr(0, text.find('\0'));
            start = end + 2;
        }
        return page;
    }

    TEST(HelpWriter, IndexPointsAtPagesWhoseLinesDecodeBack)
    {
        const TWireAlphabet& alphabet = DefaultProtocolSettings().Alphabet;
        // One page uses carriage return and line feed, the other a bare line feed. Both come back
        // with the two-byte form, which is why the second expectation differs from its source.
        std::vector<THelpPage> pages { { "index", "<help><title>A</title>\r\n<text>one</text></help>" },
            { "Move", "<help>\n<text>two lines</text>\n</help>" } };
        auto files = EncodeHelpLibrary(pages, alphabet);
        ASSERT_TRUE(files);
        ASSERT_EQ(files->Index.size(), 2u * 28);
        // The name starts the record and ends at a zero byte, so the string is read straight from
        // byte 28, the start of record 1.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(files->Index.data() + 28)), "Move");
        EXPECT_EQ(DecodePage(*files, 0, alphabet), pages[0].Source);
        EXPECT_EQ(DecodePage(*files, 1, alphabet), "<help>\r\n<text>two lines</text>\r\n</help>");

        // Twenty characters would fill all the bytes before the number at offset 20 and leave none
        // for the closing zero.
        std::vector<THelpPage> longName { { std::string(20, 'n'), "<help></help>" } };
        EXPECT_FALSE(EncodeHelpLibrary(longName, alphabet));
        std::vector<THelpPage> longPage { { "big", std::string(4096, 'x') } };
        EXPECT_FALSE(EncodeHelpLibrary(longPage, alphabet));
    }

    // Binary mode keeps line ends untouched. A file that cannot be opened gives an empty string,
    // so two missing files would compare equal; the test asserts that writing and packing worked
    // first.
    std::string FileBytes(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    struct TPackCase {
        const char* Name;
        TImageLibraryKind Kind;
    };

    class TImagePackTest : public testing::TestWithParam<TPackCase> { };

    TEST_P(TImagePackTest, UnpackedFramesPackIntoTheSameFile)
    {
        test::TTempDir dir;
        // The first picture's colours differ only in their lowest bits, so the step through PNG
        // has to keep each 16-bit value exactly. The offsets cover both signs.
        std::vector<TLibraryImage> images { { 4, 2, -2, -7, { 0, 1, 2, 3, 4, 5, 6, 7 } },
            { 8, 1, 5, 0, std::vector<uint16_t>(8, 0x7C00) } };
        ASSERT_TRUE(WriteImageLibrary(dir.Path() / "lib.brv", images, GetParam().Kind));
        auto unpacked = UnpackImages(dir.Path() / "lib.brv", dir.Path() / "frames");
        ASSERT_TRUE(unpacked) << unpacked.Error();
        EXPECT_EQ(unpacked.Value(), 2);
        // PackImages is not told the kind; it has to come from the folder that UnpackImages
        // filled, or the files would differ.
        auto packed = PackImages(dir.Path() / "frames", dir.Path() / "again.brv");
        ASSERT_TRUE(packed) << packed.Error();
        EXPECT_EQ(FileBytes(dir.Path() / "lib.brv"), FileBytes(dir.Path() / "again.brv"));
    }

    INSTANTIATE_TEST_SUITE_P(Kinds, TImagePackTest,
        testing::Values(TPackCase { "Palette8", TImageLibraryKind::Palette8 },
            TPackCase { "Color16", TImageLibraryKind::Color16 }),
        test::RowName());

    // List replaces the whole frame list, and Expected is a piece of the error text that must
    // appear.
    struct TBadListCase {
        const char* Name;
        const char* List;
        const char* Expected;
    };

    class TFrameListTest : public testing::TestWithParam<TBadListCase> { };

    TEST_P(TFrameListTest, MalformedListIsReportedWithItsLine)
    {
        test::TTempDir dir;
        std::vector<TLibraryImage> one { { 4, 1, 0, 0, { 1, 2, 3, 4 } } };
        ASSERT_TRUE(WriteImageLibrary(dir.Path() / "lib.brv", one, TImageLibraryKind::Color16));
        // Unpacking gives a folder that would pack, so after the list is overwritten a failure can
        // come only from the list.
        ASSERT_TRUE(UnpackImages(dir.Path() / "lib.brv", dir.Path() / "frames"));
        dir.Write("frames/frames.txt", GetParam().List);
        auto packed = PackImages(dir.Path() / "frames", dir.Path() / "out.brv");
        ASSERT_FALSE(packed);
        EXPECT_NE(packed.Error().find(GetParam().Expected), std::string::npos) << packed.Error();
        // A refused list must not leave a partly written library behind.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.brv"));
    }

    INSTANTIATE_TEST_SUITE_P(Lists, TFrameListTest,
        testing::Values(TBadListCase { "UnknownKind", "kind BRV7\n0000.png 0 0\n", "first line" },
            TBadListCase { "NameOutsideFolder", "kind BRV1\n../0000.png 0 0\n", "line 2" },
            TBadListCase { "NameWithFolder", "kind BRV1\nsub/0000.png 0 0\n", "line 2" },
            TBadListCase { "OffsetNotANumber", "kind BRV1\n# comment\n0000.png 1x 0\n", "line 3" },
            TBadListCase { "ExtraField", "kind BRV1\n0000.png 0 0 9\n", "line 2" },
            TBadListCase { "MissingPicture", "kind BRV1\n0001.png 0 0\n", "0001.png" },
            TBadListCase {
                "TwoFramesForOnePicture", "kind BMP8\n0000.png 0 0\n0000.png 0 0\n", "exactly one" },
            TBadListCase { "Empty", "", "no kind" }),
        test::RowName());

} // namespace
} // namespace kesto
