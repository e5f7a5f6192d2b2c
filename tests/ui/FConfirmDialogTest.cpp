// The confirm dialog: the server's questions and the answers of both buttons.
#include "ui/FConfirmDialog.h"

#include "forms/ComponentDesc.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "tests/host/ClientRig.h"
#include "tests/support/RowName.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    // Runs the confirm dialog inside a started client. Server records are built into messages and
    // handed to the rig, the button handlers are called directly, and the client messages the rig
    // recorded are decoded and compared. The constructor starts the client before it looks up the
    // window, so a test body begins with a running client and no question asked. Both fixtures
    // share this set-up, one for single cases and one for the table that pairs question codes with
    // answer codes.
    class ConfirmDialogRig {
    protected:
        ConfirmDialogRig()
        {
            // ASSERT macros return from the function and cannot be used in a constructor, so a
            // failed start is only recorded here and the test body still runs.
            EXPECT_TRUE(rig.Start());
            window = rig.Windows().frmConfirmDialog;
            sent = &rig.RecordSent();
        }

        void Deliver(const TServerRecord& record) { rig.Receive(BuildServerMessage(record)); }
        std::string Caption(std::string_view name) const { return Bind<TControl>(*window, name).Caption(); }
        std::vector<TClientRecord> Sent() const { return test::DecodeAll(*sent); }

        test::TClientRig rig;
        TfrmConfirmDialog* window = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    struct ConfirmDialog : ConfirmDialogRig, ::testing::Test { };

    TEST_F(ConfirmDialog, IsPlacedInTheFreeGameAreaAndHiddenAtStart)
    {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(window->Width(), 250);
        EXPECT_EQ(window->Height(), 105);
        // The window is centred in what the 640 by 480 screen leaves beside the attribute window
        // and above the bottom bar. If FrmAttrib were 190 wide, Left would be (640 - 190 - 250) /
        // 2 = 100.
        int32_t character = rig.Windows().FrmAttrib->Width();
        int32_t bar = rig.Windows().FrmBottom->Height();
        EXPECT_EQ(window->Left(), (640 - character - 250) / 2);
        EXPECT_EQ(window->Top(), (480 - bar - 105) / 2);
    }

    // Questions are not queued: the second takes the place of the first, and one click hides the
    // window and sends one answer. This kind has no caption text, so lblCaption is empty.
    TEST_F(ConfirmDialog, ASecondQuestionReplacesTheFirstAndOneAnswerFollows)
    {
        Deliver(TSmText20 { .Code = SM_CONFIRM3, .Text = "first" });
        Deliver(TSmText20 { .Code = SM_CONFIRM3, .Text = "second" });
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(Caption("lblText"), "second");
        EXPECT_EQ(Caption("lblCaption"), "");
        window->BtnOkClick();
        EXPECT_FALSE(window->Visible());
        EXPECT_EQ(
            Sent(), (std::vector<TClientRecord> { TCmText { .Code = CM_CONFIRMANSWER3, .Text = "yes" } }));
    }

    // Text1 and Text2 come back unchanged in the answer, while Caption and Text go to the labels.
    // Refused is 1 for Cancel and 0 for Ok, and the second round shows that the echoed texts
    // belong to the latest question.
    TEST_F(ConfirmDialog, TheFirstKindEchoesItsTextsWithTheRefusedFlag)
    {
        Deliver(TSmConfirm1 { .Text1 = "alpha", .Text2 = "beta", .Caption = "cap", .Text = "question" });
        EXPECT_EQ(Caption("lblCaption"), "cap");
        EXPECT_EQ(Caption("lblText"), "question");
        window->BtnCancelClick();
        Deliver(TSmConfirm1 { .Text1 = "gamma", .Text2 = "delta", .Caption = "cap", .Text = "again" });
        window->BtnOkClick();
        EXPECT_EQ(Sent(),
            (std::vector<TClientRecord> {
                TCmConfirmAnswer1 { .Refused = 1, .Text1 = "alpha", .Text2 = "beta" },
                TCmConfirmAnswer1 { .Refused = 0, .Text1 = "gamma", .Text2 = "delta" } }));
        // Stops the test if a message is absent, because front() on an empty vector is undefined.
        // The comparison above works on decoded records, so the raw length is pinned separately.
        ASSERT_EQ(sent->size(), 2U);
        EXPECT_EQ(sent->front().size(), 59U);
    }

    // The handler is called while the window is still hidden, so it has to notice by itself that
    // no question is pending.
    TEST_F(ConfirmDialog, NoQuestionYetMeansNoAnswer)
    {
        window->BtnOkClick();
        EXPECT_TRUE(sent->empty());
        EXPECT_FALSE(window->Visible());
    }

    // The answers in the table are plain numbers, so a changed protocol constant makes its row
    // fail instead of moving along with it.
    struct TAnswerCase {
        std::string Name;
        uint8_t Question;
        uint8_t Answer;
    };

    // clang-format off
    const TAnswerCase kAnswerCases[] = {
        { "Confirm2", SM_CONFIRM2, 62 },
        { "Confirm3", SM_CONFIRM3, 63 },
        { "Confirm4", SM_CONFIRM4, 67 },
        { "Confirm5", SM_CONFIRM5, 68 },
        { "Confirm6", SM_CONFIRM6, 99 },
        { "Confirm7", SM_CONFIRM7, 100 },
        { "Confirm8", SM_CONFIRM8, 101 },
    };
    // clang-format on

    struct ConfirmAnswer : ConfirmDialogRig, ::testing::TestWithParam<TAnswerCase> { };

    // Each button gets a question of its own, so the two answers are independent and arrive in
    // click order.
    TEST_P(ConfirmAnswer, OkSaysYesAndCancelSaysNoWithTheQuestionsAnswerCode)
    {
        const TAnswerCase& row = GetParam();
        Deliver(TSmText20 { .Code = row.Question, .Text = "q" });
        window->BtnOkClick();
        Deliver(TSmText20 { .Code = row.Question, .Text = "q" });
        window->BtnCancelClick();
        EXPECT_EQ(Sent(),
            (std::vector<TClientRecord> { TCmText { .Code = row.Answer, .Text = "yes" },
                TCmText { .Code = row.Answer, .Text = "no" } }));
    }

    INSTANTIATE_TEST_SUITE_P(Codes, ConfirmAnswer, ::testing::ValuesIn(kAnswerCases), test::RowName {});

} // namespace
} // namespace kesto
