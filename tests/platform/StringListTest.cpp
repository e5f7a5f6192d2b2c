// String lists and their comma text.
#include "platform/StringList.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    // Builds string lists, writes them as comma text and reads that back, then checks the looser
    // reading rules and the line, value and lookup methods. The round trip compares both the exact
    // text and the entries, so a mistake in writing cannot be hidden by a matching one in reading.
    TStringList ListOf(std::initializer_list<const char*> items)
    {
        TStringList list;
        for (const char* item : items)
            list.Add(item);
        return list;
    }

    struct TCommaCase {
        const char* Name;
        std::vector<std::string> Items;
        const char* Text;
    };

    class CommaTextRoundTrip : public testing::TestWithParam<TCommaCase> { };

    TEST_P(CommaTextRoundTrip, WritesThenReadsBack)
    {
        TStringList list;
        for (const auto& item : GetParam().Items)
            list.Add(item);
        EXPECT_EQ(list.CommaText(), GetParam().Text);
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(back.Items(), GetParam().Items);
    }

    // Entries with a space, comma or quote are wrapped in quotes, and inner quotes are doubled. A
    // list with one empty entry is written as two quotes, since an empty text already means a list
    // with no entries.
    INSTANTIATE_TEST_SUITE_P(Lists, CommaTextRoundTrip,
        testing::Values(TCommaCase { "Plain", { "a", "bc" }, "a,bc" },
            TCommaCase { "SpaceQuoted", { "red potion", "x" }, "\"red potion\",x" },
            TCommaCase { "CommaQuoted", { "a,b" }, "\"a,b\"" },
            TCommaCase { "QuoteDoubled", { "say \"hi\"" }, "\"say \"\"hi\"\"\"" },
            TCommaCase { "EmptyInside", { "a", "", "b" }, "a,,b" },
            TCommaCase { "EmptyAtEnd", { "a", "" }, "a," }, TCommaCase { "OneEmpty", { "" }, "\"\"" },
            TCommaCase { "Big5Kept", { "\xA4\xA4\xA4\xE5" }, "\xA4\xA4\xA4\xE5" },
            TCommaCase { "None", {}, "" }),
        test::RowName {});

    TEST(TStringList, UnquotedSpacesSeparateEntriesOnReading)
    {
        TStringList list;
        // A quote opens a quoted entry only at its start. In x"y z" it comes after the x, so it is
        // an ordinary character and the space splits the entry in two.
        list.SetCommaText("  red potion , \"blue potion\",x\"y z\"");
        EXPECT_EQ(list.Items(), (std::vector<std::string> { "red", "potion", "blue potion", "x\"y", "z\"" }));
        // Replaces the earlier entries. With no closing quote the entry runs to the end of the
        // text, comma included.
        list.SetCommaText("\"unterminated, quote");
        EXPECT_EQ(list.Items(), (std::vector<std::string> { "unterminated, quote" }));
    }

    TEST(TStringList, LinesValuesAndLookupIgnoringCase)
    {
        TStringList list;
        // CR LF, LF and a lone CR each end a line, and the last CR adds no empty fourth entry.
        // Text() writes CR LF after every line whatever was read.
        list.SetText("Name=Hero\r\nlevel=3\nlast\r");
        EXPECT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Values("NAME"), "Hero");
        EXPECT_EQ(list.Values("missing"), "");
        EXPECT_EQ(list.IndexOf("LAST"), 2);
        EXPECT_EQ(list.IndexOf("none"), -1);
        EXPECT_EQ(list.Text(), "Name=Hero\r\nlevel=3\r\nlast\r\n");
        auto other = ListOf({ "b" });
        // The list goes from b to a, b, and deleting index 1 removes the b.
        other.Insert(0, "a");
        other.Delete(1);
        EXPECT_EQ(other.CommaText(), "a");
    }

} // namespace
} // namespace kesto
