// The duel display: where the scores, gauges and marks go, how announcements split, queue, time out and
// reach the chat, and libraries that lack pictures.
#include "world/uPersonBat.h"

#include "gfx/A2Color.h"
#include "gfx/A2Text.h"
#include "net/uMessages.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"
#include "tests/world/WorldFixtures.h"
#include "tools/ImageLibraryWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kesto {
namespace {

    // The colours differ from one another, so a single pixel tells which picture was drawn there.
    // White is kept out of the pictures, which lets WhiteColumns find text by colour alone.
    constexpr uint16_t kWhite = A2RGB(31, 31, 31);
    constexpr uint16_t kBackground = A2RGB(10, 12, 14);
    constexpr uint16_t kToPlay = A2RGB(3, 3, 3);
    constexpr uint16_t kWon = A2RGB(30, 25, 2);
    constexpr uint16_t kBoxBack = A2RGB(4, 8, 20);
    constexpr uint16_t kBoxFront = A2RGB(20, 8, 4);
    /// Pictures 0..4: small squares of their own colour.
    constexpr uint16_t kPieces[]
        = { A2RGB(1, 2, 3), A2RGB(2, 3, 4), A2RGB(3, 4, 5), A2RGB(4, 5, 6), A2RGB(5, 6, 7) };
    /// Row r of the gauges takes the colour of pixel (0, r) of picture 5.
    constexpr uint16_t GaugeColour(int32_t row) { return A2RGB(static_cast<uint32_t>(row) + 8, 20, 0); }

    TLibraryImage Solid(int32_t width, int32_t height, uint16_t color)
    {
        return { .Width = width, .Height = height, .Pixels = std::vector<uint16_t>(width * height, color) };
    }

    /// The ten pictures: the pieces 0..4 (8 x 4 for 0, 4 x 4 for the others), the gauge colours (4 x 8, the
    /// columns after the first a colour no gauge may show), the marks (16 x 16) and the box: picture 8 of
    /// 40 x 20 with its lower half the shade marker, picture 9 of 8 x 8.
    std::vector<TLibraryImage> DuelPictures()
    {
        // The display picks pictures by their number, so the order of these push_back calls is
        // what the tests rest on. Adding or moving one shifts the numbers of those after it.
        std::vector<TLibraryImage> images;
        images.push_back(Solid(8, 4, kPieces[0]));
        for (int32_t i = 1; i < 5; ++i)
            images.push_back(Solid(4, 4, kPieces[i]));
        TLibraryImage colours = Solid(4, 8, A2RGB(0, 0, 30));
        // Writes just the first pixel of each row of four, index row * 4. A gauge that read
        // another column would turn blue and fail the pixel checks.
        for (int32_t row = 0; row < 8; ++row)
            colours.Pixels[static_cast<size_t>(row * 4)] = GaugeColour(row);
        images.push_back(colours);
        images.push_back(Solid(16, 16, kToPlay));
        images.push_back(Solid(16, 16, kWon));
        TLibraryImage box = Solid(40, 20, kBoxBack);
        // Index 40 * 10 is the first pixel of row 10, so rows 0..9 keep the box colour and rows
        // 10..19 become shade.
        std::fill(box.Pixels.begin() + 40 * 10, box.Pixels.end(), kA2ShadowMarker);
        images.push_back(box);
        images.push_back(Solid(8, 8, kBoxFront));
        return images;
    }

    // Left and right differ in score, gauge and name length, so a display that swapped the sides
    // would fail.
    const TSmBattle1 kContest { .MarkCount = 3,
        .LeftName = "ab",
        .LeftScore = 2,
        .LeftGauge = 50,
        .RightName = "cde",
        .RightScore = 1,
        .RightGauge = 25 };

    class PersonBatTest : public testing::Test {
    protected:
        // Creates the folder but no library, so a test can choose to write its own file, or none,
        // before calling Make.
        void SetUp() override { std::filesystem::create_directories(Dir.Path() / "ect"); }

        std::filesystem::path Library() const { return Dir.Path() / "ect" / "persw.Brv"; }

        // Writes the library first and constructs the display afterwards, replacing an earlier
        // one. Passing std::nullopt writes nothing and leaves whatever file the test has put
        // there, which is how ShortLibraries brings in its damaged ones.
        TPersonBat& Make(std::optional<std::vector<TLibraryImage>> pictures = DuelPictures())
        {
            if (pictures) {
                EXPECT_TRUE(WriteImageLibrary(Library(), *pictures, TImageLibraryKind::Color16));
            }
            Bat = std::make_unique<TPersonBat>(Files, Boxes, Text.Fonts);
            // The text arrives as a view, so it is copied into a string that the test can still
            // compare after the call.
            Bat->OnChatLine = [this](std::string_view text, uint16_t color) {
                Chat.emplace_back(std::string(text), color);
            };
            // With the surface set to one known colour, a pixel equal to kBackground proves that
            // nothing was drawn there.
            Surface.Clear(kBackground);
            return *Bat;
        }

        // Goes through the server message path, which starts the queue, unlike a direct call of
        // AddMessage, which only stores the item.
        void Announce(uint8_t code, std::string text)
        {
            Bat->ProcessServerMessage(TSmText3 { .Code = code, .Text = std::move(text) });
        }

        /// The leftmost and rightmost columns of white in rows top .. top + 14, or nothing.
        std::optional<std::pair<int32_t, int32_t>> WhiteColumns(
            int32_t top, int32_t left, int32_t right) const
        {
            // Both columns in the result are inclusive, while the search range excludes `right`.
            // An empty result means no white pixel at all, so callers assert that there is a value
            // before using it.
            std::optional<std::pair<int32_t, int32_t>> found;
            for (int32_t y = top; y < top + 14; ++y)
                for (int32_t x = left; x < right; ++x)
                    if (Surface.Pixel(x, y) == kWhite)
                        found = { found ? std::min(found->first, x) : x,
                            found ? std::max(found->second, x) : x };
            return found;
        }

        test::TTempDir Dir;
        TPathResolver Files { Dir.Path() };
        // Stands in for real message boxes, so a display that reports a problem cannot stop the
        // test run to wait for a click.
        TMessageBoxRecorder Boxes;
        test::TTestText Text;
        TA2Image Surface { 640, 480, 0, 0 };
        std::unique_ptr<TPersonBat> Bat;
        std::vector<std::pair<std::string, uint16_t>> Chat;
    };

    // ---- Scores -------------------------------------------------------------------------------------

    struct TPixelCase {
        const char* Name;
        int32_t X;
        int32_t Y;
        uint16_t Color;
    };

    // Joins the shared fixture with the table of cases: each row below runs as a test of its own
    // with a fresh folder, surface and display.
    class ScorePixels : public PersonBatTest, public testing::WithParamInterface<TPixelCase> { };

    TEST_P(ScorePixels, ShowTheirPicture)
    {
        Make().ProcessServerMessage(kContest);
        EXPECT_TRUE(Bat->Active());
        // The marks run outwards from the middle, won ones first. The left ones are drawn at x
        // 192, 176 and 160, the right ones at 256, 272 and 288. With scores of 2 and 1, two marks
        // on the left and one on the right have the won colour.
        Bat->DrawScores(Surface);
        EXPECT_EQ(Surface.Pixel(GetParam().X, GetParam().Y), GetParam().Color);
    }

    // Marks are 16 pixels wide; their middle is 8 in and 8 down from where they are drawn (y 35). The left
    // gauge (from x 71) is filled 50 %: 70 pixels; the right one (from x 250) 25 %: the last 35 of 140.
    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Places, ScorePixels, testing::Values(
        TPixelCase { "CentrePiece",           218, 14, kPieces[4] },
        TPixelCase { "LeftPlaque",             20, 10, kPieces[0] },
        TPixelCase { "LeftGaugeFrame",         22, 23, kPieces[1] },
        TPixelCase { "RightGaugeFrame",       250, 23, kPieces[2] },
        TPixelCase { "RightPlaqueAfterFrame", 248, 10, kPieces[3] },
        TPixelCase { "LeftMark0Won",          200, 43, kWon },
        TPixelCase { "LeftMark1Won",          184, 43, kWon },
        TPixelCase { "LeftMark2ToPlay",       168, 43, kToPlay },
        TPixelCase { "NoFourthLeftMark",      152, 43, kBackground },
        TPixelCase { "RightMark0Won",         264, 43, kWon },
        TPixelCase { "RightMark1ToPlay",      280, 43, kToPlay },
        TPixelCase { "RightMark2ToPlay",      296, 43, kToPlay },
        TPixelCase { "NoFourthRightMark",     312, 43, kBackground },
        TPixelCase { "LeftGaugeFirstRow",      71, 24, GaugeColour(0) },
        TPixelCase { "LeftGaugeLastRowEnd",   140, 31, GaugeColour(7) },
        TPixelCase { "LeftGaugeUnfilled",     141, 24, kBackground },
        TPixelCase { "RightGaugeFirstFilled", 355, 24, GaugeColour(0) },
        TPixelCase { "RightGaugeLastRowEnd",  389, 31, GaugeColour(7) },
        TPixelCase { "RightGaugeUnfilled",    354, 28, kBackground },
        TPixelCase { "BelowTheGauges",         90, 32, kBackground }),
        test::RowName {});
    // clang-format on

    TEST_F(PersonBatTest, NamesEndAt212OnTheLeftAndStartAt250OnTheRightInWhite)
    {
        Make().ProcessServerMessage(kContest);
        Bat->DrawScores(Surface);
        // The search goes four columns past 212, so a name that ran over its end would be seen. On
        // the right it likewise starts ten columns before 250.
        auto left = WhiteColumns(6, 0, 216);
        ASSERT_TRUE(left.has_value());
        // Limits rather than exact columns, because a test glyph fills 5 of the 7 pixels it
        // advances and so leaves gaps within the measured width.
        EXPECT_GE(left->first, 212 - A2TextWidth(Text.Fonts, "ab"));
        EXPECT_LT(left->second, 212);
        auto right = WhiteColumns(6, 240, 640);
        ASSERT_TRUE(right.has_value());
        EXPECT_GE(right->first, 250);
        EXPECT_LT(right->second, 250 + A2TextWidth(Text.Fonts, "cde"));
    }

    // Left and Right are the percentages as the server sends them; the filled counts are the
    // columns expected of the 140.
    struct TGaugeCase {
        const char* Name;
        uint8_t Left;
        uint8_t Right;
        /// Filled columns of the left gauge (from x 71) and of the right one (up to x 389).
        int32_t LeftFilled;
        int32_t RightFilled;
    };

    class GaugeFill : public PersonBatTest, public testing::WithParamInterface<TGaugeCase> { };

    // The count is 140 * percent / 100 rounded down: 33 gives 46.2 and so 46 columns, 99 gives
    // 138.6 and so 138. Values above 100 count as 100.
    TEST_P(GaugeFill, CoversThePercentFromTheLeftOrTheRightEnd)
    {
        // A copy, since kContest is constant and shared by the other tests; only the two gauges
        // vary.
        TSmBattle1 contest = kContest;
        contest.LeftGauge = GetParam().Left;
        contest.RightGauge = GetParam().Right;
        Make().ProcessServerMessage(contest);
        Bat->DrawScores(Surface);
        for (int32_t x = 0; x < 140; ++x) {
            bool leftFilled = x < GetParam().LeftFilled;
            // The gauges start at y 24, so y 29 is their row 5 and must show GaugeColour(5).
            EXPECT_EQ(Surface.Pixel(71 + x, 29), leftFilled ? GaugeColour(5) : kBackground) << "left x " << x;
            // The right gauge empties from its left end: with 138 columns filled, x 0 and 1 are
            // bare and the colour starts at x 2.
            bool rightFilled = x >= 140 - GetParam().RightFilled;
            // The right gauge's end picture covers its first four columns down to row 26.
            EXPECT_EQ(Surface.Pixel(250 + x, 29), rightFilled ? GaugeColour(5) : kBackground)
                << "right x " << x;
        }
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Percents, GaugeFill, testing::Values(
        TGaugeCase { "Full",          100, 100, 140, 140 },
        TGaugeCase { "Empty",           0,   0,   0,   0 },
        TGaugeCase { "OneThirdLeft",   33,  99,  46, 138 },
        TGaugeCase { "AboveFullIsFull", 255, 101, 140, 140 }),
        test::RowName {});
    // clang-format on

    TEST_F(PersonBatTest, GaugesStartFullAndTheDisplayInactive)
    {
        // No server message is processed here, so these are the values the display starts with.
        Make();
        EXPECT_FALSE(Bat->Active());
        EXPECT_FALSE(Bat->MessagesPending());
        EXPECT_EQ(Bat->Contest().LeftGauge, 100);
        EXPECT_EQ(Bat->Contest().RightGauge, 100);
    }

    // ---- Announcements ------------------------------------------------------------------------------

    struct TSplitCase {
        // Item lists the expected line count, kind, colour, first line and second line, in that
        // order.
        const char* Name;
        const char* Text;
        TMsgItem Item;
    };

    class MessageSplit : public PersonBatTest, public testing::WithParamInterface<TSplitCase> { };

    // The line count depends on what follows the comma: "ab," still counts as one line, while
    // ",cd" counts as two with an empty first. Later commas stay in the second line, as in "b,c".
    TEST_P(MessageSplit, CutsAtTheFirstComma)
    {
        // Kind 7 and the colour are passed along unchanged; they show that the split touches
        // nothing but the text.
        Make().AddMessage(kWon, 7, GetParam().Text);
        ASSERT_EQ(Bat->Messages().size(), 1u);
        EXPECT_EQ(Bat->Messages().front(), GetParam().Item);
        EXPECT_FALSE(Bat->MessagesPending()) << "only the server's announcements start the queue";
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Texts, MessageSplit, testing::Values(
        TSplitCase { "NoComma",       "abc",   { 1, 7, kWon, "abc", "" } },
        TSplitCase { "OneComma",      "ab,cd", { 2, 7, kWon, "ab", "cd" } },
        TSplitCase { "TwoCommas",     "a,b,c", { 2, 7, kWon, "a", "b,c" } },
        TSplitCase { "TrailingComma", "ab,",   { 1, 7, kWon, "ab", "" } },
        TSplitCase { "LeadingComma",  ",cd",   { 2, 7, kWon, "", "cd" } }),
        test::RowName {});
    // clang-format on

    TEST_F(PersonBatTest, OneCommaShowsTwoLinesInTheBoxAndBothGoToTheChat)
    {
        Make();
        Announce(SM_BATTLE2, "first,second");
        EXPECT_TRUE(Bat->MessagesPending());
        // Drawing is what takes a message from the queue and hands its lines to the chat, so the
        // chat is checked after this call. Both lines arrive in the order they are shown.
        Bat->DrawMessages(Surface, 1000);
        EXPECT_EQ(Chat,
            (std::vector<std::pair<std::string, uint16_t>> { { "first", kWhite }, { "second", kWhite } }));
        // The box stands at (104, 145). Its two lines start 18 and 36 rows down and 10 columns in,
        // at x 114. The searches cover rows 163..176 and 181..194, so neither can pick up the
        // other line.
        auto first = WhiteColumns(145 + 18, 104, 400);
        auto second = WhiteColumns(145 + 36, 104, 400);
        ASSERT_TRUE(first && second);
        EXPECT_GE(first->first, 114);
        EXPECT_GE(second->first, 114);
        EXPECT_LT(first->second, 114 + A2TextWidth(Text.Fonts, "first"));
        EXPECT_LT(second->second, 114 + A2TextWidth(Text.Fonts, "second"));
    }

    // The centre is x 230, and the line starts at 230 - width / 2. The halving rounds down, so a
    // width of 49 would start at 206 and end before 255. A single line sits 26 rows down, between
    // the places of the two lines.
    TEST_F(PersonBatTest, OneLineIsCentredOn126PixelsIntoTheBox)
    {
        Make();
        Announce(SM_BATTLE2, "centred");
        Bat->DrawMessages(Surface, 1000);
        int32_t width = A2TextWidth(Text.Fonts, "centred");
        auto line = WhiteColumns(145 + 26, 104, 640);
        ASSERT_TRUE(line.has_value());
        EXPECT_GE(line->first, 104 + 126 - width / 2);
        EXPECT_LT(line->second, 104 + 126 - width / 2 + width);
        EXPECT_EQ(Chat.size(), 1u);
    }

    // X and Y are the upper left corner where the box is expected.
    struct TBoxCase {
        const char* Name;
        uint8_t Code;
        int32_t X;
        int32_t Y;
    };

    class MessageBox : public PersonBatTest, public testing::WithParamInterface<TBoxCase> { };

    TEST_P(MessageBox, StandsWhereItsKindPutsItWithItsShadeDarkeningTheView)
    {
        Make();
        Announce(GetParam().Code, "x");
        Bat->DrawMessages(Surface, 1000);
        int32_t x = GetParam().X;
        int32_t y = GetParam().Y;
        // The last column of picture 8 in its top row. Picture 9 begins two rows further down, so
        // it does not cover this pixel.
        EXPECT_EQ(Surface.Pixel(x + 39, y), kBoxBack);
        // Row 15 is in the shaded lower half: the marker is not drawn as a colour but replaces the
        // background pixel with its entry in the darkening table.
        EXPECT_EQ(Surface.Pixel(x, y + 15), A2Tables().DarkenTable[kBackground]);
        // Picture 8 is 40 wide, so picture 9 starts at column 38 and reaches past the box's edge.
        // The check of column 37 below pins that start to the exact pixel.
        EXPECT_EQ(Surface.Pixel(x + 38, y + 2), kBoxFront) << "picture 9 at picture 8's width - 2, 2 down";
        EXPECT_EQ(Surface.Pixel(x + 37, y + 2), kBoxBack);
        EXPECT_EQ(Bat->CurrentMessage().Kind, GetParam().Code == SM_BATTLE2 ? 0 : 1);
    }

    INSTANTIATE_TEST_SUITE_P(Kinds, MessageBox,
        testing::Values(TBoxCase { "MiddleForBattle2", SM_BATTLE2, 104, 145 },
            TBoxCase { "CornerForBattle3", SM_BATTLE3, 0, 0 }),
        test::RowName {});

    // A message stays until more than 300 ticks have passed. The first is taken at 1000, the next
    // two at 1301 and 1602, and the queue ends at 1903. The last one remains as CurrentMessage
    // after that.
    TEST_F(PersonBatTest, ThreeMessagesTakeNineSecondsAndTheQueueEndsThreeSecondsAfterTheThird)
    {
        Make();
        for (const char* text : { "one", "two", "three" })
            Announce(SM_BATTLE2, text);
        std::vector<int32_t> taken;
        std::optional<int32_t> ended;
        // The upper limit only ends the loop if the queue never does; `ended` then stays empty and
        // the comparison below fails instead of the test hanging.
        for (int32_t tick = 1000; tick < 2500 && !ended; ++tick) {
            size_t before = Chat.size();
            Bat->DrawMessages(Surface, tick);
            // None of the three texts has a comma, so each adds one chat line, and a longer chat
            // marks the tick at which a message was taken.
            if (Chat.size() != before)
                taken.push_back(tick);
            if (!Bat->MessagesPending())
                ended = tick;
        }
        EXPECT_EQ(taken, (std::vector<int32_t> { 1000, 1301, 1602 }));
        EXPECT_EQ(ended, 1903);
        EXPECT_EQ(Bat->CurrentMessage().First, "three");
        EXPECT_TRUE(Bat->Messages().empty());
    }

    // SM_BATTLE4 comes in the same text message as the announcements, so it is the code that
    // decides whether something is queued.
    TEST_F(PersonBatTest, Battle4AndOtherCodesQueueNothing)
    {
        Make();
        Announce(SM_BATTLE4, "x");
        Announce(SM_SAY, "y");
        EXPECT_TRUE(Bat->Messages().empty());
        EXPECT_FALSE(Bat->MessagesPending());
    }

    // ---- Libraries that lack pictures ---------------------------------------------------------------

    struct TShortCase {
        // No value means that no file is written at all; an empty vector means a file of zero
        // bytes. The display has to cope with both.
        const char* Name;
        std::optional<std::vector<uint8_t>> Bytes;
    };

    class ShortLibraries : public PersonBatTest, public testing::WithParamInterface<TShortCase> { };

    TEST_P(ShortLibraries, DrawOnlyThePicturesTheyHold)
    {
        if (const auto& bytes = GetParam().Bytes) {
            // The stream is closed at the end of this block, so the bytes are on disk before Make
            // constructs the display.
            std::ofstream out(Library(), std::ios::binary);
            out.write(
                reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        }
        Make(std::nullopt).ProcessServerMessage(kContest);
        Announce(SM_BATTLE2, "a,b");
        Announce(SM_BATTLE3, "c");
        // The steps of 400 ticks exceed the 300 a message stays: "a,b" is taken at 1000 and "c" at
        // 1400, and the queue is past its end at 1800. Drawing goes on through each of these
        // states with pictures missing.
        for (int32_t tick : { 1000, 1400, 1800 }) {
            Bat->DrawScores(Surface);
            Bat->DrawMessages(Surface, tick);
        }
        // Two lines from "a,b" and one from "c": the chat gets its text even when there is no box
        // to draw it in.
        EXPECT_EQ(Chat.size(), 3u);
        // With the left gauge at 50 percent this pixel would be filled. The gauge colours are
        // picture 5, which none of these libraries holds.
        EXPECT_EQ(Surface.Pixel(100, 28), kBackground) << "no gauge without its colours";
    }

    // Meant for cutting the list short: a count above ten would append blank pictures instead.
    std::vector<TLibraryImage> FirstPictures(size_t count)
    {
        std::vector<TLibraryImage> pictures = DuelPictures();
        pictures.resize(count);
        return pictures;
    }

    // FivePictures is a sound file that holds numbers 0..4, so it lacks the gauge colours, the
    // marks and the box. HeaderOnly has the right mark and a count of ten but ends there, so the
    // count cannot be met.
    INSTANTIATE_TEST_SUITE_P(Libraries, ShortLibraries,
        testing::Values(TShortCase { "Missing", std::nullopt },
            TShortCase { "Empty", std::vector<uint8_t> {} },
            TShortCase { "WrongMagic", std::vector<uint8_t> { 'B', 'R', 'V', '9', 1, 0, 0, 0 } },
            TShortCase { "FivePictures", EncodeImageLibrary(FirstPictures(5), TImageLibraryKind::Color16) },
            TShortCase { "HeaderOnly", std::vector<uint8_t> { 'B', 'R', 'V', '1', 10, 0, 0, 0 } }),
        test::RowName {});

} // namespace
} // namespace kesto
