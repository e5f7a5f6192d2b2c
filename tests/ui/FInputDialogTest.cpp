// The input dialog: the server's questions, the kept answer line and the answers.
#include "ui/FInputDialog.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Edit.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "tests/host/ClientRig.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Asks the input dialog's questions as server messages, fills in the edit line, calls the
    // button handlers and compares the decoded messages that the client sends back. Set-up is done
    // in SetUp and not in a constructor, so a client that fails to start, or a window that does
    // not exist, ends the test before its body runs. The tests share one running window through
    // several questions, which matters because its edit line keeps its text from one question to
    // the next.
    class InputDialog : public ::testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(rig.Start());
            window = rig.Windows().frmInputDialog;
            ASSERT_NE(window, nullptr);
            sent = &rig.RecordSent();
        }

        void Deliver(const TServerRecord& record) { rig.Receive(BuildServerMessage(record)); }
        std::string Title() const { return Bind<TControl>(*window, "lblTitle").Caption(); }
        std::vector<TClientRecord> Sent() const { return test::DecodeAll(*sent); }

        test::TClientRig rig;
        TfrmInputDialog* window = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    // The answer code depends on the question last received, and the second kind also returns the
    // question's number unchanged. The third answer is "12" because nothing was typed after the
    // second: the line still holds the earlier text.
    TEST_F(InputDialog, EachQuestionIsAnsweredWithItsOwnCodeAndTheValueEchoed)
    {
        EXPECT_FALSE(window->Visible());
        Deliver(TSmText20 { .Code = SM_INPUT1, .Text = "name?" });
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Title(), "name?");
        window->edtName->SetText("ann");
        window->Button1Click();
        EXPECT_FALSE(window->Visible());
        Deliver(TSmInput2 { .Value = 0x01020304, .Title = "count?" });
        EXPECT_EQ(Title(), "count?");
        window->edtName->SetText("12");
        window->Button1Click();
        Deliver(TSmText20 { .Code = SM_INPUT3, .Text = "third" });
        window->Button1Click();
        EXPECT_EQ(Sent(),
            (std::vector<TClientRecord> { TCmText { .Code = CM_INPUTANSWER1, .Text = "ann" },
                TCmInputAnswer2 { .Value = 0x01020304, .Text = "12" },
                TCmText { .Code = CM_INPUTANSWER3, .Text = "12" } }));
    }

    // Answering with Button1 does not clear the line, so a later question of another kind opens
    // with the old answer in it.
    TEST_F(InputDialog, ReopenedItStillShowsThePreviousAnswer)
    {
        Deliver(TSmText20 { .Code = SM_INPUT1, .Text = "one" });
        window->edtName->SetText("kept");
        window->Button1Click();
        Deliver(TSmText20 { .Code = SM_INPUT3, .Text = "two" });
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->edtName->Text(), "kept");
    }

    // Cancel is an answer too: the server gets the question's value with an empty text. The line
    // has to be emptied before the answer is built, or "typed" would be sent.
    TEST_F(InputDialog, CancelEmptiesTheLineAndSendsTheEmptyAnswer)
    {
        Deliver(TSmInput2 { .Value = 7, .Title = "t" });
        window->edtName->SetText("typed");
        window->BtnCancelClick();
        EXPECT_EQ(window->edtName->Text(), "");
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(Sent(), (std::vector<TClientRecord> { TCmInputAnswer2 { .Value = 7, .Text = "" } }));
    }

    TEST_F(InputDialog, AnsweredItGivesTheFocusBackToTheChatLine)
    {
        rig.ShowGameWindows();
        Deliver(TSmText20 { .Code = SM_INPUT1, .Text = "name?" });
        // Typed characters go to the focused control, so the test stops here if the line cannot
        // take the focus.
        ASSERT_TRUE(window->edtName->SetFocus());
        rig.Host().Type("ann");
        window->Button1Click();
        // The cast is unchecked and relies on EdChat being a windowed control, the kind that can
        // hold the focus.
        auto* chat = static_cast<TWinControl*>(rig.Windows().FrmBottom->FindComponent("EdChat"));
        EXPECT_TRUE(chat->Focused());
        EXPECT_EQ(
            Sent(), (std::vector<TClientRecord> { TCmText { .Code = CM_INPUTANSWER1, .Text = "ann" } }));
    }

    // Both handlers run with no question pending. Cancel sends an empty answer when there is a
    // question, so this shows that its silence here comes from the absent question and not from
    // the empty line.
    TEST_F(InputDialog, WithoutAQuestionNothingIsSent)
    {
        window->Button1Click();
        window->BtnCancelClick();
        EXPECT_TRUE(sent->empty());
    }

} // namespace
} // namespace kesto
