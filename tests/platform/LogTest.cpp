// The program log.
#include "platform/Log.h"

#include "platform/Big5.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kesto {
namespace {

    using namespace literals;

    TEST(TLog, LevelZeroWritesNothingAndShowsNoBox)
    {
        test::TTempDir dir;
        TTestClock clock;
        TMessageBoxRecorder boxes;
        {
            // At level 0 even a message of level 0 is dropped. The block makes the destructor run
            // before the checks, so they also cover the end line.
            TLog log("Kesto客戶端"_big5, 0, dir.Path() / "Kesto.Log", clock, &boxes);
            log.Write(0, "zero");
            log.Write(1, "one");
        }
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Kesto.Log"));
        EXPECT_TRUE(boxes.Shown().empty());
    }

    TEST(TLog, LevelTwoReplacesTheFileWritesUpToLevelTwoAndEndsWithEndLine)
    {
        test::TTempDir dir;
        // The old content must be gone afterwards, which the comparison of the whole file proves.
        dir.Write("Kesto.Log", "left over from an earlier run\r\n");
        TTestClock clock;
        // A fixed time gives every line the same stamp. The one-digit hour, minute and second show
        // the padding to 09:05:07.
        clock.SetNow({ 2026, 12, 20, 9, 5, 7, 0 });
        TMessageBoxRecorder boxes;
        {
            TLog log("Kesto客戶端"_big5, 2, dir.Path() / "Kesto.Log", clock, &boxes);
            // The box comes from the constructor, before anything is written by the test.
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].Text, "正在記錄日志"_big5);
            log.Write(1, "first");
            log.Write(3, "too detailed");
            log.Write(2, "second");
        }
        // The start line comes from the constructor and the end line from the destructor, so the
        // file is complete only after the block above. The level 3 message is absent.
        std::string expected = "[2026/12/20 09:05:07] " + "Kesto客戶端 日志記錄開始"_big5 + "\r\n"
            + "[2026/12/20 09:05:07] first\r\n" + "[2026/12/20 09:05:07] second\r\n"
            + "[2026/12/20 09:05:07] " + "Kesto客戶端 日志記錄結束"_big5 + "\r\n";
        EXPECT_EQ(dir.Read("Kesto.Log"), expected);
    }

    TEST(TLog, UnwritableFileLosesTheLineSilently)
    {
        test::TTempDir dir;
        TTestClock clock;
        // Neither the constructor nor Write may throw or create the missing folder. No message box
        // is passed, as that argument is optional.
        TLog log("x", 1, dir.Path() / "no-such-folder" / "Kesto.Log", clock);
        log.Write(1, "lost");
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no-such-folder"));
    }

} // namespace
} // namespace kesto
