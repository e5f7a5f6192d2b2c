// Skinned push buttons: Down while pressed, radio buttons keeping Down, faces and the hover caption.
#include "gfx/A2Button.h"

#include "tests/gfx/GfxFixtures.h"
#include "tests/gfx/SkinnedForms.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2ButtonKind, .Name = "BtnOk", .Left = 10, .Top = 10, .Width = 40, .Height = 20 },
    };
    // clang-format on

    class A2ButtonHost : public test::TSkinnedHost {
    protected:
        // Form is declared before Button, so it is initialised first and Bind has a window to look
        // the control up in.
        A2ButtonHost()
            : Form(MakeForm("FrmButton", { 0, 0, 100, 60 }, kLayout))
            , Button(Bind<TA2Button>(Form, "BtnOk"))
        {
            Form.A2Form->Loaded();
            Form.Show();
        }

        void Mouse(TEventKind kind, TPoint at)
        {
            Host.Inject({ .Kind = kind, .X = at.X, .Y = at.Y, .Button = TMouseButton::Left });
        }
        TPoint Center() const { return test::TFormHost::CenterOf(Button); }

        test::TSkinnedForm& Form;
        TA2Button& Button;
    };

    // Flags left out of a row are false, so each row names only the states that are true.
    struct TPressRow {
        std::string Name;
        bool Radio = false;
        bool DownBefore = false;
        bool DownWhilePressed = false;
        bool DownAfter = false;
    };

    // The host is kept apart from testing::Test because TestWithParam already derives from it; a
    // host with its own Test base would give this class two of them.
    class A2ButtonPressTest : public A2ButtonHost, public testing::TestWithParam<TPressRow> { };

    // A plain button is down only between press and release. The radio rows expect the same Down
    // before, during and after the click, so the mouse alone does not change it.
    TEST_P(A2ButtonPressTest, FollowsTheHeldButtonUnlessRadio)
    {
        const TPressRow& row = GetParam();
        Button.SetbsRadio(row.Radio);
        Button.SetDown(row.DownBefore);
        Mouse(TEventKind::MouseDown, Center());
        EXPECT_EQ(Button.Down(), row.DownWhilePressed);
        Mouse(TEventKind::MouseUp, Center());
        EXPECT_EQ(Button.Down(), row.DownAfter);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(A2Button, A2ButtonPressTest,
        testing::Values(
            TPressRow { .Name = "Plain",                                        .DownWhilePressed = true },
            TPressRow { .Name = "RadioUp",   .Radio = true },
            TPressRow { .Name = "RadioDown", .Radio = true, .DownBefore = true, .DownWhilePressed = true, .DownAfter = true }),
        test::RowName());
    // clang-format on

    class A2ButtonTest : public A2ButtonHost, public testing::Test { };

    TEST_F(A2ButtonTest, RisesWhileTheHeldMouseIsOutside)
    {
        Mouse(TEventKind::MouseDown, Center());
        // The button covers 10 to 50 across and 10 to 30 down, so this point is off the button but
        // still inside the 100 by 60 window.
        Host.MoveTo({ 80, 50 }, { TShiftState::Left });
        EXPECT_FALSE(Button.Down());
        Host.MoveTo(Center(), { TShiftState::Left });
        EXPECT_TRUE(Button.Down());
        Mouse(TEventKind::MouseUp, Center());
        EXPECT_FALSE(Button.Down());
    }

    TEST_F(A2ButtonTest, DrawsTheFaceOfItsStateAndTheHoverCaptionColor)
    {
        TA2Image up = test::Painted(40, 20, [](int, int) { return A2RGB(31, 0, 0); });
        TA2Image down = test::Painted(40, 20, [](int, int) { return A2RGB(0, 0, 31); });
        Button.SetUpA2Image(&up);
        Button.SetDownA2Image(&down);
        Button.SetCaption("ok");
        TA2Image& surface = Form.A2Form->Surface();
        // Counts over the whole window surface, not just the button, so anything else drawn in the
        // same colour would be included.
        auto count
            = [&](uint16_t color) { return std::count(surface.Bits().begin(), surface.Bits().end(), color); };

        Button.DrawToForm();
        EXPECT_EQ(surface.Pixel(10, 10), A2RGB(31, 0, 0));
        // Two letters of 5 by 8 lit pixels each make 80 white pixels.
        EXPECT_EQ(count(A2RGB(31, 31, 31)), 2 * 5 * 8);

        Host.MoveTo(Center());
        // Down is set by the call and not by a press, so the mouse contributes only the hover.
        Button.SetDown(true);
        Button.DrawToForm();
        EXPECT_EQ(surface.Pixel(10, 10), A2RGB(0, 0, 31));
        EXPECT_EQ(count(A2RGB(31, 31, 31)), 0);
        // The face has 40 * 20 = 800 pixels. A caption in another colour would leave at most 800 -
        // 80 = 720 blue ones, so a count above 720 shows that caption pixels are blue too.
        EXPECT_GT(count(A2RGB(0, 0, 31)), 40 * 20 - 2 * 5 * 8)
            << "the caption is in FontSelColor, the face colour";
    }

    // The size goes from the layout's 40 by 20 to the bitmap's 24 by 16, and AutoSize reads false
    // afterwards although it was switched on just before.
    TEST_F(A2ButtonTest, UpPictureSizesTheButton)
    {
        Button.SetAutoSize(true);
        TBitmap face(24, 16, TPixelFormat::Pf16bit);
        Button.SetUpImage(&face);
        EXPECT_EQ(Button.Width(), 24);
        EXPECT_EQ(Button.Height(), 16);
        EXPECT_FALSE(Button.AutoSize());
    }

} // namespace
} // namespace kesto
