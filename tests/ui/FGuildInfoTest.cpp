// The guild information window: the facts of SM_GUILDINFO, the realm names, the buttons and its frame.
#include "ui/FGuildInfo.h"

#include "forms/ComponentDesc.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <string>

namespace kesto {
namespace {

    using namespace literals;

    // Starts a client, feeds guild information messages to it and reads the result back from the
    // labels, the window's visibility and a golden picture. Each test receives a message through
    // the same path, either the shared sample guild or a copy with one field changed. The window
    // only displays: its buttons hide it without sending anything. The parameterised fixtures
    // reuse the rig to run one test body over both buttons and over a range of realm numbers.
    class GuildInfoRig {
    protected:
        GuildInfoRig()
        {
            EXPECT_TRUE(rig.Start());
            window = rig.Windows().frmGuildInfo;
        }

        void Deliver(const TSmGuildInfo& message) { rig.Receive(BuildServerMessage(message)); }
        std::string Caption(std::string_view name) const { return Bind<TControl>(*window, name).Caption(); }

        test::TClientRig rig;
        TfrmGuildInfo* window = nullptr;
    };

    // Shared by the tests and also the content of the golden picture, so a changed value here
    // needs a new picture. Tests that want another value change a copy.
    const TSmGuildInfo kGuild { .GuildName = "Lantern",
        .Master = "Orin",
        .SubMasters = { "Bree", "Cato", "Dell" },
        .Realm = 3,
        .MemberCount = 42 };

    struct GuildInfo : GuildInfoRig, ::testing::Test { };

    TEST_F(GuildInfo, IsPlacedInTheFreeGameAreaAndHiddenAtStart)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->Width(), 307);
        EXPECT_EQ(window->Height(), 122);
        // The sizes of the neighbouring windows are read rather than written down, so the expected
        // position follows them: centred left of FrmAttrib and above FrmBottom.
        int32_t character = rig.Windows().FrmAttrib->Width();
        int32_t bar = rig.Windows().FrmBottom->Height();
        EXPECT_EQ(window->Left(), (640 - character - 307) / 2);
        EXPECT_EQ(window->Top(), (480 - bar - 122) / 2);
    }

    // The negative member count shows that the number is printed as signed: -7 stays "-7" and does
    // not become a huge positive value. Realm 3 is shown as a name, not as a digit.
    TEST_F(GuildInfo, TheFactsGoToTheirLabels)
    {
        TSmGuildInfo guild = kGuild;
        guild.MemberCount = -7;
        Deliver(guild);
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Caption("lblGuildName"), "Lantern");
        EXPECT_EQ(Caption("lblGuildSysop"), "Orin");
        EXPECT_EQ(Caption("lblsubsysop"), "Bree");
        EXPECT_EQ(Caption("lblSubSysop1"), "Cato");
        EXPECT_EQ(Caption("lblsubsysop2"), "Dell");
        EXPECT_EQ(Caption("lblMemberCount"), "-7");
        EXPECT_EQ(Caption("lblEnergy"), "泰斗境"_big5);
        // The colour belongs to each label's own font, so every label is checked, and the failure
        // text names the one that differs.
        for (const char* name : { "lblGuildName", "lblGuildSysop", "lblMemberCount", "lblEnergy",
                 "lblsubsysop", "lblSubSysop1", "lblsubsysop2" })
            EXPECT_EQ(Bind<TControl>(*window, name).Font().Color, 1057U)
                << name << ": dark, not see-through black";
    }

    struct TButtonCase {
        std::string Name;
        // A pointer to a member function lets one test body call either handler on the rig's
        // window.
        void (TfrmGuildInfo::*Click)();
    };

    struct GuildInfoButton : GuildInfoRig, ::testing::TestWithParam<TButtonCase> { };

    // Recording starts before the message is delivered, so a message sent on arrival would fail
    // the test as well as one sent by the click.
    TEST_P(GuildInfoButton, HidesAndSendsNothing)
    {
        auto& sent = rig.RecordSent();
        Deliver(kGuild);
        (window->*GetParam().Click)();
        EXPECT_FALSE(window->Visible());
        EXPECT_TRUE(sent.empty());
    }

    INSTANTIATE_TEST_SUITE_P(Buttons, GuildInfoButton,
        ::testing::Values(TButtonCase { "Ok", &TfrmGuildInfo::BtnOkClick },
            TButtonCase { "Cancel", &TfrmGuildInfo::BtnCancelClick }),
        test::RowName {});

    // The rows sit on the edges of the named range. 1 and 10 have names, while 0 and 11 fall back
    // to the unknown text. 0xFFFFFFFF would be -1 if read as a signed index, so it guards the
    // lookup against a sign mistake.
    struct TRealmCase {
        std::string Name;
        uint32_t Realm;
        std::string Shown;
    };

    struct GuildRealm : GuildInfoRig, ::testing::TestWithParam<TRealmCase> { };

    TEST_P(GuildRealm, TheRealmNumberShowsItsName)
    {
        TSmGuildInfo guild = kGuild;
        guild.Realm = GetParam().Realm;
        Deliver(guild);
        EXPECT_EQ(Caption("lblEnergy"), GetParam().Shown);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(Realms, GuildRealm, ::testing::Values(
        TRealmCase { "None",     0,          "未知"_big5 },
        TRealmCase { "First",    1,          "兄弟境"_big5 },
        TRealmCase { "Seventh",  7,          "青星境"_big5 },
        TRealmCase { "Last",     10,         "征服境"_big5 },
        TRealmCase { "PastLast", 11,         "未知"_big5 },
        TRealmCase { "Huge",     0xFFFFFFFF, "未知"_big5 }),
        test::RowName {});
    // clang-format on

    TEST_F(GuildInfo, ALanternGuildMatchesGolden)
    {
        Deliver(kGuild);
        test::ExpectMatchesGolden(rig.ShownWindowPicture(*window), "ui", "guild_info");
    }

} // namespace
} // namespace kesto
