// Command-line options of the client.
#include "shell/CommandLine.h"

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

} // namespace
} // namespace kesto
