// TA2ILabel: the item slot, an item picture tinted and centred on the slot colour.
#pragma once

#include "forms/ComponentDesc.h"
#include "gfx/A2Img.h"
#include "gfx/A2Label.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kesto {

/// Draws the slot instead of the default item; Rect is the slot in surface coordinates (Right and
/// Bottom exclusive).
using TOnAdxDraw = std::function<void(TControl& sender, TA2Image& aSurface, const TRect& rect)>;

/// Draws its picture (converted once), then the slot: OnAdxDraw when set, otherwise the item image
/// tinted and centred on a work image of the slot's size cleared to the slot colour. With GameHint the
/// Hint becomes the window's game hint while the mouse is over the slot.
class TA2ILabel : public TA2HoverLabel {
public:
    explicit TA2ILabel(TComponent& owner);

    void SetPicture(const TBitmap* picture);
    bool GameHint() const { return FGameHint; }
    void SetGameHint(bool gameHint) { FGameHint = gameHint; }
    /// Keeps a full copy of the item picture; null removes the item and its work image.
    void SetImage(const TA2Image* image);
    const TA2Image* ItemImage() const { return FItemImage.get(); }
    void SetSlotColor(uint16_t color);
    /// The DrawImageTint arguments for the item.
    void SetItemTint(uint16_t tintColor, int32_t tintBright);
    /// Fires OnPaint: the slot content changed.
    void RepaintImage();

    TNotifyEvent OnPaint;
    TOnAdxDraw OnAdxDraw;

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    void DrawItem(TA2Image& surface, int32_t x, int32_t y);

    std::optional<TBitmap> FPicture;
    bool FGameHint = false;
    std::unique_ptr<TA2Image> FPictureImage;
    std::unique_ptr<TA2Image> FItemImage;
    uint16_t FSlotColor = 0;
    std::unique_ptr<TA2Image> FWorkImage;
    uint16_t FTintColor = 0;
    int32_t FTintBright = 0;
};

inline constexpr TComponentKind kA2ILabelKind { "TA2ILabel", &CreateComponentOf<TA2ILabel> };

} // namespace kesto
