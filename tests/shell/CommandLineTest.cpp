// Command-line options of the client.
#include "shell/CommandLine.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesto {
namespace {

    // Feeds literal argument lists to ParseCommandLine through Parse and checks the TCommandLine
    // that comes back. Accepted options show up in its fields, options left out keep their
    // defaults, and a refused list is recognised by a non-empty Error. The lists start directly
    // with the first option, without a program name. Most refusals are rows of one table, which a
    // single parameterised test runs through the same helper.
    TCommandLine Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

    TEST(CommandLine, ReadsOptionsAndRefusesUnknownOnes)
    {
        EXPECT_TRUE(Parse({ "--help" }).ShowHelp);
        EXPECT_TRUE(Parse({ "--version" }).ShowVersion);
        EXPECT_EQ(Parse({ "--game-dir", "/srv/game" }).GameDir, "/srv/game");
        // The value may follow as the next argument or after an equals sign; both spellings have
        // to fill the same field.
        EXPECT_EQ(Parse({ "--game-dir=demo" }).GameDir, "demo");
        EXPECT_EQ(Parse({}).GameDir, "");
        EXPECT_FALSE(Parse({ "--game-dir" }).Error.empty());
        EXPECT_FALSE(Parse({ "--fast" }).Error.empty());
    }

    TEST(CommandLine, ReadsTheRunAndDisplayOptions)
    {
        TCommandLine none = Parse({});
        EXPECT_FALSE(none.Headless);
        EXPECT_TRUE(none.Display.FullScreen);
        EXPECT_EQ(none.Display.Scale, TScaleMode::Integer);
        EXPECT_TRUE(none.TraceFile.empty());

        TCommandLine all = Parse({ "--headless", "--windowed", "--scale", "fit", "--filter=linear",
            "--window-scale", "3", "--trace-messages", "trace.txt" });
        // Streaming Error into the check makes a failure print the parser's own message, which
        // tells which option was refused.
        EXPECT_TRUE(all.Error.empty()) << all.Error;
        EXPECT_TRUE(all.Headless);
        EXPECT_FALSE(all.Display.FullScreen);
        EXPECT_EQ(all.Display.Scale, TScaleMode::Fit);
        EXPECT_EQ(all.Display.Filter, TScaleFilter::Linear);
        EXPECT_EQ(all.Display.WindowScale, 3);
        EXPECT_EQ(all.TraceFile, "trace.txt");
        // Full screen is already the default, so --windowed comes first here: the result is true
        // only if the later option overrides the earlier one.
        EXPECT_TRUE(Parse({ "--windowed", "--fullscreen" }).Display.FullScreen);
    }

    TEST(CommandLine, ReadsTheAutomationOptions)
    {
        TCommandLine none = Parse({});
        EXPECT_TRUE(none.InputScript.empty());
        EXPECT_TRUE(none.DumpFolder.empty());
        EXPECT_EQ(none.DumpEvery, 1);
        EXPECT_FALSE(none.ExitAfter);

        // 2147483647 is the largest signed 32-bit value and must still be accepted; the refusal
        // table holds the neighbour 2147483648.
        TCommandLine all = Parse({ "--input-script", "demo.txt", "--dump-frames=out/frames", "--dump-every",
            "5", "--exit-after=2147483647" });
        EXPECT_TRUE(all.Error.empty()) << all.Error;
        EXPECT_EQ(all.InputScript, "demo.txt");
        EXPECT_EQ(all.DumpFolder, "out/frames");
        EXPECT_EQ(all.DumpEvery, 5);
        EXPECT_EQ(all.ExitAfter, 2147483647);
        for (const char* option : { "--input-script", "--dump-frames", "--dump-every", "--exit-after" })
            EXPECT_NE(UsageText().find(option), std::string::npos) << option;
    }

    struct TRefusedCase {
        const char* Name;
        std::vector<const char*> Args;
    };

    class CommandLineRefuses : public testing::TestWithParam<TRefusedCase> { };

    TEST_P(CommandLineRefuses, BadDisplayValuesAndMissingValues)
    {
        EXPECT_FALSE(Parse(GetParam().Args).Error.empty());
    }

    // Each row should have one reason to be refused. The bad --dump-every values therefore come
    // with a folder, while DumpEveryWithoutFolder pairs a good number with no folder. "2nd"
    // catches a parser that reads the leading 2 and ignores the rest.
    INSTANTIATE_TEST_SUITE_P(Args, CommandLineRefuses,
        testing::Values(TRefusedCase { "UnknownScale", { "--scale", "huge" } },
            TRefusedCase { "UnknownFilter", { "--filter=cubic" } },
            TRefusedCase { "WindowScaleTooLarge", { "--window-scale", "9" } },
            TRefusedCase { "TraceWithoutFile", { "--trace-messages" } },
            TRefusedCase { "EmptyGameDir", { "--game-dir=" } },
            TRefusedCase { "ScriptWithoutFile", { "--input-script" } },
            TRefusedCase { "DumpEveryZero", { "--dump-frames", "f", "--dump-every", "0" } },
            TRefusedCase { "DumpEveryNotANumber", { "--dump-frames", "f", "--dump-every", "2nd" } },
            TRefusedCase { "DumpEveryWithoutFolder", { "--dump-every", "2" } },
            TRefusedCase { "ExitAfterNegative", { "--exit-after", "-5" } },
            TRefusedCase { "ExitAfterBeyond32Bits", { "--exit-after", "2147483648" } }),
        test::RowName {});

} // namespace
} // namespace kesto
