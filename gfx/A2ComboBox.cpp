// Drawing of skinned combo box faces.
#include "gfx/A2ComboBox.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"

namespace kesto {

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
    if (FPicture)
        DrawPicture(surface, x, y, *FPicture, Width() - FPicture->Width(), FPicture->Width(), true);
    if (!Text().empty())
        A2TextOut(Toolkit().Fonts, surface, x + 2, y + 2, Text(), A2RGB(31, 31, 31));
}

} // namespace kesto
