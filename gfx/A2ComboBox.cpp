// Drawing of skinned combo box faces.
#include "gfx/A2ComboBox.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"

namespace kesto {

namespace {

    // Draws a combo box in two separate passes. Draw puts the button picture and the text into the
    // form surface at the control's position, while DrawPopup paints the open list straight onto
    // the frame in screen pixels. LoadSkin supplies the picture; without one the face is only the
    // text.
    constexpr uint16_t kListFrame = A2RGB(16, 16, 16);
    constexpr uint16_t kHotRow = 506;

} // namespace

TA2ComboBox::TA2ComboBox(TComponent& owner)
    : TComboBox(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
}

void TA2ComboBox::LoadSkin()
{
    if (auto picture = SkinPicture("-button"))
        SetPicture(&*picture);
}

void TA2ComboBox::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    // The whole picture is placed flush right: with a control 100 wide and a picture 16 wide it
    // starts at column 84.
    if (FPicture)
        DrawPicture(surface, x, y, *FPicture, Width() - FPicture->Width(), FPicture->Width(), true);
    if (!Text().empty())
        A2TextOut(Toolkit().Fonts, surface, x + 2, y + 2, Text(), A2RGB(31, 31, 31));
}

void TA2ComboBox::DrawPopup(TA2Image& screen)
{
    if (!DroppedDown() || !Showing())
        return;
    TRect list = ListRect();
    screen.FillRect(list, 0);
    // Only whole rows count, so a list 50 high with items of 12 shows 4; the check avoids dividing
    // by zero.
    int32_t rows = ItemHeight() > 0 ? (list.Bottom - list.Top) / ItemHeight() : 0;
    for (int32_t row = 0; row < rows && TopIndex() + row < Items().Count(); ++row) {
        int32_t index = TopIndex() + row;
        int32_t top = list.Top + row * ItemHeight();
        if (index == HotIndex())
            screen.FillRect({ list.Left, top, list.Right, top + ItemHeight() }, kHotRow);
        A2TextOut(Toolkit().Fonts, screen, list.Left + 2, top + 1, Items()[index], A2RGB(31, 31, 31));
    }
    // The frame is drawn last because the highlight bar spans the full list width and would cover
    // its sides.
    screen.FillRect({ list.Left, list.Top, list.Right, list.Top + 1 }, kListFrame);
    screen.FillRect({ list.Left, list.Bottom - 1, list.Right, list.Bottom }, kListFrame);
    screen.FillRect({ list.Left, list.Top, list.Left + 1, list.Bottom }, kListFrame);
    screen.FillRect({ list.Right - 1, list.Top, list.Right, list.Bottom }, kListFrame);
}

} // namespace kesto
