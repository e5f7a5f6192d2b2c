// TA2Button: a push button drawn from up and down faces, pictures or borrowed surfaces.
#pragma once

#include "forms/ComponentDesc.h"
#include "gfx/A2Color.h"
#include "gfx/A2Label.h"

#include <cstdint>
#include <optional>

namespace kesto {

class TA2Image;

/// Down follows the left button while it is held on the button (and the mouse stays over it), unless
/// bsRadio: a radio button keeps the Down the window gives it. The face is the down or up picture, or
/// without one the down or up surface; the caption is drawn in FontSelColor while hovered.
class TA2Button : public TA2HoverLabel {
public:
    explicit TA2Button(TComponent& owner);

    /// Assigning a face turns AutoSize off and sizes the button to the up picture.
    void SetUpImage(const TBitmap* picture);
    void SetDownImage(const TBitmap* picture);
    /// Surfaces used when there is no picture; borrowed, they must outlive the button.
    void SetUpA2Image(const TA2Image* image);
    void SetDownA2Image(const TA2Image* image);
    bool Down() const { return FDown; }
    void SetDown(bool down) { FDown = down; }
    /// Changes Down unless bsRadio.
    void SetDownState(bool value);
    bool bsRadio() const { return FbsRadio; }
    void SetbsRadio(bool radio) { FbsRadio = radio; }
    /// Colours by their low 16 bits.
    void SetFontColor(int32_t color) { FFontColor = color; }
    void SetFontSelColor(int32_t color) { FFontSelColor = color; }

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void SizeToFace();

    int32_t FFontColor = A2RGB(31, 31, 31);
    int32_t FFontSelColor = A2RGB(0, 0, 31);
    std::optional<TBitmap> FUpImage;
    std::optional<TBitmap> FDownImage;
    bool FDown = false;
    bool FbsRadio = false;
    const TA2Image* FUpA2Image = nullptr;
    const TA2Image* FDownA2Image = nullptr;
    bool FPressing = false;
};

inline constexpr TComponentKind kA2ButtonKind { "TA2Button", &CreateComponentOf<TA2Button> };

} // namespace kesto
