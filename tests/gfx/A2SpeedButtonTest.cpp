// Skinned speed buttons, combo box faces and picture controls: what each puts into the window surface.
#include "gfx/A2SpeedButton.h"

#include "gfx/A2ComboBox.h"
#include "gfx/A2ImageExA.h"
#include "tests/gfx/SkinnedForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2SpeedButtonKind, .Name = "SbChat",   .Left = 4,  .Top = 4,  .Width = 20, .Height = 20 },
        { .Kind = &kA2ComboBoxKind,    .Name = "CbServer", .Left = 4,  .Top = 30, .Width = 60, .Height = 16 },
        { .Kind = &kA2ImageExAKind,    .Name = "ImFace",   .Left = 70, .Top = 4,  .Width = 8,  .Height = 8 },
    };
    // clang-format on

    constexpr uint16_t kPicture = A2RGB(0, 31, 0);

    class A2SpeedButtonTest : public testing::Test, public test::TSkinnedHost {
    protected:
        A2SpeedButtonTest()
            : Form(MakeForm("FrmFaces", { 0, 0, 100, 50 }, kLayout))
            , Button(Bind<TA2SpeedButton>(Form, "SbChat"))
        {
            Form.A2Form->Loaded();
            Form.Show();
            // Every test starts with a flat, transparent button, and the opaque case switches
            // transparency off itself.
            Button.SetFlat(true);
            Button.SetTransparent(true);
        }

        TA2Image& Surface() { return Form.A2Form->Surface(); }
        bool Blank()
        {
            return std::all_of(
                Surface().Bits().begin(), Surface().Bits().end(), [](uint16_t c) { return c == 0; });
        }

        test::TSkinnedForm& Form;
        TA2SpeedButton& Button;
    };

    TEST_F(A2SpeedButtonTest, FlatTransparentButtonShowsAnEdgeOnlyWhenHotOrDown)
    {
        // The form was shown before this, so the surface is cleared to leave only what DrawToForm
        // adds.
        Surface().Clear(0);
        Button.DrawToForm();
        EXPECT_TRUE(Blank());

        Host.MoveTo(test::TFormHost::CenterOf(Button));
        Button.DrawToForm();
        // The button covers 4 to 23 in both directions. A light top left corner and a dark bottom
        // right one make the edge look raised.
        EXPECT_EQ(Surface().Pixel(4, 4), ColorToA2(kClBtnHighlight)) << "raised inner edge";
        EXPECT_EQ(Surface().Pixel(4 + 19, 4 + 19), ColorToA2(kClBtnShadow));
        EXPECT_EQ(Surface().Pixel(4 + 10, 4 + 10), 0) << "no face fill while transparent";

        // The pointer leaves the button first, so the edge seen next comes from the down state and
        // not from hovering.
        Host.MoveTo({ 90, 45 });
        // The group is set before Down, following the VCL rule that a speed button stays down only
        // as part of a group.
        Button.SetGroupIndex(1);
        Button.SetDown(true);
        Button.DrawToForm();
        EXPECT_EQ(Surface().Pixel(4, 4), ColorToA2(kClBtnShadow)) << "sunken outer edge";
    }

    TEST_F(A2SpeedButtonTest, FlatOpaqueButtonAtRestFillsItsColour)
    {
        Button.SetTransparent(false);
        // Pure green has the same value whether red or blue comes first, so the check does not
        // depend on the byte order.
        Button.SetColor(0x00FF00);
        Button.DrawToForm();
        EXPECT_EQ(Surface().Pixel(4 + 10, 4 + 10), ColorToA2(0x00FF00));
    }

    TEST_F(A2SpeedButtonTest, ComboBoxDrawsItsButtonAtTheRightAndItsText)
    {
        auto& combo = Bind<TA2ComboBox>(Form, "CbServer");
        TBitmap button(12, 16, TPixelFormat::Pf16bit);
        std::fill(button.Pixels16().begin(), button.Pixels16().end(), kPicture);
        combo.SetPicture(&button);
        combo.SetText("ab");
        Surface().Clear(0);
        combo.DrawToForm();
        // The 12-pixel picture in a 60-pixel box starts at 60 - 12 = 48, so column 47 must still
        // be empty.
        EXPECT_EQ(Surface().Pixel(4 + 47, 30), 0);
        EXPECT_EQ(Surface().Pixel(4 + 48, 30), kPicture);
        // Two letters of 5 x 8 inked pixels give 80 white ones, so no other part of the box may be
        // white.
        EXPECT_EQ(std::count(Surface().Bits().begin(), Surface().Bits().end(), A2RGB(31, 31, 31)), 2 * 5 * 8);
    }

    TEST_F(A2SpeedButtonTest, OpenComboBoxListIsDrawnBelowTheBoxOnTheFrame)
    {
        auto& combo = Bind<TA2ComboBox>(Form, "CbServer");
        for (const char* item : { "a", "bb", "c" })
            combo.Items().Add(item);
        // The window is only 50 high and the list starts at row 46, so the list cannot fit on the
        // window's surface and is looked for on the full frame.
        TA2Image frame(640, 480, 0, 0);
        auto white = [&] { return std::count(frame.Bits().begin(), frame.Bits().end(), A2RGB(31, 31, 31)); };
        Form.A2Form->AdxPaint(frame);
        // With the list closed and no text set, nothing white may appear, so the count below comes
        // from the open list alone.
        EXPECT_EQ(white(), 0);

        combo.SetDroppedDown(true);
        TRect list = combo.ListRect();
        ASSERT_EQ(list.Top, 30 + 16);
        Form.A2Form->AdxPaint(frame);
        // The items a, bb and c have 4 letters together, each with 40 inked pixels.
        EXPECT_EQ(white(), 4 * 5 * 8) << "every item's text";
        EXPECT_EQ(frame.Pixel(list.Left, list.Top), A2RGB(16, 16, 16));
        // Right and Bottom are exclusive: the border's last pixel is one less each way, and row
        // Bottom is already outside.
        EXPECT_EQ(frame.Pixel(list.Right - 1, list.Bottom - 1), A2RGB(16, 16, 16));
        EXPECT_EQ(frame.Pixel(list.Left, list.Bottom), 0);
    }

    TEST_F(A2SpeedButtonTest, PictureControlConvertsItsPictureOnce)
    {
        auto& image = Bind<TA2ImageExA>(Form, "ImFace");
        TBitmap picture(8, 8, TPixelFormat::Pf16bit);
        std::fill(picture.Pixels16().begin(), picture.Pixels16().end(), kPicture);
        image.SetPicture(&picture);
        ASSERT_NE(image.ImageBack(), nullptr);
        // The pointer is kept across two draws. A draw that replaced the converted image with a
        // new one would change it.
        const TA2Image* converted = image.ImageBack();
        image.DrawToForm();
        image.DrawToForm();
        EXPECT_EQ(image.ImageBack(), converted);
        EXPECT_EQ(Surface().Pixel(70, 4), kPicture);
    }

} // namespace
} // namespace kesto
