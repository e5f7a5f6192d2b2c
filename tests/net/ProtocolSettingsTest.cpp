// Protocol settings: built-in defaults and the protocol.ini override.
#include "net/ProtocolSettings.h"

#include "platform/PathResolver.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kesto {
namespace {

    // Loads protocol settings from a temporary folder and compares them with the built-in
    // defaults. Load returns the settings along with the lines reported while reading; a file is
    // either applied silently or rejected as a whole with one report. This text holds the 64
    // alphabet characters, codes 59 to 122, in ascending order. It serves both as a valid override
    // and as the sorted form that any complete alphabet must match.
    const std::string kIdentity = ";<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz";

    struct TLoaded {
        TProtocolSettings Settings;
        std::vector<std::string> Reports;
    };

    TLoaded Load(const test::TTempDir& dir)
    {
        TPathResolver resolver(dir.Path());
        std::vector<std::string> reports;
        // Each reported line arrives as a view, so it is copied into a string inside the callback.
        auto settings
            = LoadProtocolSettings(resolver, [&](std::string_view line) { reports.emplace_back(line); });
        return { settings, reports };
    }

    std::string CheckTableText(int count, std::string_view separator)
    {
        // Writes distinct entries from A0000000 upwards, in hex without a prefix; entry 255 is
        // A00000FF. Their top bit is set, so a reader limited to signed 32-bit values would fail
        // on them.
        std::ostringstream text;
        for (int i = 0; i < count; ++i)
            text << (i ? separator : "") << std::hex << std::uppercase
                 << (0xA0000000u + static_cast<unsigned>(i));
        return text.str();
    }

    struct TOverrideRow {
        std::string Name;
        std::string Ini;
        std::string Alphabet; // empty: the default alphabet, and a malformed file is reported
    };

    class ProtocolSettingsOverride : public testing::TestWithParam<TOverrideRow> { };

    TEST_P(ProtocolSettingsOverride, AppliesAWellFormedFileAndReportsAMalformedOne)
    {
        const auto& row = GetParam();
        test::TTempDir dir;
        // The file is written as Protocol.INI, yet reports call it protocol.ini, so the lookup
        // must ignore case.
        dir.Write("Protocol.INI", row.Ini);
        auto loaded = Load(dir);
        const auto& defaults = DefaultProtocolSettings();
        if (row.Alphabet.empty()) {
            ASSERT_EQ(loaded.Reports.size(), 1u);
            EXPECT_EQ(loaded.Reports[0].rfind("protocol.ini: ", 0), 0u) << loaded.Reports[0];
            EXPECT_EQ(loaded.Settings.Alphabet.Text(), defaults.Alphabet.Text());
            EXPECT_EQ(loaded.Settings.CheckTable, defaults.CheckTable) << "nothing of a bad file is taken";
        } else {
            // The streamed message is evaluated only when the check fails, and then Reports has a
            // first element to index.
            EXPECT_TRUE(loaded.Reports.empty()) << loaded.Reports[0];
            EXPECT_EQ(loaded.Settings.Alphabet.Text(), row.Alphabet);
        }
    }

    // In the Generator row 4 * 1073741825 = 4294967300, which wraps to 4 in 32 bits; the expected
    // text starts with "?", the character of value 4, whereas the unwrapped product modulo 1000
    // would be 300. In the negative row 2 * 1073741824 is 2^31, a negative signed value, and the
    // file is rejected. ";;" plus substr(2) keeps 64 characters but repeats one and loses "<". The
    // two bad-entry tables have 255 good entries and one bad one, so their count of 256 is right
    // and only the entry can be at fault.
    INSTANTIATE_TEST_SUITE_P(Cases, ProtocolSettingsOverride,
        testing::Values(TOverrideRow { .Name = "Generator",
                            .Ini = "[Protocol]\nMultiplier=4\nIncrement=0\nModulus=1000\nSeed=1073741825\n",
                            .Alphabet = "?L=IWedVa[gAfxZ>ri]KRkq;bmvNhu^cU_D<@CyEQYBnMJ\\s`GFSXTltHpOjPowz" },
            TOverrideRow { .Name = "AlphabetStartingWithSemicolon",
                .Ini = "[protocol]\nalphabet=" + kIdentity + "\n",
                .Alphabet = kIdentity },
            TOverrideRow { .Name = "AlphabetAndGeneratorBoth",
                .Ini = "[Protocol]\nAlphabet=" + kIdentity + "\nSeed=1\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "GeneratorIncomplete",
                .Ini = "[Protocol]\nMultiplier=4\nModulus=1000\nSeed=1\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "GeneratorNotANumber",
                .Ini = "[Protocol]\nMultiplier=4x\nIncrement=0\nModulus=1000\nSeed=1\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "GeneratorBeyond32Bits",
                .Ini = "[Protocol]\nMultiplier=4\nIncrement=0\nModulus=2147483648\nSeed=1\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "GeneratorStateTurnsNegative",
                .Ini = "[Protocol]\nMultiplier=2\nIncrement=0\nModulus=1000\nSeed=1073741824\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "AlphabetWithARepeat",
                .Ini = "[Protocol]\nAlphabet=;;" + kIdentity.substr(2) + "\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "CheckTableShort",
                .Ini = "[Protocol]\nCheckTable=" + CheckTableText(255, ",") + "\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "CheckTableLong",
                .Ini = "[Protocol]\nCheckTable=" + CheckTableText(257, " ") + "\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "CheckTableNotHex",
                .Ini = "[Protocol]\nCheckTable=" + CheckTableText(255, ",") + ",12G4\n",
                .Alphabet = "" },
            TOverrideRow { .Name = "CheckTableBeyond32Bits",
                .Ini = "[Protocol]\nCheckTable=" + CheckTableText(255, ",") + ",100000000\n",
                .Alphabet = "" }),
        test::RowName {});

    TEST(ProtocolSettings, NoFileOrNoSectionKeepsTheDefaultsSilently)
    {
        test::TTempDir dir;
        auto none = Load(dir);
        EXPECT_TRUE(none.Reports.empty());
        EXPECT_EQ(none.Settings.Alphabet.Text(), DefaultProtocolSettings().Alphabet.Text());

        // Seed=x would be rejected under [Protocol]; in another section it must not even be
        // reported.
        dir.Write("protocol.ini", "[Other]\nSeed=x\n");
        auto other = Load(dir);
        EXPECT_TRUE(other.Reports.empty());
        EXPECT_EQ(other.Settings.CheckTable, DefaultProtocolSettings().CheckTable);
    }

    TEST(ProtocolSettings, CheckTableTakesCommasSpacesAndHexPrefixes)
    {
        test::TTempDir dir;
        // Only the first entry gets the 0x prefix, so prefixed and bare numbers are mixed. The
        // comma and space together count as one separator; otherwise the table would gain empty
        // entries.
        dir.Write("protocol.ini", "[Protocol]\nCheckTable=0x" + CheckTableText(256, ", ") + "\n");
        auto loaded = Load(dir);
        ASSERT_TRUE(loaded.Reports.empty()) << loaded.Reports[0];
        // The first and last entries show that file order is kept, and the alphabet stays at its
        // default when only the table is given.
        EXPECT_EQ(loaded.Settings.CheckTable[0], 0xA0000000u);
        EXPECT_EQ(loaded.Settings.CheckTable[255], 0xA00000FFu);
        EXPECT_EQ(loaded.Settings.Alphabet.Text(), DefaultProtocolSettings().Alphabet.Text());
    }

    TEST(ProtocolSettings, DefaultsAreAPermutationAndADistinctTable)
    {
        const auto& defaults = DefaultProtocolSettings();
        std::string text = defaults.Alphabet.Text();
        std::sort(text.begin(), text.end());
        // Equality after sorting proves that each of the 64 characters occurs exactly once.
        EXPECT_EQ(text, kIdentity);
        // A copy, since sorting must not reorder the defaults themselves. Once sorted, duplicates
        // would be neighbours, so finding no equal pair means that all entries differ.
        auto table = defaults.CheckTable;
        std::sort(table.begin(), table.end());
        EXPECT_EQ(std::adjacent_find(table.begin(), table.end()), table.end());
    }

} // namespace
} // namespace kesto
