// Skinned check boxes: the default box pictures, toggling, radio groups of one window, disabled boxes.
#include "gfx/A2CheckBox.h"

#include "gfx/BltBitmap.h"
#include "tests/gfx/SkinnedForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2CheckBoxKind, .Name = "CbFirst",  .Left = 0, .Top = 0,  .Width = 60, .Height = 13 },
        { .Kind = &kA2CheckBoxKind, .Name = "CbSecond", .Left = 0, .Top = 20, .Width = 60, .Height = 13 },
        { .Kind = &kA2CheckBoxKind, .Name = "CbPlain",  .Left = 0, .Top = 40, .Width = 60, .Height = 13 },
    };
    // clang-format on

    class A2CheckBoxTest : public testing::Test, public test::TSkinnedHost {
    protected:
        A2CheckBoxTest()
            : Form(MakeForm("FrmCheck", { 0, 0, 100, 60 }, kLayout))
            , First(Bind<TA2CheckBox>(Form, "CbFirst"))
            , Second(Bind<TA2CheckBox>(Form, "CbSecond"))
            , Plain(Bind<TA2CheckBox>(Form, "CbPlain"))
        {
            // Only these two boxes form the radio group; Plain keeps the default style and shows
            // what the group must leave alone.
            First.SetRadioStyle(true);
            Second.SetRadioStyle(true);
            Form.A2Form->Loaded();
            Form.Show();
        }

        test::TSkinnedForm& Form;
        TA2CheckBox& First;
        TA2CheckBox& Second;
        TA2CheckBox& Plain;
    };

    TEST_F(A2CheckBoxTest, RadioBoxStaysCheckedAndTheNextUnchecksIt)
    {
        // Checked before any click, so the last expectation can tell whether the clicks on the
        // radio boxes reach it.
        Plain.SetChecked(true);
        Host.ClickOn(First);
        EXPECT_TRUE(First.Checked());
        Host.ClickOn(First);
        EXPECT_TRUE(First.Checked()) << "a checked radio box stays checked";
        Host.ClickOn(Second);
        EXPECT_FALSE(First.Checked());
        EXPECT_TRUE(Second.Checked());
        EXPECT_TRUE(Plain.Checked()) << "boxes without RadioStyle are not in the group";
    }

    TEST_F(A2CheckBoxTest, PlainBoxToggles)
    {
        // Two clicks are needed: the first alone would also pass for a box that can only be
        // switched on.
        Host.ClickOn(Plain);
        EXPECT_TRUE(Plain.Checked());
        Host.ClickOn(Plain);
        EXPECT_FALSE(Plain.Checked());
    }

    TEST_F(A2CheckBoxTest, DefaultPicturesAreASunkenWhiteBoxAndItsCheckMark)
    {
        const TA2Image& unchecked = Plain.UncheckedImage();
        const TA2Image& checked = Plain.CheckedImage();
        // Ends the test on a mismatch, because the pixel positions below only make sense for a
        // picture of this size.
        ASSERT_EQ(unchecked.Width(), TA2CheckBox::kBoxSize);
        EXPECT_EQ(unchecked.Pixel(0, 0), ColorToA2(kClBtnShadow));
        EXPECT_EQ(unchecked.Pixel(1, 1), ColorToA2(kCl3DDkShadow));
        EXPECT_EQ(unchecked.Pixel(12, 12), ColorToA2(kClBtnHighlight));
        // The same pixel is black in the checked picture, so the pair proves that the mark, not
        // the box, darkens it.
        EXPECT_EQ(unchecked.Pixel(5, 7), ColorToA2(0xFFFFFF));
        // The long stroke runs from (4, 8) up to the right; the short one stands at column 3.
        EXPECT_EQ(checked.Pixel(5, 7), 0);
        // The long stroke rises one pixel per column, so x + y stays 12 along it: (5, 7), (9, 3),
        // and (10, 2) as the end point left undrawn.
        EXPECT_EQ(checked.Pixel(9, 3), 0);
        EXPECT_EQ(checked.Pixel(3, 6), 0);
        EXPECT_EQ(checked.Pixel(10, 2), ColorToA2(0xFFFFFF)) << "the pen stops before the end point";
    }

    TEST_F(A2CheckBoxTest, DisabledBoxDrawsNothing)
    {
        TA2Image& surface = Form.A2Form->Surface();
        Plain.DrawToForm();
        // Position (0, 40) is the box's top left corner. Seeing it painted while enabled shows
        // that the empty surface expected later comes from disabling.
        EXPECT_NE(surface.Pixel(0, 40), 0);
        // Without this the pixels of the enabled drawing would remain and fail the check for an
        // empty surface.
        surface.Clear(0);
        Plain.SetEnabled(false);
        Plain.DrawToForm();
        EXPECT_TRUE(
            std::all_of(surface.Bits().begin(), surface.Bits().end(), [](uint16_t c) { return c == 0; }));
    }

} // namespace
} // namespace kesto
