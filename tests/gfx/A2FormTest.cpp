// The window surface: background sizes, fading in and out, dark glass, the frame's game hint, show and
// hide chaining, and one composed window against its golden picture.
#include "gfx/A2Form.h"

#include "gfx/A2Button.h"
#include "gfx/A2CheckBox.h"
#include "gfx/A2Edit.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Label.h"
#include "gfx/A2Png.h"
#include "platform/Big5.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/gfx/GoldenImage.h"
#include "tests/gfx/SkinnedForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    using namespace kesto::literals;

    // Takes windows through their life and checks the pixels they leave on a game view. Settings
    // and handlers are put in place first, Loaded then prepares the surface and the skins, Show
    // and Hide change the visibility, and AdxPaint draws one frame. Fade levels and hints advance
    // with AdxPaint, so the number of frames painted is part of what a test checks. Most checks
    // count the pixels of one colour, which works because the window, the ground and the text use
    // colours that differ.
    constexpr uint16_t kWindow = A2RGB(31, 0, 0);
    constexpr uint16_t kGround = A2RGB(20, 20, 20);
    constexpr uint16_t kWhite = ColorToA2(0xFFFFFF);

    int Count(const TA2Image& image, uint16_t color)
    {
        return static_cast<int>(std::count(image.Bits().begin(), image.Bits().end(), color));
    }

    /// An 8-bit BMP of one colour (0x00RRGGBB) everywhere.
    std::string SolidBmp(int32_t width, int32_t height, uint32_t rgb)
    {
        // BMP rows are padded to a multiple of 4 bytes, so a width of 30 would take 32. The
        // padding is filled with index 1 as well.
        int32_t row = (width + 3) / 4 * 4;
        return test::BmpBytes({ .Width = width,
            .Height = height,
            .ClrUsed = 2,
            .Colors = { 0, rgb },
            .Data = std::string(static_cast<size_t>(row * height), '\1') });
    }

    class A2FormTest : public testing::Test, public test::TSkinnedHost {
    protected:
        // The game view the windows are painted on. It is larger than the windows here, so pixels
        // beside them can be checked too.
        TA2Image Back { 640, 480, 0, 0 };

        // The show method and colour are set before Loaded, and the window is returned still
        // hidden, so the caller decides when the first frame comes.
        test::TSkinnedForm& Plain(TRect bounds, TShowMethod method, uint16_t color)
        {
            test::TSkinnedForm& form = MakeForm("FrmPlain", bounds, {});
            form.A2Form->SetShowMethod(method);
            form.A2Form->SetColor(color);
            form.A2Form->Loaded();
            return form;
        }

        /// Clears the game view, paints one frame and counts the window's colour on it.
        int PaintFrame(TA2Form& a2Form, uint16_t color = kWindow)
        {
            // Clearing first means the count covers this frame alone. Without it, a window that
            // has stopped drawing would still be counted from the frame before.
            Back.Clear(0);
            a2Form.AdxPaint(Back);
            return Count(Back, color);
        }
    };

    TEST_F(A2FormTest, BackgroundPictureSizesTheSurface)
    {
        Dir.Write("ect/Back.bmp", SolidBmp(200, 150, 0x00FF00));
        test::TSkinnedForm& form = MakeForm("FrmBack", { 10, 20, 300, 200 }, {});
        // The file was written as Back.bmp. The leading dot, the backslashes and the different
        // case must still lead to it.
        form.A2Form->SetImageFileName(".\\ect\\back.bmp");
        form.A2Form->Loaded();
        // The picture wins over the bounds: the form was made 300 by 200, yet the surface is 200
        // by 150.
        EXPECT_EQ(form.A2Form->Surface().Width(), 200);
        EXPECT_EQ(form.A2Form->Surface().Height(), 150);

        form.Show();
        EXPECT_EQ(PaintFrame(*form.A2Form, A2RGB(0, 31, 0)), 200 * 150);
        EXPECT_EQ(Back.Pixel(10, 20), A2RGB(0, 31, 0));
        // The window starts at x = 10 and is 200 wide, so 210 is the first column to its right and
        // stays clear.
        EXPECT_EQ(Back.Pixel(210, 20), 0);
    }

    TEST_F(A2FormTest, UnreadableBackgroundLeavesTheWindowInItsColor)
    {
        Dir.Write("ect/broken.bmp", "BM not a picture");
        test::TSkinnedForm& form = MakeForm("FrmBroken", { 0, 0, 40, 30 }, {});
        form.A2Form->SetColor(kWindow);
        form.A2Form->SetImageFileName("ect\\broken.bmp");
        form.A2Form->Loaded();
        // A file that cannot be read as a picture leaves no background image, and Loaded carries
        // on, so the bounds and the colour decide what is drawn.
        EXPECT_EQ(form.A2Form->BackImage(), nullptr);
        form.Show();
        EXPECT_EQ(PaintFrame(*form.A2Form), 40 * 30);
    }

    TEST_F(A2FormTest, DitherFadesInOverFourFramesAndOutAfterHiding)
    {
        test::TSkinnedForm& form = Plain({ 0, 0, 32, 32 }, TShowMethod::FSM_DITHER, kWindow);
        // One entry is one painted frame, with the level expected after it. The level falls to 0
        // and rests there while the window is shown, then climbs to 4 and rests there once it is
        // hidden.
        struct TFrame {
            bool Shown;
            int32_t Level;
        };
        constexpr TFrame kFrames[] = {
            { true, 3 },
            { true, 2 },
            { true, 1 },
            { true, 0 },
            { true, 0 },
            { false, 1 },
            { false, 2 },
            { false, 3 },
            { false, 4 },
            { false, 4 },
        };
        for (size_t i = 0; i < std::size(kFrames); ++i) {
            // Setting the same visibility again must not restart the fade; otherwise the level
            // would stay at 3 on the second frame.
            form.SetVisible(kFrames[i].Shown);
            int drawn = PaintFrame(*form.A2Form);
            TA2Image expected(32, 32, 0, 0);
            // The expected count comes from dithering the same surface at the listed level, so the
            // test does not depend on which pixels the pattern picks.
            expected.DrawImageDither(&form.A2Form->Surface(), 0, 0, kFrames[i].Level, false);
            EXPECT_EQ(form.A2Form->FadeLevel(), kFrames[i].Level) << "frame " << i;
            EXPECT_EQ(drawn, Count(expected, kWindow)) << "frame " << i;
        }
        // At the last level nothing is left to draw, although AdxPaint is still called.
        EXPECT_EQ(PaintFrame(*form.A2Form), 0);
    }

    TEST_F(A2FormTest, PlainWindowIsNeverDrawnWhileHidden)
    {
        test::TSkinnedForm& form = Plain({ 0, 0, 32, 32 }, TShowMethod::FSM_NONE, kWindow);
        form.Show();
        EXPECT_EQ(PaintFrame(*form.A2Form), 1024);
        form.Hide();
        EXPECT_EQ(PaintFrame(*form.A2Form), 0);
        // Without a fade the level jumps straight to hidden, where the dithered window needs
        // several frames.
        EXPECT_EQ(form.A2Form->FadeLevel(), TA2Form::kHiddenLevel);
    }

    // clang-format off
    constexpr TComponentDesc kGlassLayout[] = {
        { .Kind = &kA2LabelKind, .Name = "LbText", .Left = 2, .Top = 2, .Width = 20, .Height = 12, .Caption = "A" },
    };
    // clang-format on

    TEST_F(A2FormTest, DarkGlassDimsTheViewByFiveStepsAndShowsControlsNormally)
    {
        test::TSkinnedForm& form = MakeForm("FrmGlass", { 8, 8, 32, 24 }, kGlassLayout);
        form.A2Form->SetShowMethod(TShowMethod::FSM_DARKEN);
        // Surface pixels of this colour are not copied but dim the view beneath them. The label's
        // white pixels differ from it and so are drawn as they are.
        form.A2Form->SetColor(kA2ShadowMarker);
        form.A2Form->Loaded();
        Bind<TA2Label>(form, "LbText").Font().Color = 0xFFFFFF;
        form.Show();

        // The view is filled by hand because PaintFrame clears it to 0, which would leave nothing
        // to dim.
        Back.Clear(kGround);
        form.A2Form->AdxPaint(Back);
        // The caption is one character, and the test glyph has 5 by 8 inked pixels.
        constexpr int kGlyphInk = 5 * 8;
        EXPECT_EQ(Count(Back, kWhite), kGlyphInk);
        // Each channel drops from 20 to 15 wherever the window has no ink: 768 pixels less 40
        // leaves 728.
        EXPECT_EQ(Count(Back, A2RGB(15, 15, 15)), 32 * 24 - kGlyphInk);
        EXPECT_EQ(Back.Pixel(7, 7), kGround);
        EXPECT_EQ(form.A2Form->FadeLevel(), 3) << "the level moves but the glass draws fully";
    }

    // clang-format off
    constexpr TComponentDesc kHintLayout[] = {
        { .Kind = &kA2LabelKind, .Name = "LbFirst",  .Left = 0, .Top = 0,  .Width = 40, .Height = 12, .Hint = "aa" },
        { .Kind = &kA2LabelKind, .Name = "LbSecond", .Left = 0, .Top = 30, .Width = 40, .Height = 12, .Hint = "bbb" },
    };
    // clang-format on

    TEST_F(A2FormTest, LastHintOfTheFrameWinsAndLastsOneFrame)
    {
        test::TSkinnedForm& form = MakeForm("FrmHint", { 100, 100, 100, 60 }, kHintLayout);
        form.A2Form->Loaded();
        form.Show();
        Host.MoveTo(test::TFormHost::CenterOf(Bind<TA2Label>(form, "LbFirst")));
        // Both labels are visited before a frame is painted, so the second hint replaces the first
        // one.
        Host.MoveTo(test::TFormHost::CenterOf(Bind<TA2Label>(form, "LbSecond")));

        PaintFrame(*form.A2Form);
        EXPECT_EQ(form.A2Form->HintText(), "bbb");
        // White text one pixel up-left of its dark shadow, 10 pixels above the label.
        EXPECT_EQ(Count(Back, kWhite), 3 * 5 * 8);
        EXPECT_GT(Count(Back, A2RGB(1, 1, 1)), 0);

        // This point lies outside the window, which spans 100 to 200 across and 100 to 160 down,
        // so no label renews the hint and the next frame drops it.
        Host.MoveTo({ 300, 300 });
        PaintFrame(*form.A2Form);
        EXPECT_EQ(form.A2Form->HintText(), "");
        EXPECT_EQ(Count(Back, kWhite), 0);
    }

    TEST_F(A2FormTest, ShowRunsTheWindowsHandlerFirstThenPaintsTheControls)
    {
        test::TSkinnedForm& form = MakeForm("FrmChain", { 0, 0, 40, 20 }, kGlassLayout);
        std::vector<std::string> calls;
        // The handlers record what Shown reports while they run. On show the flag is still false,
        // and on hide it is already false, so neither handler sees the window as shown.
        form.OnShow = [&](TComponent&) { calls.push_back(form.A2Form->Shown() ? "shown" : "not yet"); };
        form.OnHide = [&](TComponent&) { calls.push_back(form.A2Form->Shown() ? "still" : "hidden"); };
        form.A2Form->Loaded();
        Bind<TA2Label>(form, "LbText").Font().Color = 0xFFFFFF;

        form.Show();
        EXPECT_TRUE(form.A2Form->Shown());
        // No frame has been painted yet, so the ink on the surface comes from Show itself.
        EXPECT_EQ(Count(form.A2Form->Surface(), kWhite), 5 * 8) << "the controls are drawn on show";
        form.Hide();
        EXPECT_EQ(calls, (std::vector<std::string> { "not yet", "hidden" }));
    }

    // clang-format off
    constexpr TComponentDesc kSkinLayout[] = {
        { .Kind = &kA2PanelKind,  .Name = "PnlTitle",            .Width = 8,  .Height = 4,  .Skin = "title" },
        { .Kind = &kA2ButtonKind, .Name = "BtnOk",    .Top = 10, .Width = 40, .Height = 20, .Skin = "ok" },
        { .Kind = &kA2LabelKind,  .Name = "LbPlain",  .Top = 40, .Width = 8,  .Height = 4,  .Skin = "missing" },
    };
    // clang-format on

    TEST_F(A2FormTest, LoadedTakesTheLayoutsSkinPicturesFromTheGameFolder)
    {
        // The folder under Skin carries the form's name. It is made here because the PNG is saved
        // to a full path inside it.
        std::filesystem::create_directories(Dir.Path() / "Skin" / "FrmSkin");
        std::vector<uint16_t> pixels(6 * 3, A2RGB(0, 31, 0));
        ASSERT_TRUE(SavePng(6, 3, pixels, Dir.Path() / "Skin" / "FrmSkin" / "TITLE.png"));
        // The layout says "ok" and the file is Ok-Up.BMP: the button's up face adds a suffix, and
        // case does not matter. The panel's "title" finds a PNG in the same way.
        Dir.Write("Skin/FrmSkin/Ok-Up.BMP", SolidBmp(24, 12, 0xFF0000));
        test::TSkinnedForm& form = MakeForm("FrmSkin", { 0, 0, 60, 50 }, kSkinLayout);
        form.A2Form->Loaded();

        const TBitmap* title = Bind<TA2Panel>(form, "PnlTitle").Picture();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Width(), 6);
        EXPECT_EQ(title->Pixels16()[0], A2RGB(0, 31, 0));
        auto& button = Bind<TA2Button>(form, "BtnOk");
        EXPECT_EQ(button.Width(), 24) << "the up face sizes the button";
        // A skin name without a matching file leaves the picture unset and does not stop the
        // loading.
        EXPECT_EQ(Bind<TA2Label>(form, "LbPlain").Picture(), nullptr);
        form.Show();
        // The button's top is 10, so this is its upper left pixel, in the red of the up face.
        EXPECT_EQ(form.A2Form->Surface().Pixel(0, 10), A2RGB(31, 0, 0));
    }

    // clang-format off
    constexpr TComponentDesc kComposedLayout[] = {
        { .Kind = &kA2PanelKind,    .Name = "PnlTitle", .Left = 4,  .Top = 4,  .Width = 112, .Height = 14, .Caption = "Ab" },
        { .Kind = &kA2LabelKind,    .Name = "LbName",   .Left = 4,  .Top = 22, .Width = 60,  .Height = 12, .Caption = "Name" },
        { .Kind = &kA2EditKind,     .Name = "EdName",   .Left = 40, .Top = 22, .Width = 60,  .Height = 14 },
        { .Kind = &kA2CheckBoxKind, .Name = "CbOn",     .Left = 4,  .Top = 40, .Width = 50,  .Height = 13, .Caption = "On" },
        { .Kind = &kA2CheckBoxKind, .Name = "CbOff",    .Left = 60, .Top = 40, .Width = 50,  .Height = 13, .Caption = "Of" },
        { .Kind = &kA2ILabelKind,   .Name = "ILItem",   .Left = 4,  .Top = 58, .Width = 18,  .Height = 18 },
        { .Kind = &kA2ButtonKind,   .Name = "BtnOk",    .Left = 70, .Top = 58, .Width = 40,  .Height = 18, .Caption = "OK" },
    };
    // clang-format on

    /// Rows of palette indexes 1..4 in bands, so the background shows where the controls leave it.
    std::string BandedBmp(int32_t width, int32_t height)
    {
        std::string rows;
        for (int32_t y = 0; y < height; ++y)
            rows += std::string(static_cast<size_t>(width), static_cast<char>(1 + y / 20));
        return test::BmpBytes({ .Width = width,
            .Height = height,
            .ClrUsed = 5,
            .Colors = { 0, 0x203050, 0x283858, 0x304060, 0x384868 },
            .Data = rows });
    }

    TEST_F(A2FormTest, ComposedWindowMatchesGolden)
    {
        Dir.Write("back.bmp", BandedBmp(120, 80));
        test::TSkinnedForm& form = MakeForm("FrmComposed", { 0, 0, 120, 80 }, kComposedLayout);
        form.A2Form->SetImageFileName("back.bmp");
        form.A2Form->Loaded();

        TBitmap title(112, 14, TPixelFormat::Pf16bit);
        std::fill(title.Pixels16().begin(), title.Pixels16().end(), A2RGB(6, 10, 18));
        Bind<TA2Panel>(form, "PnlTitle").SetPicture(&title);
        auto& name = Bind<TA2Label>(form, "LbName");
        name.Font().Color = 0x00FFFF;
        auto& edit = Bind<TA2Edit>(form, "EdName");
        // The default colour's low 16 bits carry bit 15, which a PNG cannot hold.
        edit.SetFontColor(A2RGB(31, 31, 20));
        edit.SetText("abcde");
        edit.SetSelStart(1);
        edit.SetSelLength(2);
        for (const char* box : { "CbOn", "CbOff" }) {
            auto& checkBox = Bind<TA2CheckBox>(form, box);
            checkBox.SetShowCaption(true);
            checkBox.Font().Color = 0xFFFFFF;
        }
        Bind<TA2CheckBox>(form, "CbOn").SetChecked(true);
        TA2Image item
            = test::Painted(12, 12, [](int x, int y) { return (x + y) % 4 == 0 ? 0 : A2RGB(28, 20, 4); });
        auto& slot = Bind<TA2ILabel>(form, "ILItem");
        slot.SetSlotColor(A2RGB(2, 2, 6));
        slot.SetImage(&item);
        TA2Image face = test::Painted(40, 18, [](int x, int y) {
            // The light edge is tested first, so the corners at (39, 0) and (0, 17) come out light
            // and the dark edge begins beside them.
            return x == 0 || y == 0  ? A2RGB(24, 24, 24)
                : x == 39 || y == 17 ? A2RGB(6, 6, 6)
                                     : A2RGB(14, 14, 16);
        });
        Bind<TA2Button>(form, "BtnOk").SetUpA2Image(&face);

        form.Show();
        // The view is exactly as large as the window and has a colour of its own, so a pixel the
        // window fails to cover shows up in the comparison.
        TA2Image view(120, 80, 0, 0);
        view.Clear(A2RGB(4, 8, 4));
        form.A2Form->AdxPaint(view);
        test::ExpectMatchesGolden(view, "controls", "composed");
    }

} // namespace
} // namespace kesto
