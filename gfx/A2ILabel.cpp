// Drawing of item slots.
#include "gfx/A2ILabel.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"

namespace kesto {

TA2ILabel::TA2ILabel(TComponent& owner)
    : TA2HoverLabel(owner)
{
}

void TA2ILabel::SetPicture(const TBitmap* picture)
{
    FPicture = PictureCopy(picture);
    // The converted copy belongs to the old picture. Dropping it makes the next Draw convert the
    // new one.
    FPictureImage.reset();
}

void TA2ILabel::LoadSkin()
{
    if (auto picture = SkinPicture(""))
        SetPicture(&*picture);
}

void TA2ILabel::SetImage(const TA2Image* image)
{
    // The item and work images are created and dropped together; DrawItem relies on this and uses
    // the work image without a null check.
    FItemImage.reset();
    FWorkImage.reset();
    if (image != nullptr) {
        FItemImage = std::make_unique<TA2Image>();
        image->CopyTo(*FItemImage);
        FWorkImage = std::make_unique<TA2Image>(Width(), Height(), 0, 0);
    }
    // Fired last, so that an OnPaint handler already finds the new item, or none.
    RepaintImage();
}

void TA2ILabel::SetSlotColor(uint16_t color)
{
    FSlotColor = color;
    RepaintImage();
}

void TA2ILabel::SetItemTint(uint16_t tintColor, int32_t tintBright)
{
    // Only stored: OnPaint is not fired, and the next Draw picks up the new tint.
    FTintColor = tintColor;
    FTintBright = tintBright;
}

void TA2ILabel::RepaintImage()
{
    if (OnPaint)
        OnPaint(*this);
}

void TA2ILabel::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    if (FPicture && !FPictureImage) {
        FPictureImage = std::make_unique<TA2Image>();
        FPictureImage->LoadFromGraphic(*FPicture);
    }
    if (FPictureImage)
        surface.DrawImage(FPictureImage.get(), x, y, Transparent());
    // The handler replaces only the item step; the picture below it and the caption and hint after
    // it are handled either way.
    if (OnAdxDraw)
        OnAdxDraw(*this, surface, { x, y, x + Width(), y + Height() });
    else if (FItemImage)
        DrawItem(surface, x, y);
    if (!Caption().empty())
        A2TextOut(Toolkit().Fonts, surface, x, y, Caption(), A2RGB(31, 31, 31));
    // Has to be repeated in every frame, since the form forgets its hint at the start of each one.
    if (FGameHint && Hovered() && !Hint().empty())
        ADXForm()->SetGameHint(x, y, Hint());
}

void TA2ILabel::DrawItem(TA2Image& surface, int32_t x, int32_t y)
{
    // The slot may have been resized since the item came.
    if (FWorkImage->Height() != Height() || FWorkImage->Width() < Width())
        *FWorkImage = TA2Image(Width(), Height(), 0, 0);
    FWorkImage->Clear(FSlotColor);
    // An item 24 pixels wide in a slot of 40 starts at column 8. An item larger than the slot gets
    // a negative offset, so it sticks out on both sides.
    FWorkImage->DrawImageTint(FItemImage.get(), (Width() - FItemImage->Width()) / 2,
        (Height() - FItemImage->Height()) / 2, FTintColor, FTintBright);
    // Colour 0 is left out, so with the default slot colour of 0 the slot's picture stays visible
    // around the item.
    surface.DrawImage(FWorkImage.get(), x, y, true);
}

} // namespace kesto
