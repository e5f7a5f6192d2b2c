// The intro picture covers the screen for seven seconds, then the logon window takes over.
#include "ui/FIntro.h"

#include "tests/host/ClientRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    TEST(IntroWindow, ShowsItsPictureForSevenSecondsThenHandsOverToTheLogonWindow)
    {
        test::TClientRig rig;
        ASSERT_TRUE(rig.Start());
        TForm* intro = rig.Main().FindToolWindow("FrmIntro");
        TForm* logon = rig.Main().FindToolWindow("FrmLogOn");
        ASSERT_NE(intro, nullptr);
        ASSERT_NE(logon, nullptr);
        EXPECT_EQ(intro->Width(), 640);
        EXPECT_EQ(intro->Height(), 480);

        rig.Host().AdvanceMilliseconds(TFrmIntro::kShowTime - 100);
        EXPECT_TRUE(intro->Visible());
        EXPECT_FALSE(logon->Visible());
        // The demo's warning picture is not black: the intro is drawn over the whole view.
        const TPicture& frame = rig.Host().Frame();
        ASSERT_FALSE(frame.Pixels.empty());
        EXPECT_NE(std::count(frame.Pixels.begin(), frame.Pixels.end(), frame.Pixels[0]),
            static_cast<std::ptrdiff_t>(frame.Pixels.size()));

        // No server answers here, so the account field stays disabled; the logon end-to-end test sees
        // it take the focus once connected.
        rig.Host().AdvanceMilliseconds(100);
        EXPECT_FALSE(intro->Visible());
        EXPECT_TRUE(logon->Visible());
    }

} // namespace
} // namespace kesto
