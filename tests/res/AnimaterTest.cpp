// Animation scripts: the action and direction names, row reading, frame limits, script fallback.
#include "res/Animater.h"

#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "res/StringDb.h"
#include "tests/res/ResFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // The header of a script with columns for the first `letters` frame letters. A record holds at most
    // 254 bytes, so a header cannot name all three columns of every letter.
    std::string ScriptHeader(int letters = 3, bool offsets = true)
    {
        // Five fixed columns come first, then one group per letter. Two letters with offsets
        // append ",AF,Apx,Apy,BF,Bpx,Bpy"; without offsets they append just ",AF,BF".
        std::string header = "Name,Action,Direction,Frame,FrameTime";
        for (int i = 0; i < letters; ++i) {
            char letter = static_cast<char>('A' + i);
            header += std::string(",") + letter + "F";
            if (offsets)
                header += std::string(",") + letter + "px," + letter + "py";
        }
        return header;
    }

    // A row whose frame letter i holds image 100 + i at offset (i, -i), for `filled` letters.
    std::string Row(
        int key, std::string_view action, std::string_view frames = "1", int filled = 1, bool offsets = true)
    {
        // The key goes into the Name column, while direction and frame time are the same in every
        // row. `frames` is text and independent of `filled`, so a row can claim more or fewer
        // frames than it has images for, or hold no number at all. Row(1, "hello", "2", 3) gives
        // "1,hello,DR_2,2,7,100,0,0,101,1,-1,102,2,-2".
        std::string row
            = std::to_string(key) + "," + std::string(action) + ",DR_2," + std::string(frames) + ",7";
        for (int i = 0; i < filled; ++i) {
            row += "," + std::to_string(100 + i);
            if (offsets)
                row += "," + std::to_string(i) + "," + std::to_string(-i);
        }
        return row;
    }

    // Takes the script through the same two steps in every test: the lines become a record table
    // in memory, then ReadAnimationScript turns that table into records. The table is loaded as
    // "0.atd" because that name opens the messages a test may compare. The caller owns the
    // recorder and can look at the reports afterwards.
    TAnimationList ReadScript(const std::vector<std::string>& lines, TMessageBoxRecorder& boxes)
    {
        TStringDb table(boxes);
        std::string bytes = test::RecordTable(lines);
        table.LoadFromBytes("0.atd", std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return ReadAnimationScript(table);
    }

    // For scripts that must read without complaint: a single message box fails the test, even when
    // the records come out right. Tests that expect reports use the overload with a recorder.
    TAnimationList ReadScript(const std::vector<std::string>& lines)
    {
        TMessageBoxRecorder boxes;
        TAnimationList list = ReadScript(lines, boxes);
        EXPECT_TRUE(boxes.Shown().empty());
        return list;
    }

    // Reduces a list to its action codes in list order. As the tests give their rows or files
    // different actions, the codes alone show which rows were read, in what order and from which
    // script.
    std::vector<int32_t> Actions(const TAnimationList& list)
    {
        std::vector<int32_t> actions;
        for (const TAnimationRecord& record : list)
            actions.push_back(record.Action);
        return actions;
    }

    // One name and the code it must map to. An empty Code means that the name has to be refused,
    // which differs from any numeric code. Name only labels the test.
    struct TActionCase {
        std::string Name;
        std::string Text;
        std::optional<int32_t> Code;
    };

    class AnimationActionCodeTest : public testing::TestWithParam<TActionCase> { };

    TEST_P(AnimationActionCodeTest, MapsTheNameIgnoringCase)
    {
        EXPECT_EQ(AnimationActionCode(GetParam().Text), GetParam().Code);
    }

    // A bare TURN, MOVE or TURNNING has the base code of its group, and a digit is added to it:
    // TURN is 10 and TURN5 is 15, TURNNING is 40 and TURNNING9 is 49. HIT7 is 37, but HIT0 is
    // refused. From HIT10 on, the numbered names and their R forms have codes of their own, from
    // 50 to 61. The refused names sit just outside each group: one digit too many, a number past
    // the last, or an R where none is defined.
    INSTANTIATE_TEST_SUITE_P(Names, AnimationActionCodeTest,
        testing::Values(TActionCase { .Name = "Die", .Text = "DIE", .Code = 1 },
            TActionCase { .Name = "StructedLower", .Text = "structed", .Code = 2 },
            TActionCase { .Name = "SeatDownMixed", .Text = "SeatDown", .Code = 3 },
            TActionCase { .Name = "HelloLower", .Text = "hello", .Code = 5 },
            TActionCase { .Name = "Turn", .Text = "TURN", .Code = 10 },
            TActionCase { .Name = "Turn5", .Text = "turn5", .Code = 15 },
            TActionCase { .Name = "Move9", .Text = "MOVE9", .Code = 29 },
            TActionCase { .Name = "Hit7", .Text = "HIT7", .Code = 37 },
            TActionCase { .Name = "Turnning", .Text = "TURNNING", .Code = 40 },
            TActionCase { .Name = "Turnning9", .Text = "TURNNING9", .Code = 49 },
            TActionCase { .Name = "Hit10", .Text = "HIT10", .Code = 50 },
            TActionCase { .Name = "Hit10R", .Text = "hit10r", .Code = 51 },
            TActionCase { .Name = "Hit11R", .Text = "HIT11R", .Code = 53 },
            TActionCase { .Name = "Shit1", .Text = "SHIT1", .Code = 54 },
            TActionCase { .Name = "Shit4R", .Text = "SHIT4R", .Code = 61 },
            TActionCase { .Name = "Hit0", .Text = "HIT0", .Code = std::nullopt },
            TActionCase { .Name = "Turn10", .Text = "TURN10", .Code = std::nullopt },
            TActionCase { .Name = "Hit12", .Text = "HIT12", .Code = std::nullopt },
            TActionCase { .Name = "Hit1R", .Text = "HIT1R", .Code = std::nullopt },
            TActionCase { .Name = "Shit5", .Text = "SHIT5", .Code = std::nullopt },
            TActionCase { .Name = "Shit", .Text = "SHIT", .Code = std::nullopt },
            TActionCase { .Name = "DigitOnly", .Text = "5", .Code = std::nullopt },
            TActionCase { .Name = "Unknown", .Text = "JUMP", .Code = std::nullopt },
            TActionCase { .Name = "Empty", .Text = "", .Code = std::nullopt }),
        test::RowName {});

    // One direction text and its number. Unlike an action, a text that does not fit gives the
    // value kAnimationNoDirection and not an empty optional, so a plain integer is enough here.
    struct TDirectionCase {
        std::string Name;
        std::string Text;
        int32_t Direction;
    };

    class AnimationDirectionTest : public testing::TestWithParam<TDirectionCase> { };

    TEST_P(AnimationDirectionTest, MapsDrTextsAndGivesNoDirectionOtherwise)
    {
        EXPECT_EQ(AnimationDirection(GetParam().Text), GetParam().Direction);
    }

    // The accepted form is "DR_" in any case with exactly one digit from 0 to 7. DR_10 shows that
    // the text must end after that digit, since reading just the first one would give 1. The
    // leading space shows that nothing is trimmed.
    INSTANTIATE_TEST_SUITE_P(Texts, AnimationDirectionTest,
        testing::Values(TDirectionCase { .Name = "Dr0", .Text = "DR_0", .Direction = 0 },
            TDirectionCase { .Name = "Dr7Lower", .Text = "dr_7", .Direction = 7 },
            TDirectionCase { .Name = "Dr5Mixed", .Text = "Dr_5", .Direction = 5 },
            TDirectionCase { .Name = "Dr8", .Text = "DR_8", .Direction = kAnimationNoDirection },
            TDirectionCase { .Name = "Dr10", .Text = "DR_10", .Direction = kAnimationNoDirection },
            TDirectionCase { .Name = "NoDigit", .Text = "DR_", .Direction = kAnimationNoDirection },
            TDirectionCase { .Name = "LeadingSpace", .Text = " DR_1", .Direction = kAnimationNoDirection },
            TDirectionCase { .Name = "Word", .Text = "EAST", .Direction = kAnimationNoDirection },
            TDirectionCase { .Name = "Empty", .Text = "", .Direction = kAnimationNoDirection }),
        test::RowName {});

    TEST(AnimationScript, ReadsOnlyTheFirstFrameLettersOfARow)
    {
        // The row has images for A, B and C but a frame count of 2, so the third image, 102, is
        // present in the data and must still be left out of the record.
        TAnimationList list = ReadScript({ ScriptHeader(), Row(1, "hello", "2", 3) });
        ASSERT_EQ(list.size(), 1u);
        const TAnimationRecord& record = list[0];
        EXPECT_EQ(record.Action, 5);
        EXPECT_EQ(record.Direction, 2);
        EXPECT_EQ(record.FrameCount, 2);
        EXPECT_EQ(record.FrameTime, 7);
        EXPECT_EQ(record.Frames[0], 100);
        EXPECT_EQ(record.Frames[1], 101);
        // Letter B is used for the offsets because A has (0, 0), which could not be told from
        // fields that were never set. The negative y also shows that the sign survives.
        EXPECT_EQ(record.FramePx[1], 1);
        EXPECT_EQ(record.FramePy[1], -1);
        EXPECT_EQ(record.Frames[2], 0) << "letter C lies past the frame count";
    }

    // Rows of a script in file order and the action codes expected from them, in the order in
    // which they must be read.
    struct TRowsCase {
        std::string Name;
        std::vector<std::string> Rows;
        std::vector<int32_t> Actions;
    };

    class AnimationScriptRowsTest : public testing::TestWithParam<TRowsCase> { };

    TEST_P(AnimationScriptRowsTest, ReadsNumberedRowsUpToTheFirstMissing)
    {
        // The header has to be the first line, since it names the columns by which the rows are
        // read. With no rows added, the table holds that line alone.
        std::vector<std::string> lines { ScriptHeader() };
        lines.insert(lines.end(), GetParam().Rows.begin(), GetParam().Rows.end());
        // Rows are looked up by key 1, 2, 3 and so on until one is absent. With keys 1, 2 and 4
        // the search for 3 ends the reading, so DIE is never reached. An unknown action only drops
        // its own row: after JUMP at key 2, key 3 is still read and gives 23.
        EXPECT_EQ(Actions(ReadScript(lines)), GetParam().Actions);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Scripts, AnimationScriptRowsTest,
        testing::Values(
            TRowsCase { .Name = "GapEndsTheRows",          .Rows = { Row(1, "TURN"), Row(2, "MOVE"), Row(4, "DIE") },   .Actions = { 10, 20 } },
            TRowsCase { .Name = "UnknownActionIsSkipped",  .Rows = { Row(1, "TURN"), Row(2, "JUMP"), Row(3, "MOVE3") }, .Actions = { 10, 23 } },
            TRowsCase { .Name = "RowsGoByKeyNotFileOrder", .Rows = { Row(2, "MOVE"), Row(1, "TURN") },                  .Actions = { 10, 20 } },
            TRowsCase { .Name = "NoRowOneReadsNothing",    .Rows = { Row(2, "MOVE") },                                  .Actions = {} },
            TRowsCase { .Name = "HeaderOnly",              .Rows = {},                                                  .Actions = {} }),
        test::RowName {});
    // clang-format on

    struct TFrameCountCase {
        std::string Name;
        std::string Frames;
        // The count expected after limiting, from 0 to kAnimationMaxFrames, whatever the text in
        // Frames says.
        int32_t FrameCount;
    };

    class AnimationFrameCountTest : public testing::TestWithParam<TFrameCountCase> { };

    TEST_P(AnimationFrameCountTest, StaysWithinTheFrameLetters)
    {
        // All 26 image columns fit a record only without the offset columns, whose lookups are then
        // reported once per frame read: so the boxes show which letters were asked for.
        TMessageBoxRecorder boxes;
        // The row has images for all 26 letters in every case, so the frame count alone decides
        // how many are read. The recorder overload is needed, as the missing offset columns cause
        // reports.
        TAnimationList list
            = ReadScript({ ScriptHeader(26, false), Row(1, "DIE", GetParam().Frames, 26, false) }, boxes);
        ASSERT_EQ(list.size(), 1u);
        const TAnimationRecord& record = list[0];
        EXPECT_EQ(record.FrameCount, GetParam().FrameCount);
        // The loop covers all slots, not just the used ones: slot i holds 100 + i below the count
        // and stays 0 from there on. With a count of 0 every slot must be 0.
        for (int32_t i = 0; i < kAnimationMaxFrames; ++i)
            EXPECT_EQ(record.Frames[static_cast<size_t>(i)], i < record.FrameCount ? 100 + i : 0) << i;
        // Each frame read misses two columns, its px and its py, which gives 52 reports for 26
        // frames and none for a count of 0. A lookup past the last letter would raise the number.
        ASSERT_EQ(boxes.Shown().size(), 2u * static_cast<size_t>(GetParam().FrameCount));
        if (GetParam().FrameCount > 0) {
            // With 26 frames this is 'A' + 25, so the last report must name "Zpy". The guard keeps
            // back() from being called on an empty list.
            char last = static_cast<char>('A' + GetParam().FrameCount - 1);
            EXPECT_EQ(boxes.Shown().back().Text, std::string("0.atd : Field Not Found : ") + last + "py");
        }
    }

    INSTANTIATE_TEST_SUITE_P(Counts, AnimationFrameCountTest,
        testing::Values(TFrameCountCase { .Name = "TwentySix", .Frames = "26", .FrameCount = 26 },
            TFrameCountCase { .Name = "TwentySevenIsLimited", .Frames = "27", .FrameCount = 26 },
            TFrameCountCase { .Name = "HugeIsLimited", .Frames = "1000000", .FrameCount = 26 },
            TFrameCountCase { .Name = "NegativeIsNone", .Frames = "-3", .FrameCount = 0 },
            TFrameCountCase { .Name = "NotANumberIsNone", .Frames = "abc", .FrameCount = 0 }),
        test::RowName {});

    // Gives each test an empty folder to fill with numbered scripts. The animaters are made inside
    // the tests, after the files they should find have been written.
    class TAnimaterTest : public testing::Test {
    protected:
        void WriteScript(const std::string& fileName, std::string_view action)
        {
            // One row is enough, because its action serves as the mark of the file: the code that
            // comes back tells which script answered.
            FDir.Write(fileName, test::RecordTable({ ScriptHeader(), Row(1, action) }));
        }

        test::TTempDir FDir;
        // Built from the path of FDir, so FDir has to be declared before it. Members are
        // initialised in the order of declaration.
        TPathResolver FFiles { FDir.Path() };
        TMessageBoxRecorder FBoxes;
    };

    TEST_F(TAnimaterTest, AMissingScriptFallsBackToTheLowestNumberedOne)
    {
        // The capital extension must be found too: set 7 gets its TURN from this file.
        WriteScript("3.ATD", "TURN");
        WriteScript("5.atd", "MOVE");
        WriteScript("151.atd", "DIE");
        TAnimater animater(FFiles, FBoxes);
        // Script 5 exists and answers for itself with MOVE, 20. Sets 7 and -1 have no script, so
        // both get TURN, 10, from script 3, the lowest number present.
        EXPECT_EQ(Actions(animater.GetAnimation(5)), std::vector<int32_t> { 20 });
        EXPECT_EQ(Actions(animater.GetAnimation(7)), std::vector<int32_t> { 10 });
        EXPECT_EQ(Actions(animater.GetAnimation(151)), std::vector<int32_t> { 10 }) << "151 is never read";
        EXPECT_EQ(Actions(animater.GetAnimation(-1)), std::vector<int32_t> { 10 });
        EXPECT_TRUE(animater.HasAction(10)) << "set 0 falls back to script 3";
        EXPECT_FALSE(animater.HasAction(20));

        WriteScript("0.atd", "HIT10R");
        // A second animater is made once 0.atd is in the folder. Script 0 is now the lowest, so
        // the fallback for set 7 changes from 10 to 51.
        TAnimater withZero(FFiles, FBoxes);
        EXPECT_EQ(Actions(withZero.GetAnimation(7)), std::vector<int32_t> { 51 });
        EXPECT_TRUE(withZero.HasAction(51));
        EXPECT_TRUE(FBoxes.Shown().empty());
    }

    TEST_F(TAnimaterTest, AnEmptyScriptCountsAsLoadedAndNoScriptsGiveAnEmptyList)
    {
        // The folder is still empty here, so there is not even a script to fall back to. The
        // result is an empty list and no action, not a failure.
        TAnimater none(FFiles, FBoxes);
        EXPECT_TRUE(none.GetAnimation(0).empty());
        EXPECT_FALSE(none.HasAction(51));

        FDir.Write("2.atd", test::RecordTable({ ScriptHeader() }));
        WriteScript("4.atd", "MOVE");
        // The fallback goes to the lowest script that loaded, not to the first one with rows. Set
        // 9 therefore gets the empty list of script 2, although script 4 could offer a row.
        TAnimater animater(FFiles, FBoxes);
        EXPECT_TRUE(animater.GetAnimation(9).empty())
            << "script 2 is the first loaded, though it has no rows";
        EXPECT_EQ(animater.GetAnimation(4).size(), 1u);
    }

} // namespace
} // namespace kesto
