// TItemClass: an item lying on the ground, with its tinted picture.
#include "world/ItemClass.h"

#include "res/BrvCls.h"
#include "world/BackScrn.h"
#include "world/ColorPair.h"
#include "world/Geometry.h"

namespace kesto {

// Keeps a ground item's cell, world pixel and tinted picture, and tells whether a pixel lies on
// that picture. Initialize derives the pixel centre from the cell and has ChangeImage build the
// picture, which Draw and HitTest then place from the same corner. The test works in 64 bits so
// that far-off coordinates cannot overflow.
bool PictureHit(const TA2Image& picture, int32_t left, int32_t top, int32_t x, int32_t y)
{
    int64_t px = int64_t { x } - left - picture.Px();
    int64_t py = int64_t { y } - top - picture.Py();
    if (px <= 0 || py <= 0 || px >= picture.Width() || py >= picture.Height())
        return false;
    return picture.Pixel(static_cast<int32_t>(px), static_cast<int32_t>(py)) != 0;
}

void TItemClass::Initialize(std::string_view name, uint8_t kind, uint8_t color, int32_t image, int32_t x,
    int32_t y, int32_t id, const TBrvClass& sprites)
{
    FName = name;
    FItemKind = kind;
    FId = id;
    FCellX = x;
    FCellY = y;
    FPixelX = kCellWidth * x + kCellWidth / 2;
    FPixelY = kCellHeight * y + kCellHeight / 2;
    ChangeImage(image, color, sprites);
    FActive = true;
}

void TItemClass::ChangeImage(int32_t image, uint8_t color, const TBrvClass& sprites)
{
    FImageNumber = image;
    FColorIndex = color;
    // Emptied before the lookup, so a missing image cannot leave the previous picture under the
    // new number.
    FPicture = TA2Image();
    const TA2Image* source = sprites.GetItemImage(image);
    if (source == nullptr)
        return;
    FPicture = TA2Image(kPictureSize, kPictureSize, 0, 0);
    TColorPair tint = GetColorPair(color);
    // Centres the source in the square: one 40 pixels wide starts at 70 - 20 = 50.
    FPicture.DrawImageTint(source, kPictureSize / 2 - source->Width() / 2,
        kPictureSize / 2 - source->Height() / 2, tint.Color, tint.Brightness);
    FPicture.Crop();
}

// Assigning a fresh object resets every field, including the picture.
void TItemClass::Clear() { *this = TItemClass(); }

void TItemClass::Draw(TBackScreen& screen) const
{
    screen.DrawPlain(&FPicture, FPixelX - kPictureSize / 2, FPixelY - kPictureSize / 2, true);
}

bool TItemClass::HitTest(int32_t x, int32_t y) const
{
    return FActive && PictureHit(FPicture, FPixelX - kPictureSize / 2, FPixelY - kPictureSize / 2, x, y);
}

} // namespace kesto
