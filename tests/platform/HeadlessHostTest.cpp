// The headless host: injected input arrives as the backends deliver it, frames save as PNG.
#include "tests/host/HeadlessHost.h"

#include "gfx/A2Png.h"
#include "platform/Big5.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    class HeadlessHostTest : public testing::Test {
    protected:
        HeadlessHostTest()
        {
            // Set in the constructor body, when Host and Events both exist. The handler only
            // records, so a test can compare the events in order of arrival.
            Host.Loop().SetInputHandler([this](const TInputEvent& event) { Events.push_back(event); });
        }
        test::THeadlessHost Host;
        std::vector<TInputEvent> Events;
    };

    TEST_F(HeadlessHostTest, KeysClicksAndTextArriveInOrder)
    {
        Host.PressKey(vk::Return, { TShiftState::Shift });
        Host.Click(10, 20, TMouseButton::Right);
        Host.Type("a中");
        // Return gives KeyDown, KeyPress and KeyUp, the click gives two events, and the text gives
        // a KeyPress for the ASCII letter and a Text event for the Chinese one: 3 + 2 + 2 = 7. The
        // assertion also guards the indexing below.
        ASSERT_EQ(Events.size(), 7u);
        EXPECT_EQ(Events[0].Kind, TEventKind::KeyDown);
        EXPECT_EQ(Events[0].Key, vk::Return);
        EXPECT_EQ(Events[1].Kind, TEventKind::KeyPress);
        EXPECT_EQ(Events[1].Char, 13);
        EXPECT_EQ(Events[2].Kind, TEventKind::KeyUp);
        EXPECT_EQ(Events[2].Shift.Keys(), TShiftState::Shift);
        EXPECT_EQ(Events[3].Kind, TEventKind::MouseDown);
        EXPECT_EQ(Events[4].Kind, TEventKind::MouseUp);
        EXPECT_EQ(Events[4].Button, TMouseButton::Right);
        EXPECT_EQ(Events[4].X, 10);
        EXPECT_EQ(Events[4].Y, 20);
        EXPECT_EQ(Events[5].Char, 'a');
        EXPECT_EQ(Events[6].Text, "中"_big5);
    }

    TEST_F(HeadlessHostTest, AdvanceStopsAtEveryDueTimeWithTheTickOfThatTime)
    {
        std::vector<int32_t> ticks;
        Host.Loop().CreateTimer(70, [&] { ticks.push_back(Host.Clock().GameTick()); });
        // 30 ticks are 300 ms, so the 70 ms timer is due at 70, 140, 210 and 280. The clock has to
        // stand at each of these times while the handler runs; a single jump would record tick 30.
        // After the last firing it still moves on to 30.
        Host.AdvanceTicks(30);
        EXPECT_EQ(ticks, (std::vector<int32_t> { 7, 14, 21, 28 }));
        EXPECT_EQ(Host.Clock().GameTick(), 30);
    }

    TEST_F(HeadlessHostTest, SavesTheLastFrameAsPng)
    {
        test::TTempDir dir;
        EXPECT_FALSE(Host.SaveFrame(dir.Path() / "none.png")) << "nothing presented yet";
        // Every pixel has the unused top bit clear, since that bit would be lost in widening and
        // the exact comparison below would fail.
        TPicture picture { 4, 2, { 0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 1, 0x4210, 0x1234 } };
        Host.Backend().Present(picture);
        ASSERT_TRUE(Host.SaveFrame(dir.Path() / "frame.png"));
        auto read = LoadPng(dir.Path() / "frame.png");
        ASSERT_TRUE(read.Ok()) << read.Error();
        EXPECT_EQ(read.Value().Pixels, picture.Pixels);
    }

} // namespace
} // namespace kesto
