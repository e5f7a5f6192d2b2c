// TItemClass: an item lying on the ground, with its tinted picture.
#pragma once

#include "gfx/A2Img.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

class TBackScreen;
class TBrvClass;

/// Whether a picture drawn with its draw offset at (left + Px, top + Py) has a non-zero pixel at world
/// pixel (x, y); the picture's first column and row never count.
bool PictureHit(const TA2Image& picture, int32_t left, int32_t top, int32_t x, int32_t y);

/// An item object is reused: Clear frees it for the next arrival and Initialize takes it into use.
class TItemClass {
public:
    /// Side of the square the item image is tinted into before it is cropped.
    static constexpr int32_t kPictureSize = 140;
    /// Drawn among the rows of objects and blocking its cell.
    static constexpr uint8_t kKindStanding = 6;
    /// An ordinary item the assistant may pick up; a cleared item has this kind.
    static constexpr uint8_t kKindOrdinary = 2;

    /// Takes the item into use at cell (x, y) with the picture of item image `image` tinted by colour
    /// index `color`. The item library of `sprites` is read only here and in ChangeImage.
    void Initialize(std::string_view name, uint8_t kind, uint8_t color, int32_t image, int32_t x, int32_t y,
        int32_t id, const TBrvClass& sprites);
    /// A new picture; a missing item image leaves the picture empty.
    void ChangeImage(int32_t image, uint8_t color, const TBrvClass& sprites);
    /// Inactive, no name, id 0, ordinary kind.
    void Clear();
    void SetName(std::string_view name) { FName = name; }

    /// Draws the picture centred on the item's point, colour 0 transparent.
    void Draw(TBackScreen& screen) const;
    /// Whether world pixel (x, y) lies on the picture.
    bool HitTest(int32_t x, int32_t y) const;

    bool Active() const { return FActive; }
    int32_t Id() const { return FId; }
    const std::string& Name() const { return FName; }
    int32_t CellX() const { return FCellX; }
    int32_t CellY() const { return FCellY; }
    int32_t PixelX() const { return FPixelX; }
    int32_t PixelY() const { return FPixelY; }
    int32_t ImageNumber() const { return FImageNumber; }
    uint8_t ColorIndex() const { return FColorIndex; }
    uint8_t ItemKind() const { return FItemKind; }
    const TA2Image& Picture() const { return FPicture; }

private:
    bool FActive = false;
    int32_t FId = 0;
    std::string FName;
    int32_t FCellX = 0;
    int32_t FCellY = 0;
    int32_t FPixelX = 0;
    int32_t FPixelY = 0;
    int32_t FImageNumber = 0;
    uint8_t FColorIndex = 0;
    uint8_t FItemKind = kKindOrdinary;
    TA2Image FPicture;
};

} // namespace kesto
