// Capture files: the BMP picture, the "cib1" layout with its two blocks, and the text lines.
#include "res/CIBFile.h"

#include "gfx/XDib.h"
#include "platform/Clock.h"
#include "platform/Errors.h"
#include "platform/LocalAddress.h"
#include "tests/res/BzfUnpack.h"
#include "tests/support/TempDir.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kesto {
namespace {

    using test::GetLE32;
    using test::TBytes;

    // 3 x 2 pixels: an odd width, so each row carries two bytes of padding.
    const std::vector<uint16_t> kPixels { 0x0001, 0x0002, 0x8003, 0x7C00, 0x03E0, 0x001F };

    // A row of three 2-byte pixels takes 6 bytes and is padded to a multiple of four, so the file
    // is 54 header bytes plus 2 * 8, or 70. The header fields are read at their raw offsets: the
    // file header fills bytes 0 to 13 and the info header starts at 14.
    TEST(EncodeBmp16, WritesA16BitFileBottomRowFirstWithPaddedRows)
    {
        TBytes bmp = EncodeBmp16({ kPixels, 3, 2 });
        ASSERT_EQ(bmp.size(), 54u + 2 * 8);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(GetLE32(bmp, 2), bmp.size());
        EXPECT_EQ(GetLE32(bmp, 10), 54u) << "pixel offset";
        EXPECT_EQ(GetLE32(bmp, 14), 40u) << "info header size";
        EXPECT_EQ(GetLE32(bmp, 18), 3u);
        EXPECT_EQ(GetLE32(bmp, 22), 2u) << "positive height: bottom-up";
        EXPECT_EQ(bmp[28], 16) << "bits per pixel";
        EXPECT_EQ(GetLE32(bmp, 30), 0u) << "BI_RGB";
        EXPECT_EQ(GetLE32(bmp, 34), 16u) << "image size";
        TBytes rows(bmp.begin() + 54, bmp.end());
        // The input lists the top row first, so its last three values come out first here. Each
        // value is written low byte first: 0x7C00 gives 00 7C, and 0x8003 gives 03 00 once bit 15
        // is cleared.
        TBytes expected { 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0, 0, // bottom row first
            0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0, 0 }; // the unused top bit is written as 0
        EXPECT_EQ(rows, expected);
        // A picture without pixels encodes to no bytes at all, not to a bare header.
        EXPECT_TRUE(EncodeBmp16({}).empty());
    }

    // The toolkit's reader of embedded pictures takes rows without padding, so this picture has an even
    // width.
    TEST(EncodeBmp16, ReadsBackThroughThePictureReader)
    {
        // Four pixels make 8 bytes, already a multiple of four. The reader must also undo the
        // bottom-up order, because the comparison is with the input as given, top row first.
        const std::vector<uint16_t> pixels { 0x0001, 0x8002, 0x0003, 0x0004, 0x7C00, 0x03E0, 0x001F, 0x7FFF };
        TBytes bmp = EncodeBmp16({ pixels, 4, 2 });
        std::istringstream stream(std::string(bmp.begin(), bmp.end()));
        TXDib dib;
        ASSERT_TRUE(dib.LoadFromStream(stream));
        ASSERT_EQ(dib.Width(), 4);
        ASSERT_EQ(dib.Height(), 2);
        std::vector<uint16_t> expected = pixels;
        // 0x8002 is the one input value with bit 15 set, so it alone reads back changed.
        expected[1] = 0x0002;
        EXPECT_EQ(std::vector<uint16_t>(dib.Bits().begin(), dib.Bits().end()), expected);
    }

    TEST(LocalIpAddress, IsADottedIPv4Address)
    {
        std::string address = LocalIpAddress();
        in_addr parsed {};
        // inet_pton returns 1 only for a well-formed dotted address, so a host name or an empty
        // string fails here.
        EXPECT_EQ(inet_pton(AF_INET, address.c_str(), &parsed), 1) << address;
    }

    // Gives each test its own folder and a test clock, whose time shows up in the text lines when
    // no date text is passed.
    class TCIBFileTest : public testing::Test {
    protected:
        struct TParts {
            TBytes Picture;
            std::string Text;
        };

        // Saves the capture and reads it back through the header's block sizes.
        TParts SaveAndUnpack(const TCIBFile& file)
        {
            auto path = FDir.Path() / "capture.cib";
            file.SaveToFile(path);
            std::string raw = FDir.Read("capture.cib");
            TBytes bytes(raw.begin(), raw.end());
            EXPECT_GE(bytes.size(), 12u);
            if (bytes.size() < 12)
                return {};
            EXPECT_EQ(std::string(raw, 0, 4), "cib1");
            uint32_t pictureSize = GetLE32(bytes, 4);
            uint32_t textSize = GetLE32(bytes, 8);
            EXPECT_EQ(12u + pictureSize + textSize, bytes.size());
            auto picture = test::UnpackBzf(std::span(bytes).subspan(12, pictureSize));
            // The text block runs to the end of the file, which the size sum checked above
            // guarantees when it holds.
            auto text = test::UnpackBzf(std::span(bytes).subspan(12 + pictureSize));
            EXPECT_TRUE(picture && text);
            if (!picture || !text)
                return {};
            return { picture->Content, std::string(text->Content.begin(), text->Content.end()) };
        }

        test::TTempDir FDir;
        TTestClock FClock;
    };

    // Two chat lines are followed by three lines of 19 spaces, a blank line and five identifying
    // lines. The empty date argument makes the constructor take the time from the clock.
    TEST_F(TCIBFileTest, PacksPictureAndChatWithPaddingAndIdentifyingLines)
    {
        TStringList chat;
        chat.Add("first line");
        chat.Add("second line");
        TPicture16 picture { kPixels, 3, 2 };
        TCIBFile file(&picture, &chat, "Hero", "Village", "Server1", "", FClock);

        TParts parts = SaveAndUnpack(file);
        EXPECT_EQ(parts.Picture, EncodeBmp16(picture));
        std::string pad(19, ' ');
        EXPECT_EQ(parts.Text,
            "first line\r\nsecond line\r\n" + pad + "\r\n" + pad + "\r\n" + pad + "\r\n\r\n"
                + "2026_1_2_ 3:04:05\r\nMap : Village\r\nLocalIP : " + LocalIpAddress()
                + "\r\nID : Hero\r\nSERVER : Server1\r\n");
    }

    TEST_F(TCIBFileTest, FourChatLinesGetNoPaddingAndTheGivenDateTextIsUsed)
    {
        TStringList chat;
        for (const char* line : { "a", "b", "c", "d" })
            chat.Add(line);
        TCIBFile file(nullptr, &chat, "Hero", "Map1", "S", "2025/12/31", FClock);
        // Four chat lines, one blank, the date and four identifying lines make 10. With no
        // padding, the blank is at index 4 and the date at index 5.
        ASSERT_EQ(file.Lines().Count(), 10);
        EXPECT_EQ(file.Lines()[3], "d");
        EXPECT_EQ(file.Lines()[4], "");
        EXPECT_EQ(file.Lines()[5], "2025/12/31");

        TParts parts = SaveAndUnpack(file);
        EXPECT_TRUE(parts.Picture.empty()) << "no picture given: an empty picture block";
    }

    // A null chat list suppresses the identifying lines too, although the name, map and server are
    // given. The text block must still be there and unpack, only with no content.
    TEST_F(TCIBFileTest, WithoutLinesTheTextBlockIsEmpty)
    {
        TPicture16 picture { kPixels, 3, 2 };
        TCIBFile file(&picture, nullptr, "Hero", "Map1", "S", "", FClock);
        TParts parts = SaveAndUnpack(file);
        EXPECT_EQ(parts.Text, "");
        EXPECT_FALSE(parts.Picture.empty());
    }

    TEST_F(TCIBFileTest, CopiesThePictureAtCreation)
    {
        std::vector<uint16_t> pixels = kPixels;
        TPicture16 picture { pixels, 3, 2 };
        TCIBFile file(&picture, nullptr, "", "", "", "", FClock);
        // Zeroing the pixels between construction and saving would show up in the file if it still
        // read the caller's buffer.
        std::fill(pixels.begin(), pixels.end(), 0);
        EXPECT_EQ(SaveAndUnpack(file).Picture, EncodeBmp16({ kPixels, 3, 2 }));
    }

    TEST_F(TCIBFileTest, UnwritableFileRaisesTheFixedText)
    {
        TCIBFile file(nullptr, nullptr, "", "", "", "", FClock);
        try {
            // The folder is not created first, so the file cannot be opened. FAIL returns from the
            // test rather than throwing, so the catch below sees nothing but errors from the save.
            file.SaveToFile(FDir.Path() / "missing-folder" / "capture.cib");
            FAIL() << "expected EKesto";
        } catch (const EKesto& error) {
            EXPECT_STREQ(error.what(), "FALSE BZF File [SaveToFile]");
        }
    }

} // namespace
} // namespace kesto
