// The logon window against the demo server on loopback: typing the account and password, the answers
// that open the character selection, a refused password in the information line, and the picture of
// the window with its on-screen keyboard.
#include "gfx/A2Edit.h"
#include "gfx/A2Label.h"
#include "gfx/A2ListBox.h"
#include "net/Connection.h"
#include "net/SendRules.h"
#include "platform/Big5.h"
#include "platform/PathResolver.h"
#include "res/EtcBrvClass.h"
#include "tests/host/ClientRig.h"
#include "tests/host/DemoServerRig.h"
#include "tests/host/FormHost.h"
#include "tools/demoserver/ServerTexts.h"
#include "ui/FIntro.h"
#include "ui/FLogOn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kesto {
namespace {

    using namespace literals;

    /// A demo server on a free loopback port, with its own data folder, serving the client runs of a test.
    class LogonEndToEnd : public testing::Test {
    protected:
        void SetUp() override { ASSERT_TRUE(Server.Listening()); }

        /// Starts a client whose server list names the demo server.
        void Start(test::TClientRig& rig)
        {
            Server.PointAt(rig);
            ASSERT_TRUE(rig.Start());
            Logon = rig.Windows().FrmLogOn;
            ASSERT_NE(Logon, nullptr);
        }

        /// Starts a client, waits for its connection and takes over from the intro at once.
        void StartClient(test::TClientRig& rig)
        {
            Start(rig);
            ASSERT_TRUE(
                RunUntil(rig, [&] { return rig.Connection().State() == TConnectionState::LoggingOn; }));
            // The send routine takes no message in the first 25 ticks of a run.
            rig.Host().AdvanceTicks(TSendRules::kMinInterval);
            // As the intro hands over when its time is up.
            rig.Main().FindToolWindow("FrmIntro")->SetVisible(false);
            Logon->Show();
        }

        bool RunUntil(test::TClientRig& rig, const std::function<bool()>& done)
        {
            return Server.RunUntil(rig, done);
        }

        void LogOn(test::TClientRig& rig, std::string_view account, std::string_view password)
        {
            ClickOn(rig, *Logon->EdID);
            rig.Host().Type(account);
            rig.Host().PressKey(vk::Return);
            rig.Host().Type(password);
            rig.Host().PressKey(vk::Return);
        }

        static void ClickOn(test::TClientRig& rig, const TControl& control)
        {
            TPoint at = test::TFormHost::CenterOf(control);
            rig.Host().Click(at.X, at.Y);
        }

        TFrmLogOn* Logon = nullptr;

        TTestClock ServerClock;
        test::TDemoServerRig Server { ServerClock };
    };

    TEST_F(LogonEndToEnd, AfterTheIntroLogsOnAndTheSelectionWindowTakesOverWithTheCharacterList)
    {
        test::TClientRig rig;
        Start(rig);
        // Connected behind the intro; the intro hands over to the logon window with its account field.
        rig.Host().AdvanceMilliseconds(TFrmIntro::kShowTime);
        ASSERT_TRUE(RunUntil(rig, [&] { return Logon->EdID->Focused(); }));
        EXPECT_TRUE(Logon->EdID->Enabled());
        EXPECT_FALSE(rig.Main().FindToolWindow("FrmIntro")->Visible());
        TForm& selection = *rig.Main().FindToolWindow("FrmSelChar");
        rig.Host().Type("walker");
        rig.Host().PressKey(vk::Return);
        rig.Host().Type("secret1");
        rig.Host().PressKey(vk::Return);
        EXPECT_EQ(Logon->PnInfo->Caption(), "請稍后…"_big5);
        ASSERT_TRUE(RunUntil(rig, [&] { return selection.Visible(); }))
            << Big5ToUtf8(Logon->PnInfo->Caption());
        EXPECT_FALSE(Logon->Visible());
        EXPECT_EQ(Bind<TA2ListBox>(selection, "ListBox1").ItemCount(), 0);
    }

    TEST_F(LogonEndToEnd, AWrongPasswordShowsTheServersRefusalAndEmptiesTheFields)
    {
        {
            test::TClientRig first;
            StartClient(first);
            TForm& selection = *first.Main().FindToolWindow("FrmSelChar");
            LogOn(first, "walker", "secret1");
            ASSERT_TRUE(RunUntil(first, [&] { return selection.Visible(); }));
        }
        test::TClientRig second;
        StartClient(second);
        LogOn(second, "walker", "wrong12");
        std::string refusal = Utf8ToBig5(servertext::WrongPassword);
        ASSERT_TRUE(RunUntil(second, [&] { return Logon->PnInfo->Caption() == refusal; }))
            << Big5ToUtf8(Logon->PnInfo->Caption());
        EXPECT_EQ(Logon->EdID->Text(), "");
        EXPECT_EQ(Logon->EdPass->Text(), "");
        EXPECT_TRUE(Logon->EdID->Focused());
        EXPECT_TRUE(Logon->Visible());
    }

    TEST_F(LogonEndToEnd, TheWindowShowsItsFieldsAndTheKeyboardOverTheBackdrop)
    {
        test::TClientRig rig;
        StartClient(rig);
        ClickOn(rig, *Logon->EdID);
        rig.Host().Type("walker");
        ClickOn(rig, *Logon->EdPass);
        ASSERT_TRUE(Logon->Keyboard().Shown());
        rig.FramesIn(60);
        ASSERT_TRUE(rig.Host().SaveFrame(rig.Dir() / "logon.png"));
        const TPicture& frame = rig.Host().Frame();
        // The keyboard's picture lies at its origin; the backdrop there is not the keyboard's frame.
        TPoint origin = Logon->Keyboard().Origin();
        const TA2Image* picture = rig.Main().ViewImages().GetImage(TScreenKeyboard::kImageIndex);
        ASSERT_NE(picture, nullptr);
        int differing = 0;
        for (int y = 0; y < picture->Height(); ++y) {
            for (int x = 0; x < picture->Width(); ++x) {
                uint16_t pixel = picture->Bits()[static_cast<size_t>(y * picture->Width() + x)];
                size_t at = static_cast<size_t>((origin.Y + y) * frame.Width + origin.X + x);
                if (pixel != 0 && at < frame.Pixels.size() && frame.Pixels[at] != pixel)
                    ++differing;
            }
        }
        // Only the labels drawn over it differ from the picture.
        EXPECT_LT(differing, picture->Width() * picture->Height() / 4);
        EXPECT_GT(differing, 0);
    }

} // namespace
} // namespace kesto
