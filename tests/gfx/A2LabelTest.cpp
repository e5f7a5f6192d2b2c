// Skinned labels, panels and item slots: caption alignment, pictures, parents, and the slot's item.
#include "gfx/A2Label.h"

#include "gfx/A2ILabel.h"
#include "tests/gfx/GfxFixtures.h"
#include "tests/gfx/SkinnedForms.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kesto {
namespace {

    // The test pictures are painted in this colour. It differs from 0, so a drawn item stands out
    // from a surface cleared to 0.
    constexpr uint16_t kRed = A2RGB(31, 0, 0);
    constexpr uint16_t kSlot = A2RGB(0, 0, 10);

    // clang-format off
    constexpr TComponentDesc kLayout[] = {
        { .Kind = &kA2LabelKind,  .Name = "LbText",                     .Left = 10, .Top = 2,  .Width = 40, .Height = 12 },
        { .Kind = &kA2PanelKind,  .Name = "PnlBox",                     .Left = 0,  .Top = 20, .Width = 60, .Height = 40 },
        { .Kind = &kA2ILabelKind, .Name = "ILSlot", .Parent = "PnlBox", .Left = 8,  .Top = 6,  .Width = 12, .Height = 12 },
    };
    // clang-format on

    class A2LabelHost : public test::TSkinnedHost {
    protected:
        A2LabelHost()
            : Form(MakeForm("FrmLabel", { 0, 0, 100, 70 }, kLayout))
            , Label(Bind<TA2Label>(Form, "LbText"))
            , Panel(Bind<TA2Panel>(Form, "PnlBox"))
            , Slot(Bind<TA2ILabel>(Form, "ILSlot"))
        {
            // The references are bound before Loaded runs, and the tests draw only after it.
            Form.A2Form->Loaded();
            // The caption needs a colour other than 0, because FirstInk takes 0 to mean an empty
            // pixel.
            Label.Font().Color = 0xFFFFFF;
        }

        TA2Image& Surface() { return Form.A2Form->Surface(); }
        /// The first column holding a pixel other than 0 in the row, or -1.
        int FirstInk(int32_t row)
        {
            // The scan covers the whole surface width, so the row must hold nothing but what the
            // test drew. Anything left there from an earlier draw would be found first.
            for (int32_t x = 0; x < Surface().Width(); ++x)
                if (Surface().Pixel(x, row) != 0)
                    return x;
            return -1;
        }

        // Form must stay ahead of the three references below: members are initialised in
        // declaration order, and each of them is bound through Form.
        test::TSkinnedForm& Form;
        TA2Label& Label;
        TA2Panel& Panel;
        TA2ILabel& Slot;
    };

    struct TAlignRow {
        std::string Name;
        TAlignment Alignment = TAlignment::LeftJustify;
        int32_t Width = 40;
        /// Where the caption's pen starts inside the label.
        int32_t Offset = 0;
    };

    // The host does not derive from testing::Test itself. TestWithParam already brings that base
    // in, and a second copy would make it ambiguous.
    class A2LabelAlignTest : public A2LabelHost, public testing::TestWithParam<TAlignRow> { };

    TEST_P(A2LabelAlignTest, PlacesTheCaptionByAlignment)
    {
        const TAlignRow& row = GetParam();
        Label.SetAlignment(row.Alignment);
        Label.SetWidth(row.Width);
        // In the 40-pixel label, centring starts the pen at (40 - 14) / 2 = 13 and right alignment
        // at 40 - 14 = 26. In the 10-pixel label the centred caption starts at 0 instead of at -2.
        Label.SetCaption("ab");
        // The caption is 14 pixels wide; its first glyph's ink starts at the pen.
        EXPECT_EQ(FirstInk(4), 10 + row.Offset);
    }

    // clang-format off
    INSTANTIATE_TEST_SUITE_P(A2Label, A2LabelAlignTest,
        testing::Values(
            TAlignRow { .Name = "Left" },
            TAlignRow { .Name = "Center",               .Alignment = TAlignment::Center,                    .Offset = 13 },
            TAlignRow { .Name = "Right",                .Alignment = TAlignment::RightJustify,              .Offset = 26 },
            TAlignRow { .Name = "CenterWiderThanLabel", .Alignment = TAlignment::Center,       .Width = 10 },
            TAlignRow { .Name = "RightWiderThanLabel",  .Alignment = TAlignment::RightJustify, .Width = 10, .Offset = 4 }),
        test::RowName());
    // clang-format on

    class A2LabelTest : public A2LabelHost, public testing::Test { };

    TEST_F(A2LabelTest, HiddenParentHidesItsControls)
    {
        TA2Image item = test::Painted(4, 4, [](int, int) { return kRed; });
        Slot.SetImage(&item);
        Panel.SetTransParent(true);
        Slot.DrawToForm();
        // The slot starts at (0 + 8, 20 + 6), and its 12-pixel square centres the 4-pixel item at
        // an offset of (12 - 4) / 2 = 4.
        EXPECT_EQ(Surface().Pixel(8 + 4, 20 + 6 + 4), kRed) << "placed by its own and its panel's position";
        // Without this clear, the red left by the first draw would still be found after the panel
        // is hidden.
        Surface().Clear(0);
        Panel.SetVisible(false);
        Slot.DrawToForm();
        EXPECT_EQ(FirstInk(20 + 6 + 4), -1);
    }

    TEST_F(A2LabelTest, SlotCentresItsItemOnTheSlotColourUntilTheItemIsRemoved)
    {
        TA2Image item = test::Painted(4, 4, [](int, int) { return kRed; });
        Slot.SetSlotColor(kSlot);
        Slot.SetImage(&item);
        // The source is wiped after SetImage, so red on the surface can come only from pixels the
        // slot copied.
        item.Clear(0);
        Slot.DrawToForm();
        EXPECT_EQ(Surface().Pixel(8 + 4, 26 + 4), kRed) << "the slot keeps its own copy";
        // The item covers offsets 4 to 7 in each direction, so 7 is its last pixel and 8, checked
        // below, is slot colour again.
        EXPECT_EQ(Surface().Pixel(8 + 7, 26 + 7), kRed);
        EXPECT_EQ(Surface().Pixel(8, 26), kSlot);
        EXPECT_EQ(Surface().Pixel(8 + 8, 26 + 8), kSlot);

        Surface().Clear(0);
        Slot.SetImage(nullptr);
        Slot.DrawToForm();
        EXPECT_EQ(Slot.ItemImage(), nullptr);
        // With the item gone, the slot colour is not painted either, so the corner stays as
        // cleared.
        EXPECT_EQ(Surface().Pixel(8, 26), 0);
    }

    TEST_F(A2LabelTest, SlotHandlerDrawsInsteadOfTheItem)
    {
        TA2Image item = test::Painted(4, 4, [](int, int) { return kRed; });
        Slot.SetImage(&item);
        TRect given;
        Slot.OnAdxDraw = [&](TControl&, TA2Image&, const TRect& rect) { given = rect; };
        Slot.DrawToForm();
        // The handler gets the slot's rectangle in window coordinates: left 0 + 8, top 20 + 6,
        // then 12 more each way for the exclusive right and bottom.
        EXPECT_EQ(given.Left, 8);
        EXPECT_EQ(given.Top, 26);
        EXPECT_EQ(given.Right, 20);
        EXPECT_EQ(given.Bottom, 38);
        EXPECT_EQ(Surface().Pixel(8 + 4, 26 + 4), 0);
    }

    TEST_F(A2LabelTest, PanelPictureGoesThroughTheTransferBitmapWithBlackLeftOut)
    {
        TBitmap picture(8, 8, TPixelFormat::Pf16bit);
        std::fill(picture.Pixels16().begin(), picture.Pixels16().end(), kRed);
        // One black pixel in the top left corner is enough to tell a skipped pixel from a copied
        // one.
        picture.Pixels16()[0] = 0;
        Panel.SetPicture(&picture);
        // The surface takes a colour that is neither black nor the picture's, so a pixel left out
        // shows as kSlot.
        Surface().Clear(kSlot);
        Panel.DrawToForm();
        EXPECT_EQ(Surface().Pixel(0, 20), kSlot);
        EXPECT_EQ(Surface().Pixel(1, 20), kRed);
        // Column 8 is the first one past the 8-pixel picture: it is drawn at its own size and not
        // stretched over the 60-pixel panel.
        EXPECT_EQ(Surface().Pixel(8, 20), kSlot);
    }

} // namespace
} // namespace kesto
