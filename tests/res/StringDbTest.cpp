// Record tables (TStringDb) and text tables (TUserStringDb).
#include "res/StringDb.h"
#include "res/UserStringDb.h"

#include "platform/Big5.h"
#include "platform/MessageBox.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // One 255-byte record holding `line`, with the length byte `length` (the line's own by default).
    std::string Record(std::string_view line, int length = -1)
    {
        // Byte 0 is the length and up to 254 bytes of text follow; the rest stays zero.
        std::vector<uint8_t> bytes(kStringDbRecordSize, 0);
        // An explicit length may contradict the text, which lets tests build damaged records.
        bytes[0] = static_cast<uint8_t>(length < 0 ? line.size() : static_cast<size_t>(length));
        std::copy_n(line.begin(), std::min(line.size(), kStringDbRecordSize - 1), bytes.begin() + 1);
        // Swapping the two halves of a byte is its own inverse, so the same step that encodes the
        // record here also decodes it.
        SwapNibbles(bytes);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string Table(std::initializer_list<std::string_view> lines)
    {
        std::string bytes;
        for (std::string_view line : lines)
            bytes += Record(line);
        return bytes;
    }

    // The members are built in the order they are declared, and the constructor uses the folder
    // for the resolver and the message recorder for the table. Moving FDir or FBoxes below its
    // user would hand over an object not yet constructed.
    class TStringDbTest : public testing::Test {
    protected:
        TStringDbTest()
            : FResolver(FDir.Path())
            , FDb(FBoxes)
        {
        }

        // The file is written under one fixed name and requested in another case with a backslash,
        // so loading goes through the resolver's matching. A second call replaces the file, which
        // the reload tests need.
        void Load(const std::string& bytes, std::string_view name = "ect\\test.atd")
        {
            FDir.Write("ect/Test.ATD", bytes);
            FDb.LoadFromFile(FResolver, name);
        }

        test::TTempDir FDir;
        TPathResolver FResolver;
        TMessageBoxRecorder FBoxes;
        TStringDb FDb;
    };

    TEST_F(TStringDbTest, NewTableHasNoNameAndNoRows)
    {
        EXPECT_EQ(FDb.FileName(), "noname.sdb");
        EXPECT_EQ(FDb.RowCount(), 0);
        // The row is looked up before the field, so a missing row gives an empty string without
        // complaint even though the field is unknown as well.
        EXPECT_EQ(FDb.GetFieldValue("1", "Name"), "");
        EXPECT_TRUE(FBoxes.Shown().empty()) << "an unknown row is not reported";
    }

    TEST_F(TStringDbTest, TwoRecordsHoldTwoLinesAnd511BytesAreRefusedKeepingTheTable)
    {
        Load(Table({ "Name,Value", "1,one" }));
        ASSERT_EQ(FDb.RowCount(), 1);
        EXPECT_EQ(FDb.FileName(), "ect\\test.atd");
        EXPECT_EQ(FDb.GetFieldValue("1", "Value"), "one");

        // Two records are 510 bytes; the extra one makes 511, which is no multiple of 255. The
        // refusal must come before the old table is cleared, so key 1 survives and 2 does not
        // appear.
        Load(Table({ "Name,Value", "2,two" }) + "x");
        ASSERT_EQ(FBoxes.Shown().size(), 1u);
        EXPECT_EQ(FBoxes.Shown()[0].SeenText, "ect\\test.atd의 크기가 틀립니다.");
        EXPECT_EQ(FBoxes.Shown()[0].Caption, "Kesto");
        EXPECT_EQ(FDb.GetRowKey(0), "1") << "the table is unchanged";
    }

    TEST_F(TStringDbTest, ReloadDropsTheCachedRow)
    {
        Load(Table({ "Name,Value", "1,old" }));
        EXPECT_EQ(FDb.GetFieldValue("1", "Value"), "old");
        // The new file moves Value from column 1 to column 2. A cached row left over from the
        // first load would give "old" or an empty string here.
        Load(Table({ "Name,Other,Value", "1,x,new" }));
        EXPECT_EQ(FDb.GetFieldValue("1", "Value"), "new");
    }

    TEST_F(TStringDbTest, MissingFileIsReportedAndLeavesTheTable)
    {
        Load(Table({ "Name", "1" }));
        // Unlike an empty file, a missing one keeps the rows and the name of the earlier load.
        FDb.LoadFromFile(FResolver, "ect\\無.atd"_big5);
        ASSERT_EQ(FBoxes.Shown().size(), 1u);
        EXPECT_EQ(FBoxes.Shown()[0].SeenText, "ect\\無.atd이 없습니다.") << "a Big5 name before Hangul";
        EXPECT_EQ(FBoxes.Shown()[0].Caption, "Kesto");
        EXPECT_EQ(FDb.RowCount(), 1);
        EXPECT_EQ(FDb.FileName(), "ect\\test.atd");
    }

    TEST_F(TStringDbTest, EmptyFileGivesATableWithoutFieldsAndRows)
    {
        Load(Table({ "Name", "1" }));
        // Zero bytes are a whole number of records, so the size check passes and the table is
        // replaced by one without even a header line.
        Load("");
        EXPECT_TRUE(FBoxes.Shown().empty());
        EXPECT_EQ(FDb.RowCount(), 0);
        EXPECT_EQ(FDb.FieldNames().Count(), 0);
    }

    TEST_F(TStringDbTest, DropsEmptyAndCommaLinesAndBoundsEachRecord)
    {
        std::string longText(300, 'L');
        // The record for b claims 255 bytes but only 254 fit behind the length byte. Less the two
        // characters "b,", that leaves 252 letters. The record for c has text but a length of 0,
        // so it counts as empty.
        std::string bytes = Record("Name,Text") + Record("", 0) + Record(",hidden")
            + Record(std::string_view("a,short\0tail", 12)) + Record("b," + longText, 255) + Record("c,x", 0);
        Load(bytes);
        ASSERT_EQ(FDb.RowCount(), 2) << "the empty, comma and zero-length records are dropped";
        EXPECT_EQ(FDb.GetFieldValue("a", "Text"), "short") << "a zero byte ends the text";
        EXPECT_EQ(FDb.GetFieldValue("b", "Text"), std::string(252, 'L'))
            << "a length of 255 is kept to the record";
        EXPECT_EQ(FDb.FindRow("c"), -1);
    }

    struct TFieldCase {
        const char* Name;
        const char* Key;
        const char* Field;
        const char* Expected;
        bool Reported;
    };

    // The fixture already derives from testing::Test, so the parameter comes in through
    // WithParamInterface; TestWithParam would bring in a second Test base.
    class StringDbFields : public TStringDbTest, public testing::WithParamInterface<TFieldCase> { };

    TEST_P(StringDbFields, LooksUpRowsExactlyAndFieldsIgnoringCase)
    {
        // The key A1 occurs twice to show which row wins, the row for 7 has an empty middle value,
        // and the header ends in a comma.
        Load(Table({ "Name,Action,Direction,FrameTime,", "1,TURN", "A1,WALK,DR_2,30,", "A1,RUN,DR_4,10",
            "7,,DR_6" }));
        EXPECT_EQ(FDb.GetFieldValue(GetParam().Key, GetParam().Field), GetParam().Expected);
        // A report needs an existing row and an unknown field: key 1 with Speed gives one box, key
        // 9 with Speed gives none.
        ASSERT_EQ(FBoxes.Shown().size(), GetParam().Reported ? 1u : 0u);
        if (GetParam().Reported) {
            EXPECT_EQ(
                FBoxes.Shown()[0].Text, std::string("ect\\test.atd : Field Not Found : ") + GetParam().Field);
        }
    }

    INSTANTIATE_TEST_SUITE_P(Lookups, StringDbFields,
        testing::Values(TFieldCase { "FieldIgnoringCase", "A1", "frametime", "30", false },
            TFieldCase { "KeyIsCaseSensitive", "a1", "Action", "", false },
            TFieldCase { "ShortLineLeavesTrailingFieldsEmpty", "1", "Direction", "", false },
            TFieldCase { "KeyIsTheFirstValue", "1", "Name", "1", false },
            TFieldCase { "DuplicateKeyTakesTheFirstRow", "A1", "Action", "WALK", false },
            TFieldCase { "EmptyMiddleValue", "7", "Direction", "DR_6", false },
            TFieldCase { "UnknownFieldIsReported", "1", "Speed", "", true },
            TFieldCase { "UnknownRowIsNotReported", "9", "Speed", "", false },
            TFieldCase { "EmptyKeyMatchesNoRow", "", "Name", "", false }),
        test::RowName {});

    // Rows are read in the order 1, 2, 3, 1, so a cached row that is not replaced when the key
    // changes would give a wrong number.
    TEST_F(TStringDbTest, AlternatingRowsReadTheirOwnValues)
    {
        Load(Table({ "Name,Speed", "1,10", "2,abc", "3,-5" }));
        EXPECT_EQ(FDb.GetFieldInt("1", "speed"), 10);
        EXPECT_EQ(FDb.GetFieldInt("2", "Speed"), 0) << "not a number";
        EXPECT_EQ(FDb.GetFieldInt("3", "Speed"), -5);
        EXPECT_EQ(FDb.GetFieldInt("1", "Speed"), 10);
        EXPECT_EQ(FDb.CurrentRow(), "1");
        // A failed selection also clears the current row instead of leaving the earlier one
        // selected.
        EXPECT_FALSE(FDb.SelectRow("4"));
        EXPECT_EQ(FDb.CurrentRow(), "");
        EXPECT_EQ(FDb.GetRowKey(2), "3");
        EXPECT_EQ(FDb.GetRowKey(3), "");
        EXPECT_EQ(FDb.GetRowKey(-1), "");
        // Field positions count from 0 with the key column included, so Speed is 1. Case is
        // ignored, but the whole name must match.
        EXPECT_EQ(FDb.FindField("SPEED"), 1);
        EXPECT_EQ(FDb.FindField("Spee"), -1);
    }

    TEST(TUserStringDb, ListsRowKeysOfATextFileAndIgnoresAMissingOne)
    {
        test::TTempDir dir;
        TPathResolver resolver(dir.Path());
        // This table is plain text with CRLF line ends, not fixed records. The blank line and the
        // line with an empty key are dropped, while Blade without a comma and Spear with an empty
        // value stay, which makes three rows.
        dir.Write("ect/Cdata.sdb", "Name,Level\r\n\r\nSword,3\r\n,skipped\r\nBlade\r\nSpear,\r\n");
        TUserStringDb db;
        db.LoadFromFile(resolver, "ect\\cdata.sdb");
        EXPECT_EQ(db.FileName(), "ect\\cdata.sdb");
        ASSERT_EQ(db.FieldNames().Count(), 2);
        ASSERT_EQ(db.RowCount(), 3);
        EXPECT_EQ(db.GetRowKey(0), "Sword");
        EXPECT_EQ(db.GetRowKey(1), "Blade");
        EXPECT_EQ(db.GetRowKey(2), "Spear");
        EXPECT_EQ(db.GetRowKey(3), "");

        db.LoadFromFile(resolver, "ect\\none.sdb");
        EXPECT_EQ(db.RowCount(), 3) << "a missing file changes nothing";
        // A missing file must also leave a new table usable, with zero rows.
        TUserStringDb empty;
        empty.LoadFromFile(resolver, "ect\\none.sdb");
        EXPECT_EQ(empty.RowCount(), 0);
    }

} // namespace
} // namespace kesto
