// Drawing of skinned picture controls.
#include "gfx/A2ImageExA.h"

namespace kesto {

namespace {

    constexpr int32_t kImageSize = 105;

} // namespace

TA2ImageExA::TA2ImageExA(TComponent& owner)
    : TImage(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
    SetBounds(Left(), Top(), kImageSize, kImageSize);
}

void TA2ImageExA::SetPicture(const TBitmap* picture)
{
    FPicture = PictureCopy(picture);
    // The old conversion goes even when the new picture is null, so that Draw then shows nothing.
    // The control's bounds are not fitted to the picture.
    FImageBack.reset();
    if (FPicture)
        Convert();
}

void TA2ImageExA::LoadSkin()
{
    if (auto picture = SkinPicture(""))
        SetPicture(&*picture);
}

void TA2ImageExA::Convert()
{
    // Needs a picture in FPicture, which is read unchecked here; both callers test it first.
    FImageBack = std::make_unique<TA2Image>();
    FImageBack->LoadFromGraphic(*FPicture);
}

void TA2ImageExA::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    if (FImageBack)
        surface.DrawImage(FImageBack.get(), x, y, Transparent());
    else if (FPicture)
        Convert();
}

} // namespace kesto
