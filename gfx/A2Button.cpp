// Pressing and drawing of skinned push buttons.
#include "gfx/A2Button.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"

namespace kesto {

// Draws a button whose face follows FDown and whose caption colour follows hovering. Mouse events
// change FDown through SetDownState, which leaves radio buttons alone; SetDown sets it regardless.
// Each state has its own picture and a borrowed surface as fallback.
TA2Button::TA2Button(TComponent& owner)
    : TA2HoverLabel(owner)
{
}

void TA2Button::SetUpImage(const TBitmap* picture)
{
    FUpImage = PictureCopy(picture);
    SizeToFace();
}

void TA2Button::SetDownImage(const TBitmap* picture)
{
    FDownImage = PictureCopy(picture);
    SizeToFace();
}

void TA2Button::LoadSkin()
{
    if (auto up = SkinPicture("-up"))
        SetUpImage(&*up);
    if (auto down = SkinPicture("-down"))
        SetDownImage(&*down);
}

void TA2Button::SizeToFace()
{
    // AutoSize goes off even without an up picture, but only the up picture sets the size; a down
    // picture of another size leaves it alone.
    SetAutoSize(false);
    if (FUpImage)
        SetBounds(Left(), Top(), FUpImage->Width(), FUpImage->Height());
}

void TA2Button::SetUpA2Image(const TA2Image* image)
{
    FUpA2Image = image;
    SetAutoSize(false);
}

void TA2Button::SetDownA2Image(const TA2Image* image)
{
    FDownA2Image = image;
    SetAutoSize(false);
}

void TA2Button::SetDownState(bool value)
{
    if (!FbsRadio)
        FDown = value;
}

void TA2Button::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TA2HoverLabel::MouseDown(button, shift, x, y);
    if (button != TMouseButton::Left)
        return;
    FPressing = true;
    SetDownState(true);
}

void TA2Button::MouseMove(TShiftState shift, int x, int y)
{
    TA2HoverLabel::MouseMove(shift, x, y);
    // Leaving the button while pressing raises it, and coming back lowers it again.
    if (FPressing)
        SetDownState(x >= 0 && x < Width() && y >= 0 && y < Height());
}

void TA2Button::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TA2HoverLabel::MouseUp(button, shift, x, y);
    SetDownState(false);
    FPressing = false;
}

void TA2Button::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    // The fallback is chosen per state: with only an up picture set, a down button draws
    // FDownA2Image.
    const std::optional<TBitmap>& picture = FDown ? FDownImage : FUpImage;
    if (picture)
        DrawPicture(surface, x, y, *picture, 0, picture->Width(), Transparent());
    else
        surface.DrawImage(FDown ? FDownA2Image : FUpA2Image, x, y, Transparent());
    if (!Caption().empty()) {
        int32_t color = Hovered() ? FFontSelColor : FFontColor;
        A2TextOut(Toolkit().Fonts, surface, x, y, Caption(), static_cast<uint16_t>(color & 0xFFFF));
    }
}

} // namespace kesto
