// The client against the demo server on loopback: logging on, creating a character in the selection
// window, choosing it and entering the world.
#include "gfx/A2Button.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "net/Connection.h"
#include "net/SendRules.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "tests/host/FormHost.h"
#include "ui/FLogOn.h"
#include "ui/FSelChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // Drives a real client and a demo server through one session, using mouse and keyboard input
    // on the client's own windows. SetUp points the client at the server before starting it, then
    // fetches the two windows and adds a route that sets MapEntered when the new-map message
    // arrives. The test then alternates input with RunUntil, which lets both sides run until the
    // answer shows in a window or in that flag. Rig is declared before Server because the server
    // is built on the rig's clock.
    class SelectionEndToEnd : public testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(Server.Listening());
            Server.PointAt(Rig);
            ASSERT_TRUE(Rig.Start());
            Logon = Rig.Windows().FrmLogOn;
            Selection = Rig.Windows().FrmSelChar;
            ASSERT_NE(Logon, nullptr);
            ASSERT_NE(Selection, nullptr);
            Rig.Connection().Routes().On<TSmNewMap>(
                SM_NEWMAP, "test", [this](const TSmNewMap&) { MapEntered = true; });
        }

        /// Runs client and server, the client's clock one tick a pass, until `done` holds.
        bool RunUntil(const std::function<bool()>& done) { return Server.RunUntil(Rig, done); }

        void ClickOn(const TControl& control)
        {
            TPoint at = test::TFormHost::CenterOf(control);
            Rig.Host().Click(at.X, at.Y);
        }

        TControl& SelectionControl(std::string_view name) { return Bind<TControl>(*Selection, name); }
        TA2ListBox& List() { return Bind<TA2ListBox>(*Selection, "ListBox1"); }

        test::TClientRig Rig;
        test::TDemoServerRig Server { Rig.Host().Clock() };
        TFrmLogOn* Logon = nullptr;
        TFrmSelChar* Selection = nullptr;
        bool MapEntered = false;
    };

    TEST_F(SelectionEndToEnd, LogOnCreateDeleteAndSelectACharacterThenTheWorldArrives)
    {
        ASSERT_TRUE(RunUntil([&] { return Rig.Connection().State() == TConnectionState::LoggingOn; }));
        // The send routine takes no message in the first ticks of the run.
        Rig.Host().AdvanceTicks(TSendRules::kMinInterval);
        // Shown directly, so the test need not sit through the intro.
        Logon->Show();
        ClickOn(*Logon->EdID);
        Rig.Host().Type("hero");
        ClickOn(*Logon->EdPass);
        Rig.Host().Type("secret1");
        Rig.Host().PressKey(vk::Return);
        ASSERT_TRUE(RunUntil([&] { return Selection->Visible(); }))
            << Logon->EdID->Text() << " " << Logon->PnInfo->Caption();
        EXPECT_FALSE(Logon->Visible());
        EXPECT_EQ(List().ItemCount(), 0);

        for (std::string_view name : { "俠客", "劍仙" }) {
            // Typing adds to what the field holds, so the name from the round before is cleared
            // first.
            Bind<TA2Edit>(*Selection, "EditChar").SetText("");
            ClickOn(SelectionControl("EditChar"));
            Rig.Host().Type(name);
            ClickOn(SelectionControl("BtnCreateChar"));
            // The count can be read after the click because the server's answer is taken in while
            // RunUntil runs.
            int32_t before = List().ItemCount();
            ASSERT_TRUE(RunUntil([&] { return List().ItemCount() == before + 1; })) << name;
            // Messages sent closer together than this interval are not taken, so the next request
            // would be lost without the pause.
            Rig.Host().AdvanceTicks(TSendRules::kMinInterval);
        }
        EXPECT_EQ(List().GetItem(0), "俠客:"_big5 + Server.ServerName());
        EXPECT_EQ(List().GetItem(1), "劍仙:"_big5 + Server.ServerName());

        // Rows are 12 pixels high below a margin of 3, so the second covers 15 to 26 and y = 21 is
        // its middle.
        TPoint second = List().ClientToScreen({ 20, 3 + 12 + 6 });
        Rig.Host().Click(second.X, second.Y);
        ClickOn(SelectionControl("BtnDelete")); // the box is answered OK
        ASSERT_TRUE(RunUntil([&] { return List().ItemCount() == 1; }));
        EXPECT_EQ(List().GetItem(0), "俠客:"_big5 + Server.ServerName());
        // The remaining character is selected after the deletion, so BtnSelect below needs no
        // click in the list first.
        EXPECT_EQ(List().ItemIndex(), 0);

        ClickOn(SelectionControl("BtnSelect"));
        // The flag is set by the route from SetUp, which was in place before the log-on, so the
        // message cannot arrive unnoticed.
        ASSERT_TRUE(RunUntil([&] { return MapEntered; }));
        EXPECT_FALSE(Selection->Visible());
        EXPECT_TRUE(Rig.Main().FindToolWindow("FrmAttrib")->Visible());
        EXPECT_FALSE(Rig.Context().Application()->Terminated());
    }

} // namespace
} // namespace kesto
