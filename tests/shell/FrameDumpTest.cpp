// The frame dump: which presented pictures become files, their names, shots and a folder that fails.
#include "shell/FrameDump.h"

#include "gfx/A2Png.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kesto {
namespace {

    // A 4 by 3 picture needs 12 pixels. Giving them one colour lets a test tell pictures apart by
    // their pixels alone.
    TPicture Filled(uint16_t colour) { return { 4, 3, std::vector<uint16_t>(12, colour) }; }

    // The folder must already exist, since directory_iterator throws on a missing one.
    std::vector<std::string> FilesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory is walked in no promised order, so the names are sorted before a test
        // compares them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    class FrameDumpTest : public testing::Test {
    protected:
        FrameDumpTest() { Display.InitializeDisplay({}); }

        TFrameDump Make(int every)
        {
            // The callback captures the fixture, so the dump must not outlive it; each test keeps
            // its dump as a local.
            return TFrameDump(Display, Clock, Dir.Path() / "frames", every,
                [this](std::string_view message) { Reports.emplace_back(message); });
        }

        test::TTempDir Dir;
        THeadlessBackend Display;
        TTestClock Clock;
        std::vector<std::string> Reports;
    };

    TEST_F(FrameDumpTest, WritesTheFirstAndEveryNthPictureNamedByTickInTimeOrder)
    {
        TFrameDump dump = Make(3);
        ASSERT_TRUE(dump.MakeFolder());
        for (int frame = 0; frame < 7; ++frame) {
            // Ticks run 3, 6, 9, 12, 1012, 1015, 1018. With every = 3, frames 0, 3 and 6 are
            // written, at ticks 3, 12 and 1018. The jump before frame 4 shows that pictures are
            // counted, not elapsed ticks.
            Clock.AdvanceTicks(frame == 4 ? 1000 : 3);
            dump.Present(Filled(static_cast<uint16_t>(frame)));
        }
        EXPECT_EQ(Display.PresentCount(), 7) << "every picture still reaches the display";
        // Padding to ten digits makes name order equal time order; without it "1018" would sort
        // before "12" and "3".
        EXPECT_EQ(FilesIn(Dir.Path() / "frames"),
            (std::vector<std::string> { "0000000003.png", "0000000012.png", "0000001018.png" }));
        EXPECT_EQ(dump.Written(), 3);
        auto fourth = LoadPng(Dir.Path() / "frames" / "0000000012.png");
        ASSERT_TRUE(fourth.Ok());
        EXPECT_EQ(fourth.Value().Width, 4);
        EXPECT_EQ(fourth.Value().Pixels, Filled(3).Pixels);
        EXPECT_TRUE(Reports.empty());
    }

    TEST_F(FrameDumpTest, WritesNothingWhileTheDisplayCannotDraw)
    {
        // With every = 1 the interval skips nothing, so a missing file can only come from the
        // finalized display.
        TFrameDump dump = Make(1);
        ASSERT_TRUE(dump.MakeFolder());
        dump.FinalizeDisplay();
        dump.Present(Filled(1));
        EXPECT_TRUE(FilesIn(Dir.Path() / "frames").empty());
        EXPECT_TRUE(dump.InitializeDisplay({}));
        dump.Present(Filled(2));
        EXPECT_EQ(dump.Written(), 1);
    }

    TEST_F(FrameDumpTest, ShotWritesTheLastPictureUnderItsName)
    {
        // An interval of 1000 writes just the first picture, colour 5. The shot must hold colour
        // 9, so it comes from the last picture presented, not the last one written.
        TFrameDump dump = Make(1000);
        ASSERT_TRUE(dump.MakeFolder());
        EXPECT_FALSE(dump.Shot("early")) << "nothing presented yet";
        dump.Present(Filled(5));
        dump.Present(Filled(9));
        ASSERT_TRUE(dump.Shot("logon"));
        auto shot = LoadPng(Dir.Path() / "frames" / "logon.png");
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.Value().Pixels, Filled(9).Pixels);
    }

    TEST_F(FrameDumpTest, AFolderThatCannotBeMadeOrWrittenIsReportedOnce)
    {
        // A plain file already holding the folder's name makes creating the folder fail.
        Dir.Write("frames", "a file in the way");
        TFrameDump dump = Make(1);
        EXPECT_FALSE(dump.MakeFolder());
        dump.Present(Filled(1));
        dump.Present(Filled(2));
        EXPECT_EQ(dump.Written(), 0);
        // One report comes from MakeFolder and one from the first Present. The second Present adds
        // none, so a broken folder does not produce a message per frame.
        ASSERT_EQ(Reports.size(), 2u);
        EXPECT_NE(Reports[0].find("cannot make the frame folder"), std::string::npos);
        EXPECT_NE(Reports[1].find("no more frames are written"), std::string::npos);
        EXPECT_EQ(Display.PresentCount(), 2);
    }

} // namespace
} // namespace kesto
