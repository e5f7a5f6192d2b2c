// Players against the demo server on loopback: one walks across the demo map with the right mouse button
// held and the server keeps every step; two chat, in Chinese too, and each sees the other's line.
#include "forms/WinControl.h"
#include "platform/Big5.h"
#include "platform/InputEvent.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "ui/ChatManager.h"
#include "world/CharList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    using namespace literals;

    TEST(WorldEndToEnd, WalksEastWithTheRightButtonHeldAndStaysWhereTheWalkEnded)
    {
        test::TClientRig rig;
        test::TDemoServerRig server(rig.Host().Clock());
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(server.EnterTheWorld(rig, "walker", "Strider"));
        TActorWorld& world = rig.Main().World();
        const TCharClass& me = *rig.Main().CharList().FindActor(world.MyId);
        int32_t startX = me.CellX();
        int32_t startY = me.CellY();
        // A hundred pixels east of the view's centre, where the own actor stands.
        TInputEvent press {
            .Kind = TEventKind::MouseDown, .X = 330, .Y = 181, .Button = TMouseButton::Right
        };
        rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = press.X, .Y = press.Y });
        rig.Host().Inject(press);
        ASSERT_TRUE(server.RunUntil(rig, [&] { return world.MyX >= startX + 3; }))
            << world.MyX << "," << world.MyY << " from " << startX << "," << startY;
        rig.Host().Inject(
            { .Kind = TEventKind::MouseUp, .X = press.X, .Y = press.Y, .Button = TMouseButton::Right });
        int32_t endX = world.MyX;
        // A refused step would come back as a position message; the walk stays.
        server.RunUntil(
            rig, [] { return false; }, 300);
        EXPECT_GE(world.MyX, endX);
        EXPECT_EQ(world.MyY, startY);
        EXPECT_EQ(me.CellX(), world.MyX);
        EXPECT_FALSE(rig.Context().Application()->Terminated());
    }

    bool HasLineWith(const TChatManager& chat, std::string_view text)
    {
        return std::any_of(chat.Lines().begin(), chat.Lines().end(),
            [text](const TChatLine& line) { return line.Text.find(text) != std::string::npos; });
    }

    TEST(WorldEndToEnd, TwoPlayersStandingTogetherSeeEachOthersChatLines)
    {
        test::TClientRig first;
        test::TClientRig second;
        test::TDemoServerRig server(first.Host().Clock());
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(server.EnterTheWorld(first, "anna", "Anna"));
        ASSERT_TRUE(server.EnterTheWorld(second, "bert", "Bert"));
        test::TClientRig* both[] = { &first, &second };

        // The chat line has the focus once the bar is shown; Chinese arrives through the input method.
        auto& chat
            = dynamic_cast<TWinControl&>(*first.Main().FindToolWindow("FrmBottom")->FindComponent("EdChat"));
        ASSERT_TRUE(chat.Focused());
        first.Host().Type("你好 Bert");
        first.Host().PressKey(vk::Return);
        ASSERT_TRUE(
            server.RunUntil(both, [&] { return HasLineWith(second.Main().Chat(), "你好 Bert"_big5); }));
        EXPECT_TRUE(HasLineWith(first.Main().Chat(), "你好 Bert"_big5));

        second.Host().Type("hello Anna");
        second.Host().PressKey(vk::Return);
        EXPECT_TRUE(server.RunUntil(both, [&] { return HasLineWith(first.Main().Chat(), "hello Anna"); }));
    }

} // namespace
} // namespace kesto
