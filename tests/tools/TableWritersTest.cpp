// Record, text and string tables and the server list read back by the client's readers.
#include "tools/TableWriter.h"

#include "net/uHostAddr.h"
#include "platform/MessageBox.h"
#include "res/StringDb.h"
#include "res/UserStringDb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Writes each kind of table with its encoder and loads the result into the class that reads
    // it, then looks values up by key, index or name. The lookups pin down the reader's rules for
    // blank lines, short rows, duplicate keys and letter case along with the layout. The last test
    // feeds the encoders texts they must turn down.
    TEST(TableWriter, RecordTableRowsAndFieldsReadBack)
    {
        std::vector<std::string> lines { "Name,Action,Direction", "", "1,TURN", ",skipped", "2,MOVE,DR_3",
            std::string(254, 'x') };
        auto bytes = EncodeRecordTable(lines);
        ASSERT_TRUE(bytes);
        // Every line takes one full record, even the blank one and the one without a key: six
        // lines, six records.
        EXPECT_EQ(bytes->size(), lines.size() * kStringDbRecordSize);
        TMessageBoxRecorder boxes;
        TStringDb table(boxes);
        table.LoadFromBytes("0.atd", *bytes);
        // Only "1", "2" and the row of x count; the header, the blank line and ",skipped", whose
        // key is empty, give no row.
        ASSERT_EQ(table.RowCount(), 3);
        // Field names match without regard to case. A field the row does not reach, such as
        // Direction in row 1, reads as empty.
        EXPECT_EQ(table.GetFieldValue("1", "action"), "TURN");
        EXPECT_EQ(table.GetFieldValue("1", "Direction"), "");
        EXPECT_EQ(table.GetFieldValue("2", "Direction"), "DR_3");
        EXPECT_EQ(table.GetRowKey(2), std::string(254, 'x'));
        EXPECT_TRUE(boxes.Shown().empty());
    }

    TEST(TableWriter, TextTableKeysReadBack)
    {
        std::vector<std::string> lines { "Name,Art", "Sword,1", "Fist,2" };
        TUserStringDb table;
        table.LoadFromText("Cdata.sdb", EncodeTextTable(lines));
        ASSERT_EQ(table.RowCount(), 2);
        EXPECT_EQ(table.GetRowKey(1), "Fist");
    }

    TEST(TableWriter, StringTableTranslatesEachKey)
    {
        std::vector<TAnsString> entries { { "Exit", "Leave" }, { "Help", "" }, { "Exit", "second" } };
        auto bytes = EncodeStringTable(entries);
        ASSERT_TRUE(bytes);
        TAnsStringClass table;
        table.LoadFromBytes(*bytes);
        EXPECT_EQ(table.Entries().size(), 3u);
        // Of two entries with the same key the first wins, though both stay in the list. An empty
        // translation comes back as "New Line", and an unknown key as itself.
        EXPECT_EQ(table.Translate("Exit"), "Leave");
        EXPECT_EQ(table.Translate("Help"), "New Line");
        EXPECT_EQ(table.Translate("Other"), "Other");
    }

    TEST(TableWriter, ServerListReadsBackInOrder)
    {
        std::vector<TServerLine> servers { { "127.0.0.1", "3051", "Demo", "Local" },
            { "10.0.0.2", "3052", "Demo", "Second" } };
        auto text = EncodeServerList(servers);
        ASSERT_TRUE(text);
        THostAddressClass list;
        list.LoadFromText(*text);
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.GetAddress(list.IndexOfName("Local"), ""), "127.0.0.1");
        EXPECT_EQ(list.GetPort(1, ""), "3052");
        // Both servers share one group, which is listed once.
        EXPECT_EQ(list.Groups(), std::vector<std::string> { "Demo" });
    }

    TEST(TableWriter, RefusesTextsTheFormatsCannotCarry)
    {
        std::vector<std::string> longLine { std::string(255, 'x') };
        EXPECT_FALSE(EncodeRecordTable(longLine));
        // The explicit length 3 matters: built from the literal alone, the string would end at the
        // zero byte and hold just "a".
        std::vector<std::string> zeroByte { std::string("a\0b", 3) };
        EXPECT_FALSE(EncodeRecordTable(zeroByte));
        std::vector<TAnsString> longText { { std::string(200, 'k'), "r" } };
        EXPECT_FALSE(EncodeStringTable(longText));
        std::vector<TServerLine> comma { { "127.0.0.1", "3051", "A,B", "Name" } };
        EXPECT_FALSE(EncodeServerList(comma));
        std::vector<TServerLine> empty { { "127.0.0.1", "", "A", "Name" } };
        EXPECT_FALSE(EncodeServerList(empty));
    }

} // namespace
} // namespace kesto
