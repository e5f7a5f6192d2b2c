// TA2SpeedButton: the frame of a speed button (the bottom bar's icon buttons) drawn into the window surface.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/SpeedButton.h"
#include "gfx/A2Control.h"
#include "gfx/BltBitmap.h"

#include <cstdint>

namespace kesto {

/// Only the frame is drawn; glyph and caption are part of the window's backdrop. A flat button shows a
/// sunken edge while down and a raised one while the mouse is over it, and otherwise nothing when
/// Transparent or its Color; a button that is not flat is a push-button frame.
class TA2SpeedButton : public TSpeedButton, public TA2Control {
public:
    explicit TA2SpeedButton(TComponent& owner);

    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    const TBitmap& FaceBitmap() const { return FFaceBitmap; }

protected:
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    /// False when a flat, transparent button at rest has nothing to show.
    bool DrawFlatFace(const TRect& face);
    void DrawPushFace(const TRect& face);
    bool Exclusive() const { return Down() && GroupIndex() != 0; }

    TColor FColor = kClBtnFace;
    TBitmap FFaceBitmap;
};

inline constexpr TComponentKind kA2SpeedButtonKind { "TA2SpeedButton", &CreateComponentOf<TA2SpeedButton> };

} // namespace kesto
