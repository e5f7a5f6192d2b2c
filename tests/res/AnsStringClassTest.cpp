// The string table: entry decoding, bounds of the count and the blocks, and Translate.
#include "res/AnsStringClass.h"

#include "platform/ByteWriter.h"
#include "platform/PathResolver.h"
#include "platform/StrUtils.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Builds string tables byte by byte and checks how they are decoded and searched. Block makes
    // one 200-byte field, padded with zeros and with the nibbles of each byte swapped. Table joins
    // such fields behind a header of eight filler bytes and a count, and Load hands the result to
    // the class. The count is a separate argument in one overload, so that it can disagree with
    // the entries that follow.
    std::string Block(std::string_view text)
    {
        std::vector<uint8_t> bytes(200, 0);
        std::copy_n(text.begin(), std::min<size_t>(text.size(), 200), bytes.begin());
        SwapNibbles(bytes);
        return std::string(bytes.begin(), bytes.end());
    }

    // A string table whose header names `count` entries, followed by the given (key, replacement) pairs.
    std::string Table(std::vector<std::pair<std::string, std::string>> pairs, int32_t count)
    {
        TByteWriter bytes;
        bytes.Text("hhhhhhhh");
        bytes.I32(count);
        // The replacement is stored before the key, the reverse of the order in the pair. Each
        // entry takes 400 bytes.
        for (const auto& [key, replacement] : pairs)
            bytes.Text(Block(replacement) + Block(key));
        return std::string(bytes.Data().begin(), bytes.Data().end());
    }

    std::string Table(std::vector<std::pair<std::string, std::string>> pairs)
    {
        // The size is read in a statement of its own, before the move. Inside the call, the order
        // of evaluation could let the move empty the vector first.
        auto count = static_cast<int32_t>(pairs.size());
        return Table(std::move(pairs), count);
    }

    // Callers pass a temporary string and use the table after it is gone, so the table must keep
    // its own copy of the text.
    TAnsStringClass Load(const std::string& bytes)
    {
        TAnsStringClass table;
        table.LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return table;
    }

    TEST(TAnsStringClass, TranslatesByTheFirstEqualKey)
    {
        TAnsStringClass table = Load(Table({ { "OK", "Yes" }, { "Cancel", "No" }, { "OK", "Later" } }));
        ASSERT_EQ(table.Entries().size(), 3u);
        EXPECT_EQ(table.Translate("OK"), "Yes");
        EXPECT_EQ(table.Translate("Cancel"), "No");
        EXPECT_EQ(table.Translate("ok"), "ok") << "keys match exactly";
        EXPECT_EQ(table.Translate("Other"), "Other");
    }

    TEST(TAnsStringClass, EmptyBlockReadsAsNewLineAndAFullBlockIsWholeText)
    {
        // 200 characters fill the block exactly and leave no room for a closing zero.
        std::string longText(200, 'w');
        TAnsStringClass table = Load(Table({ { "Blank", "" }, { longText, "long" } }));
        EXPECT_EQ(table.Translate("Blank"), "New Line");
        EXPECT_EQ(table.Translate(longText), "long") << "a block without a zero byte ends with the block";
    }

    TEST(TAnsStringClass, ReadsOnlyTheEntriesTheBytesHold)
    {
        // The table has 12 header bytes and two entries of 400, 812 in all. Cutting one byte makes
        // the second entry incomplete, and it is dropped whole. Eleven bytes do not even hold the
        // count.
        std::string two = Table({ { "a", "1" }, { "b", "2" } }, 1000000);
        EXPECT_EQ(Load(two).Entries().size(), 2u) << "a count past the end";
        EXPECT_EQ(Load(two.substr(0, two.size() - 1)).Entries().size(), 1u) << "a cut last entry";
        EXPECT_EQ(Load(Table({ { "a", "1" } }, -1)).Entries().size(), 0u) << "a negative count";
        EXPECT_EQ(Load(two.substr(0, 11)).Entries().size(), 0u) << "a cut header";
        EXPECT_EQ(Load(Table({ { "a", "1" }, { "b", "2" } }, 1)).Translate("b"), "b")
            << "the count is obeyed";
    }

    TEST(TAnsStringClass, LoadsFromTheFolderOnlyWhenTheFileExists)
    {
        test::TTempDir dir;
        TPathResolver resolver(dir.Path());
        dir.Write("NCLKESTO.ACS", Table({ { "確定", "OK" } }));
        TAnsStringClass table;
        table.LoadFromFile(resolver, kStringTableFileName);
        EXPECT_EQ(table.Translate("確定"), "OK");
        // A missing file leaves the table as it was: the entry from the first load is still there.
        table.LoadFromFile(resolver, "none.acs");
        EXPECT_EQ(table.Entries().size(), 1u);
    }

} // namespace
} // namespace kesto
