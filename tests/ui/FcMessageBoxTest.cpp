// The message box: server boxes, the leave question, the answers and the leave without the lost-connection
// box.
#include "ui/FcMessageBox.h"

#include "forms/Application.h"
#include "gfx/A2Label.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "res/AnsStringClass.h"
#include "shell/FMain.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "tests/support/RowName.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;
    using test::TClientRig;

    // Starts a client with the bar shown and the intro hidden, then plays both sides of the
    // message box: ServerBox brings in a box from the server, and OnlyAnswer reads back the single
    // reply. The box also serves as the client's own leave question, which the tests open through
    // the bar or by calling it directly.
    class MessageBoxWindow : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // A failed start ends the set-up here, since the lines after it use windows that exist
            // only in a started client.
            ASSERT_TRUE(Rig.Start());
            Box = Rig.Windows().FrmcMessageBox;
            ASSERT_NE(Box, nullptr);
            // Points at the recorder's live list, so the tests see answers sent after this line.
            Sent = &Rig.RecordSent();
            // In the game the intro has gone and the bar is shown.
            Rig.Main().FindToolWindow("FrmIntro")->Hide();
            Rig.Main().ShowToolWindow(*Rig.Windows().FrmBottom, false);
        }

        // `id` travels as SubKind and comes back in the answer, which is how a reply is matched to
        // its box.
        void ServerBox(uint8_t kind, uint8_t id, std::string caption, std::string text)
        {
            Rig.Receive(BuildServerMessage(TSmShowSpecialWindow {
                .Kind = kind, .SubKind = id, .Caption = std::move(caption), .Text = std::move(text) }));
        }
        /// The one answer sent, as 36 bytes.
        TClientRecord OnlyAnswer() const
        {
            // These checks don't stop the test, because a fatal one can't be used in a function
            // that returns a value. The empty list therefore needs its own way out before front()
            // is called.
            EXPECT_EQ(Sent->size(), 1u);
            if (Sent->empty())
                return {};
            EXPECT_EQ(Sent->front().size(), TCmWindowConfirm::kSize);
            return ReadClientMessage(Sent->front());
        }
        // Looks texts up in the client's own string table, so the expected captions follow
        // whatever translation the client uses.
        std::string Translate(std::string_view text) { return Rig.Context().Strings().Translate(text); }

        TClientRig Rig;
        TFrmcMessageBox* Box = nullptr;
        std::vector<std::vector<uint8_t>>* Sent = nullptr;
    };

    TEST_F(MessageBoxWindow, AServerBoxLongerThanThreeLinesShowsOnlyItsFirstThree)
    {
        std::string text;
        // 200 characters of two bytes each make 400 bytes, more than three lines of the box can
        // hold.
        for (int i = 0; i < 200; ++i)
            text += "字"_big5;
        ServerBox(TSmShowSpecialWindow::kMessageBox, 4, "title", text);
        ASSERT_TRUE(Box->Visible());
        EXPECT_EQ(Box->A2LabelCaption->Caption(), "title");
        std::string shown;
        EXPECT_EQ(Box->A2LabelCaption->Font().Color, 1057u) << "dark, not the see-through black";
        for (TA2Label* line : Box->A2LabelText) {
            EXPECT_EQ(line->Font().Color, 1057u);
            EXPECT_FALSE(line->Caption().empty());
            // Joins the three lines in order. The result has to be an unbroken beginning of the
            // text, so a character lost or repeated at a line break would show up.
            shown += line->Caption();
        }
        // The rest of the text is dropped and not squeezed into the last line.
        EXPECT_LT(shown.size(), text.size());
        EXPECT_EQ(text.substr(0, shown.size()), shown) << "the lines are consecutive heads of the text";
    }

    TEST_F(MessageBoxWindow, OtherWindowKindsLeaveTheBoxAlone)
    {
        // A storage window arrives in the same kind of message. The box must neither open nor
        // remember its kind and id, or a later answer would carry them.
        ServerBox(TSmShowSpecialWindow::kStorage, 4, "title", "text");
        EXPECT_FALSE(Box->Visible());
        EXPECT_EQ(Box->BoxKind(), 0);
        EXPECT_EQ(Box->BoxId(), 0);
    }

    TEST_F(MessageBoxWindow, OkOnAServerBoxAnswersItsKindAndIdAndHides)
    {
        ServerBox(TSmShowSpecialWindow::kMessageBox, 5, "title", "text");
        ASSERT_TRUE(Box->Visible());
        Box->A2ButtonOKClick();
        // Kind and id are those of the server's box, and Answer 1 stands for Ok.
        EXPECT_EQ(OnlyAnswer(), TClientRecord(TCmWindowConfirm { .Kind = 9, .SubKind = 5, .Answer = 1 }));
        EXPECT_FALSE(Box->Visible());
    }

    TEST_F(MessageBoxWindow, TheBarsExitButtonAsksAndCancelBeforeAnyServerBoxAnswersZeroes)
    {
        TControl& exit = *static_cast<TControl*>(Rig.Windows().FrmBottom->FindComponent("BtnExit"));
        // A point inside the button, turned into screen coordinates because the host clicks on the
        // screen and not on a control.
        TPoint at = exit.ClientToScreen({ 5, 5 });
        Rig.FramesIn(600);
        Rig.Host().Click(at.X, at.Y);
        ASSERT_TRUE(Box->Visible());
        EXPECT_TRUE(Box->ExitMode());
        EXPECT_EQ(Box->A2LabelCaption->Caption(), Translate("終止Kesto游戲"_big5));
        EXPECT_EQ(Box->A2LabelText[0]->Caption(), Translate("你要終止Kesto游戲嗎？"_big5));
        // Centred in the game area above the bar; the caption in the middle of the box.
        EXPECT_EQ(Box->Left(), 320 - 400 / 2);
        // Half of the height 171 is rounded down to 85.
        EXPECT_EQ(Box->Top(), (480 - Rig.Windows().FrmBottom->Height()) / 2 - 171 / 2);
        const TA2Label& caption = *Box->A2LabelCaption;
        EXPECT_EQ(caption.Left(), 400 / 2 - caption.Width() / 2);
        // A caption of zero width would sit at 200 and pass the centring check while showing
        // nothing.
        EXPECT_GT(caption.Width(), 0);

        Box->A2ButtonCanCelClick();
        // No server box came before, so kind and id are still 0, and Cancel itself answers 0.
        // Cancelling the leave question thus does send a message, unlike confirming it.
        EXPECT_EQ(OnlyAnswer(), TClientRecord(TCmWindowConfirm { .Kind = 0, .SubKind = 0, .Answer = 0 }));
        EXPECT_FALSE(Box->Visible());
        EXPECT_FALSE(Box->ExitMode());
    }

    struct TLeaveCase {
        const char* Name;
        bool Confirmed;
        // How many boxes the host has shown once the connection is lost: none after a confirmed
        // leave, one after a cancelled one.
        size_t Boxes;
    };

    class MessageBoxLeave : public MessageBoxWindow, public ::testing::WithParamInterface<TLeaveCase> { };

    // Confirming has to be remembered until the connection ends, so that the loss counts as
    // expected. Cancelling must leave no such trace, and a later real loss is reported as usual.
    // The client terminates in both cases.
    TEST_P(MessageBoxLeave, OkClosesSilentlyAndTheDisconnectShowsNoLostConnectionBox)
    {
        Box->ShowExitConfirm(1);
        if (GetParam().Confirmed) {
            Box->A2ButtonOKClick();
            EXPECT_TRUE(Sent->empty()) << "leaving sends nothing";
            EXPECT_FALSE(Box->ExitMode());
            EXPECT_TRUE(Box->Visible()) << "the box stays until the client closes";
        } else {
            Box->A2ButtonCanCelClick();
        }
        // The connection reports its end as a link that was up does.
        ASSERT_TRUE(Rig.Connection().OnLost);
        Rig.Connection().OnLost();
        EXPECT_EQ(Rig.Host().Boxes().Shown().size(), GetParam().Boxes);
        EXPECT_TRUE(Rig.Context().Application()->Terminated());
    }

    INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxLeave,
        ::testing::Values(
            TLeaveCase { "LeaveConfirmed", true, 0 }, TLeaveCase { "LeaveCancelled", false, 1 }),
        test::RowName {});

    // Gives the middle of a named control on the screen. The name has to belong to a control,
    // because the cast is not checked.
    TPoint CentreOf(const TComponent& owner, std::string_view name)
    {
        const auto& control = *static_cast<const TControl*>(owner.FindComponent(name));
        return control.ClientToScreen({ control.Width() / 2, control.Height() / 2 });
    }

    TEST(MessageBoxEndToEnd, APlayerLeavesThroughTheBarsExitButtonWithoutTheLostConnectionBox)
    {
        TClientRig rig;
        // The server runs on the client's clock, so both see the same time pass. It is declared
        // after the client and is therefore destroyed before the clock it uses.
        test::TDemoServerRig server(rig.Host().Clock());
        ASSERT_TRUE(server.Listening());
        ASSERT_TRUE(server.EnterTheWorld(rig, "leaver", "Leaver"));
        TFrmcMessageBox& box = *rig.Windows().FrmcMessageBox;
        TPoint exit = CentreOf(*rig.Windows().FrmBottom, "BtnExit");
        rig.Host().Click(exit.X, exit.Y);
        ASSERT_TRUE(box.Visible());
        rig.FramesIn(600);
        // The picture is written for people to look at; the test only demands that it could be
        // saved.
        ASSERT_TRUE(rig.Host().SaveFrame(::testing::TempDir() + "leave-question.png"));
        TPoint ok = CentreOf(box, "A2ButtonOK");
        rig.Host().Click(ok.X, ok.Y);
        // Server and client have to run on together after the click, because closing takes further
        // steps on both sides of the connection.
        ASSERT_TRUE(server.RunUntil(rig, [&] { return rig.Context().Application()->Terminated(); }));
        EXPECT_FALSE(rig.Connection().Socket().Active());
        // The connection really ended here, and still no box may tell the player that it was lost.
        EXPECT_TRUE(rig.Host().Boxes().Shown().empty());
    }

    TEST_F(MessageBoxWindow, AServerBoxIsDrawnOverTheGame)
    {
        ServerBox(
            TSmShowSpecialWindow::kMessageBox, 1, "Notice", "The gate opens at dawn. Bring your token.");
        Rig.FramesIn(30);
        ASSERT_TRUE(Rig.Host().SaveFrame(::testing::TempDir() + "message-box.png"));
        TPicture frame = Rig.Host().Frame();
        // Half of the box's width of 400 is 200, so this pixel lies on its middle line near the
        // top. Any value but 0 counts as drawn.
        EXPECT_NE(frame.At(Box->Left() + 200, Box->Top() + 20), 0);
    }

} // namespace
} // namespace kesto
