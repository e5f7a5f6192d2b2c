// The skill and recipe windows as the demo shows them: one golden frame of each, over the game.
#include "forms/Form.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FSkill.h"
#include "ui/FSkillManufact.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace kesto {
namespace {

    using namespace literals;

    struct TSkillFrame {
        std::string Name;
        /// Brings the window up as a player would see it; returns it.
        std::function<TForm*(test::TClientRig&)> Show;

        friend void PrintTo(const TSkillFrame& row, std::ostream* out) { *out << row.Name; }
    };

    void Deliver(test::TClientRig& rig, const TServerRecord& record)
    {
        rig.Receive(BuildServerMessage(record));
    }

    /// A smith with iron ore and wood in the material slots and a finished iron hammer.
    TForm* ShowSmith(test::TClientRig& rig)
    {
        Deliver(rig, TSmAttribValues { .Talent = 2550 });
        Deliver(rig,
            TSmSkill1 { .ToolImage = 1,
                .JobKind = "鑄造師"_big5,
                .JobGrade = "初級工"_big5,
                .ToolName = "鐵鎚"_big5,
                .GatheringGrade = "新手"_big5,
                .GatheringValue = 1234 });
        Deliver(rig, TSmSkill3 { .Index = 0, .Name = "鐵礦"_big5, .Count = 4, .Color = 0, .Image = 7 });
        Deliver(rig, TSmSkill3 { .Index = 1, .Name = "木材"_big5, .Count = 2, .Color = 0, .Image = 10 });
        Deliver(rig, TSmSkill3 { .Index = 4, .Name = "鐵槌"_big5, .Count = 1, .Color = 0, .Image = 11 });
        return rig.Windows().frmSkill;
    }

    /// A beginner tailor choosing the woman's cloth robe: the hunting suit needs a better grade.
    TForm* ShowTailorRecipes(test::TClientRig& rig)
    {
        TfrmSkillManufact* recipes = rig.Windows().frmSkillManufact;
        recipes->Open("裁縫"_big5, "初級工"_big5);
        recipes->SelectGoods(0);
        recipes->SelectGender(1);
        return recipes;
    }

    class SkillFrame : public ::testing::TestWithParam<TSkillFrame> { };

    TEST_P(SkillFrame, MatchesGolden)
    {
        test::TClientRig rig;
        ASSERT_TRUE(rig.Start());
        rig.ShowGameWindows();
        TForm* window = GetParam().Show(rig);
        rig.FramesIn(60);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->Visible());
        test::ExpectMatchesGolden(rig.WindowPicture(*window), "ui", GetParam().Name);
    }

    INSTANTIATE_TEST_SUITE_P(Demo, SkillFrame,
        ::testing::Values(
            TSkillFrame { "skill_window", ShowSmith }, TSkillFrame { "recipe_window", ShowTailorRecipes }),
        test::RowName {});

} // namespace
} // namespace kesto
