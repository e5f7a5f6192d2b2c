// The team member window: the names of SM_TEAMMEMBER, the whisper a label click starts, and its frame.
#include "ui/FTeamMember.h"

#include "gfx/A2Edit.h"
#include "gfx/A2Label.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "shell/FMain.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    using namespace literals;

    // Shared by the plain and the parameterised tests. It has no gtest base, so each fixture can
    // add the one it needs without getting two.
    class TeamMemberRig {
    protected:
        TeamMemberRig()
        {
            // ASSERT macros return from the function and can't be used in a constructor, so this
            // failure is recorded but does not stop the test.
            EXPECT_TRUE(rig.Start());
            window = rig.Windows().frmTeamMember;
            // In the game the intro has gone and the bar is shown.
            rig.Main().FindToolWindow("FrmIntro")->Hide();
            rig.Main().ShowToolWindow(*rig.Windows().FrmBottom, false);
        }

        // Names left out of the braces are empty strings, so a short list still fills all eight
        // places.
        void Members(std::array<std::string, 8> names)
        {
            rig.Receive(BuildServerMessage(TSmTeamMember { .Members = std::move(names) }));
        }
        TA2Edit& EdChat()
        {
            // The chat line belongs to the bottom bar. The cast is to a reference, so a component
            // of another type throws at once.
            return dynamic_cast<TA2Edit&>(*rig.Windows().FrmBottom->FindComponent("EdChat"));
        }

        test::TClientRig rig;
        TfrmTeamMember* window = nullptr;
    };

    struct TeamMember : TeamMemberRig, ::testing::Test { };

    TEST_F(TeamMember, IsHiddenAtTheLeftEdgeAtStart)
    {
        // Checked here because the constructor can't abort the test.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->Left(), 0);
        EXPECT_EQ(window->Top(), 175);
        // The labels are 16 pixels apart starting at 16, which puts the last one at 128.
        EXPECT_EQ(window->lblMember[7]->Top(), 16 + 16 * 7);
    }

    TEST_F(TeamMember, ThreeNamesShowInTheFirstLabelsAndTheOtherFiveStayEmpty)
    {
        Members({ "alpha", "beta", "gamma" });
        EXPECT_TRUE(window->Visible());
        const std::string expected[8] = { "alpha", "beta", "gamma" };
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(window->lblMember[i]->Caption(), expected[i]) << i;
        Members({ "delta" });
        EXPECT_EQ(window->lblMember[1]->Caption(), "") << "a new list replaces the old one";
    }

    TEST_F(TeamMember, CancelHides)
    {
        Members({ "alpha" });
        window->BtnCancelClick();
        EXPECT_FALSE(window->Visible());
    }

    struct TWhisperCase {
        std::string Name;
        // Index into lblMember, counted from 0.
        size_t Label;
        std::string Chat;
    };

    struct TeamMemberWhisper : TeamMemberRig, ::testing::TestWithParam<TWhisperCase> { };

    TEST_P(TeamMemberWhisper, AClickOnALabelStartsAWhisperToItsCaption)
    {
        Members({ "alpha", "beta", "gamma" });
        // Text already typed must be replaced, not added to.
        EdChat().SetText("half a line");
        const TA2Label& label = *window->lblMember[GetParam().Label];
        // Two pixels inside the label, turned into screen coordinates because Click works on the
        // screen.
        TPoint at = label.ClientToScreen({ 2, 2 });
        rig.Host().Click(at.X, at.Y);
        EXPECT_EQ(EdChat().Text(), GetParam().Chat);
        EXPECT_TRUE(EdChat().Focused());
        // The caret counts bytes: each Big5 character takes two, so "@紙條 beta " ends at 11.
        EXPECT_EQ(EdChat().CaretPos(), static_cast<int32_t>(GetParam().Chat.size()));
    }

    // An empty label still starts a whisper; the blanks on both sides of the missing name remain,
    // hence two.
    INSTANTIATE_TEST_SUITE_P(Labels, TeamMemberWhisper,
        ::testing::Values(TWhisperCase { "Named", 1, "@紙條 beta "_big5 },
            TWhisperCase { "Empty", 5, "@紙條"_big5 + "  " }),
        test::RowName {});

    TEST_F(TeamMember, ThreeMembersMatchGolden)
    {
        Members({ "alpha", "beta", "gamma" });
        test::ExpectMatchesGolden(rig.ShownWindowPicture(*window), "ui", "team_member");
    }

} // namespace
} // namespace kesto
