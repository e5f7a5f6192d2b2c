// Command-line options of the client.
#include "shell/CommandLine.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesto {
namespace {

    TCommandLine Parse(std::vector<const char*> args) { return ParseCommandLine(args); }

    TEST(CommandLine, ReadsOptionsAndRefusesUnknownOnes)
    {
        EXPECT_TRUE(Parse({ "--help" }).ShowHelp);
        EXPECT_TRUE(Parse({ "--version" }).ShowVersion);
        EXPECT_EQ(Parse({ "--game-dir", "/srv/game" }).GameDir, "/srv/game");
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

        TCommandLine all = Parse({ "--headless", "--windowed", "--scale", "fit", "--filter=linear", "--window-scale",
            "3", "--trace-messages", "trace.txt" });
        EXPECT_TRUE(all.Error.empty()) << all.Error;
        EXPECT_TRUE(all.Headless);
        EXPECT_FALSE(all.Display.FullScreen);
        EXPECT_EQ(all.Display.Scale, TScaleMode::Fit);
        EXPECT_EQ(all.Display.Filter, TScaleFilter::Linear);
        EXPECT_EQ(all.Display.WindowScale, 3);
        EXPECT_EQ(all.TraceFile, "trace.txt");
        EXPECT_TRUE(Parse({ "--windowed", "--fullscreen" }).Display.FullScreen);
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

    INSTANTIATE_TEST_SUITE_P(Args, CommandLineRefuses,
        testing::Values(TRefusedCase { "UnknownScale", { "--scale", "huge" } },
            TRefusedCase { "UnknownFilter", { "--filter=cubic" } },
            TRefusedCase { "WindowScaleTooLarge", { "--window-scale", "9" } },
            TRefusedCase { "TraceWithoutFile", { "--trace-messages" } },
            TRefusedCase { "EmptyGameDir", { "--game-dir=" } }),
        test::RowName {});

} // namespace
} // namespace kesto
