// A player against the demo server on loopback: logs on, creates a character, enters the demo map and
// walks with the right mouse button held; the server takes every step, so the walk stays where it ended.
#include "gfx/A2Edit.h"
#include "gfx/A2ListBox.h"
#include "net/FLogOn.h"
#include "net/FSelChar.h"
#include "net/SendRules.h"
#include "platform/InputEvent.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "tests/host/FormHost.h"
#include "world/CharList.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    class WorldEndToEnd : public testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(Server.Listening());
            Server.PointAt(Rig);
            ASSERT_TRUE(Rig.Start());
            Logon = dynamic_cast<TFrmLogOn*>(Rig.Main().FindToolWindow("FrmLogOn"));
            Selection = dynamic_cast<TFrmSelChar*>(Rig.Main().FindToolWindow("FrmSelChar"));
            ASSERT_NE(Logon, nullptr);
            ASSERT_NE(Selection, nullptr);
        }

        bool RunUntil(const std::function<bool()>& done) { return Server.RunUntil(Rig, done); }

        void ClickOn(const TControl& control)
        {
            TPoint at = test::TFormHost::CenterOf(control);
            Rig.Host().Click(at.X, at.Y);
        }

        /// Logs on with a new account, creates a character and chooses it; true once the own actor stands
        /// on the map.
        bool EnterTheWorld()
        {
            if (!RunUntil([&] { return Logon->ConnectionState() == TConnectionState::LoggingOn; }))
                return false;
            Rig.Host().AdvanceTicks(TSendRules::kMinInterval);
            Rig.Main().FindToolWindow("FrmIntro")->SetVisible(false);
            Logon->Show();
            ClickOn(*Logon->EdID);
            Rig.Host().Type("walker");
            ClickOn(*Logon->EdPass);
            Rig.Host().Type("secret1");
            Rig.Host().PressKey(vk::Return);
            if (!RunUntil([&] { return Selection->Visible(); }))
                return false;
            ClickOn(Bind<TA2Edit>(*Selection, "EditChar"));
            Rig.Host().Type("Strider");
            ClickOn(Bind<TControl>(*Selection, "BtnCreateChar"));
            if (!RunUntil([&] { return Bind<TA2ListBox>(*Selection, "ListBox1").ItemCount() == 1; }))
                return false;
            Rig.Host().AdvanceTicks(TSendRules::kMinInterval);
            ClickOn(Bind<TControl>(*Selection, "BtnSelect"));
            return RunUntil(
                [&] { return Rig.Main().CharList().FindActor(Rig.Main().World().MyId) != nullptr; });
        }

        test::TClientRig Rig;
        test::TDemoServerRig Server { Rig.Host().Clock() };
        TFrmLogOn* Logon = nullptr;
        TFrmSelChar* Selection = nullptr;
    };

    TEST_F(WorldEndToEnd, WalksEastWithTheRightButtonHeldAndStaysWhereTheWalkEnded)
    {
        ASSERT_TRUE(EnterTheWorld());
        TActorWorld& world = Rig.Main().World();
        const TCharClass& me = *Rig.Main().CharList().FindActor(world.MyId);
        int32_t startX = me.CellX();
        int32_t startY = me.CellY();
        // A hundred pixels east of the view's centre, where the own actor stands.
        TInputEvent press {
            .Kind = TEventKind::MouseDown, .X = 330, .Y = 181, .Button = TMouseButton::Right
        };
        Rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = press.X, .Y = press.Y });
        Rig.Host().Inject(press);
        ASSERT_TRUE(RunUntil([&] { return world.MyX >= startX + 3; }))
            << world.MyX << "," << world.MyY << " from " << startX << "," << startY;
        Rig.Host().Inject(
            { .Kind = TEventKind::MouseUp, .X = press.X, .Y = press.Y, .Button = TMouseButton::Right });
        int32_t endX = world.MyX;
        // A refused step would come back as a position message; the walk stays.
        Server.RunUntil(
            Rig, [] { return false; }, 300);
        EXPECT_GE(world.MyX, endX);
        EXPECT_EQ(world.MyY, startY);
        EXPECT_EQ(me.CellX(), world.MyX);
        EXPECT_FALSE(Rig.Context().Application()->Terminated());
    }

} // namespace
} // namespace kesto
