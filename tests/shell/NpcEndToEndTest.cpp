// A player against the demo server on loopback: talks to the merchant, buys from his list with a double
// click and finds the goods in the inventory; buys the materials and makes an iron hammer at the bench.
#include "forms/Form.h"
#include "gfx/A2ListBox.h"
#include "platform/Big5.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/FNPCTrade.h"
#include "ui/FSkill.h"
#include "ui/FSkillManufact.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"
#include "world/CharCls.h"
#include "world/CharList.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    using namespace literals;

    TPoint CentreOf(const TComponent& owner, std::string_view name)
    {
        const auto& control = *static_cast<const TControl*>(owner.FindComponent(name));
        return control.ClientToScreen({ control.Width() / 2, control.Height() / 2 });
    }

    class NpcEndToEnd : public ::testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(Server.Listening());
            ASSERT_TRUE(Server.EnterTheWorld(Rig, "buyer", "Buyer"));
            Shop = Rig.Windows().frmNPCTrade;
            Character = Rig.Windows().FrmAttrib;
        }

        /// Clicks the actor of that name where it stands now.
        void ClickActor(const std::string& name)
        {
            const TCharClass* actor = nullptr;
            for (const auto& candidate : Rig.Main().CharList().Actors())
                if (candidate->Name() == name)
                    actor = candidate.get();
            ASSERT_NE(actor, nullptr) << Big5ToUtf8(name);
            const TBackScreen& screen = Rig.Main().BackScreen();
            int x = screen.ToScreenX(actor->PixelX());
            int y = screen.ToScreenY(actor->PixelY()) - 10;
            Rig.Host().Inject({ .Kind = TEventKind::MouseMove, .X = x, .Y = y });
            Rig.Host().Click(x, y);
        }

        /// Talks to the merchant and opens his goods.
        void OpenMerchantsGoods()
        {
            // He wanders: click him again until his page opens.
            ASSERT_TRUE(Server.RunUntil(Rig, [&] {
                if (Rig.Host().Clock().GameTick() % 50 == 0)
                    ClickActor("商人"_big5);
                return Shop->Visible() && Shop->Mode() == TfrmNPCTrade::kDialogMode;
            }));
            int buy = -1;
            for (int32_t i = 0; i < TfrmNPCTrade::kCommands; ++i)
                if (Shop->Command(i).Value == "buy")
                    buy = i;
            ASSERT_GE(buy, 0);
            TPoint at = CentreOf(*Shop, "btnCommand" + std::to_string(buy + 1));
            Rig.Host().Click(at.X, at.Y);
            ASSERT_TRUE(Server.RunUntil(
                Rig, [&] { return Shop->Visible() && Shop->Mode() == 0 && !Shop->Entries().empty(); }));
        }

        /// Double-clicks the list's row with the goods of that name: one is bought.
        void Buy(const std::string& name, int32_t count)
        {
            int row = -1;
            for (size_t i = 0; i < Shop->Entries().size(); ++i)
                if (Shop->Entries()[i].Name == name)
                    row = static_cast<int>(i);
            ASSERT_GE(row, 0) << Big5ToUtf8(name);
            const auto& list = *static_cast<const TA2ListBox*>(Shop->FindComponent("listContent"));
            // The list shows three rows: its scroll-down button brings the row into view.
            TPoint down = list.ClientToScreen({ list.Width() - 8, list.Height() - list.ButtonHeight() / 2 });
            for (int clicks = 0; row >= list.TopIndex() + list.PageCount() && clicks < 10; ++clicks)
                Rig.Host().Click(down.X, down.Y);
            TPoint at = list.ClientToScreen({ list.Width() / 3, (row - list.TopIndex()) * 33 + 16 });
            // Apart from the last click, so that this one is not taken for its second half.
            Rig.FramesIn(600);
            Rig.Host().DoubleClick(at.X, at.Y);
            ASSERT_TRUE(Server.RunUntil(Rig, [&] { return Character->FindItemSlot(name, count) >= 0; }))
                << Big5ToUtf8(name) << " x" << count;
        }

        test::TClientRig Rig;
        test::TDemoServerRig Server { Rig.Host().Clock() };
        TfrmNPCTrade* Shop = nullptr;
        TFrmAttrib* Character = nullptr;
    };

    TEST_F(NpcEndToEnd, BoughtBreadLandsInTheInventoryAndThePurseShrinks)
    {
        const std::string coins = "錢幣"_big5;
        ASSERT_GE(Character->FindItemSlot(coins, 80), 0);
        OpenMerchantsGoods();
        Buy("麵包"_big5, 1);
        EXPECT_LT(Character->FindItemSlot(coins, 80), 0);
        EXPECT_GE(Character->FindItemSlot(coins, 75), 0);
    }

    TEST_F(NpcEndToEnd, MaterialsFromTheShopBecomeAnIronHammerAtTheBench)
    {
        OpenMerchantsGoods();
        for (int32_t count = 1; count <= 2; ++count)
            Buy("木材"_big5, count);
        for (int32_t count = 1; count <= 4; ++count)
            Buy("鐵礦"_big5, count);
        // The shop's Cancel closes it; the skill button asks for nothing while it is open.
        TPoint cancel = CentreOf(*Shop, "btnCommand1");
        Rig.Host().Click(cancel.X, cancel.Y);
        ASSERT_FALSE(Shop->Visible());
        TFrmBottom* bar = Rig.Windows().FrmBottom;
        TPoint skill = CentreOf(*bar, "BtnSkill");
        Rig.Host().Click(skill.X, skill.Y);
        TfrmSkill* bench = Rig.Windows().frmSkill;
        ASSERT_TRUE(Server.RunUntil(Rig, [&] { return bench->Visible(); }));
        // The recipe window, from the tool picture: hammers, the iron hammer, its materials onto the bench.
        TPoint tool = CentreOf(*bench, "imgTool");
        Rig.Host().DoubleClick(tool.X, tool.Y);
        TfrmSkillManufact* recipes = Rig.Windows().frmSkillManufact;
        ASSERT_TRUE(recipes->Visible());
        recipes->SelectCategory(3);
        recipes->SelectGoods(0);
        ASSERT_EQ(recipes->RecordName(), "鐵槌"_big5);
        recipes->btnSelectClick();
        ASSERT_TRUE(Server.RunUntil(Rig, [&] { return Character->FindItemSlot("鐵礦"_big5, 1) < 0; }));
        TPoint make = CentreOf(*bench, "btnMake");
        Rig.Host().Click(make.X, make.Y);
        ASSERT_TRUE(Server.RunUntil(
            Rig, [&] { return bench->Slot(4).Name == "鐵槌"_big5; }, 60000));
    }

} // namespace
} // namespace kesto
