// The password window: which kinds show it, the double entry and the answer's bytes.
#include "ui/FPassEtc.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Edit.h"
#include "gfx/A2Label.h"
#include "net/uClientMsg.h"
#include "net/uServerMsg.h"
#include "platform/Big5.h"
#include "platform/InputEvent.h"
#include "tests/host/ClientRig.h"
#include "ui/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kesto {
namespace {

    using namespace literals;

    // Starts a whole client and takes its password window and recorded messages. A test calls Ask
    // to let the server name a kind, then Enter to answer, and judges the result by the window and
    // by sent.
    class PasswordWindow : public ::testing::Test {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(rig.Start());
            window = rig.Windows().FrmPassEtc;
            ASSERT_NE(window, nullptr);
            sent = &rig.RecordSent();
        }

        // Goes in as an encoded server message, so the client's own message handling runs before
        // the window reacts.
        void Ask(uint8_t kind) { rig.Receive(BuildServerMessage(TSmPasswordWindow { .Kind = kind })); }
        void Enter(const std::string& password, const std::string& confirm)
        {
            window->EdPass->SetText(password);
            window->EdConfirm->SetText(confirm);
            window->A2ButtonOKClick();
        }

        test::TClientRig rig;
        TFrmPassEtc* window = nullptr;
        std::vector<std::vector<uint8_t>>* sent = nullptr;
    };

    TEST_F(PasswordWindow, DifferentEntriesNeverSendAndAskAgain)
    {
        Ask(2);
        ASSERT_TRUE(window->Visible());
        Enter("abcd", "abce");
        // A trailing space counts as a difference, so the entries are compared untrimmed.
        Enter("abcd", "abcd ");
        EXPECT_TRUE(sent->empty());
        EXPECT_TRUE(window->Visible());
        EXPECT_EQ(window->A2Label1->Caption(), "密碼不一致"_big5);
        EXPECT_EQ(window->EdPass->Text(), "");
        EXPECT_EQ(window->EdConfirm->Text(), "");
        EXPECT_EQ(window->ActiveControl(), window->EdPass);
    }

    TEST_F(PasswordWindow, EightCharactersFillTheFieldUpToTheZeroByte)
    {
        Ask(3);
        Enter("12345678", "12345678");
        EXPECT_FALSE(window->Visible());
        ASSERT_EQ(sent->size(), 1U);
        const std::vector<uint8_t>& message = sent->front();
        // Eleven bytes: the message code, eight characters, a zero byte and the kind 3 passed to
        // Ask.
        EXPECT_EQ(
            message, (std::vector<uint8_t> { CM_PASSWORD, '1', '2', '3', '4', '5', '6', '7', '8', 0, 3 }));
        EXPECT_EQ(window->EdPass->Text(), "") << "the entries do not keep the password";
    }

    TEST_F(PasswordWindow, ALongerEntryIsCutToEightCharacters)
    {
        Ask(1);
        // Nine characters go in and 12345678 comes out: an overlong entry is shortened and sent,
        // not refused.
        Enter("123456789", "123456789");
        ASSERT_EQ(sent->size(), 1U);
        EXPECT_EQ(ReadClientMessage(sent->front()),
            TClientRecord(TCmPassword { .Password = "12345678", .Kind = 1 }));
    }

    TEST_F(PasswordWindow, OtherKindsAreOnlyStoredUntilAShowingKindArrives)
    {
        // The values on either side of 1 to 4, the kinds the other tests use to show the window.
        for (uint8_t kind : { 0, 5 }) {
            Ask(kind);
            EXPECT_FALSE(window->Visible()) << int(kind);
        }
        Ask(1);
        EXPECT_TRUE(window->Visible());
        // The answer must carry kind 1 from the latest message, not the 5 stored before it.
        Enter("pw", "pw");
        EXPECT_EQ(ReadClientMessage(sent->at(0)), TClientRecord(TCmPassword { .Password = "pw", .Kind = 1 }));
    }

    TEST_F(PasswordWindow, EntriesShowStarsAndEnterMovesOnThenAnswers)
    {
        Ask(4);
        EXPECT_EQ(window->ActiveControl(), window->EdPass);
        for (const TA2Edit* edit : { window->EdPass, window->EdConfirm })
            EXPECT_EQ(edit->PasswordChar(), '*');
        window->EdPass->SetText("pw");
        uint16_t key = vk::Return;
        // Return in the first field moves the focus, and in the second it does the work of OK. The
        // single message at the end proves that the first press sent nothing.
        window->EdPass->OnKeyDown(*window->EdPass, key, {});
        EXPECT_EQ(window->ActiveControl(), window->EdConfirm);
        window->EdConfirm->SetText("pw");
        window->EdConfirm->OnKeyDown(*window->EdConfirm, key, {});
        EXPECT_EQ(sent->size(), 1U);
        EXPECT_FALSE(window->Visible());
    }

    TEST_F(PasswordWindow, IsCentredAndDrawnOverTheView)
    {
        // With the intro window out of the way first, the frames before and after differ by the
        // password window.
        rig.Main().FindToolWindow("FrmIntro")->Hide();
        rig.FramesIn(30);
        TPicture before = rig.Host().Frame();
        Ask(1);
        rig.FramesIn(30);
        ASSERT_TRUE(rig.Host().SaveFrame(::testing::TempDir() + "password-window.png"));
        // 320 is the middle of a 640 pixel wide view and 200 half the window's width, so the left
        // edge lies at 120.
        EXPECT_EQ(window->Left(), 320 - 200);
        EXPECT_NE(rig.Host().Frame().Pixels, before.Pixels);
    }

} // namespace
} // namespace kesto
