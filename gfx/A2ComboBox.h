// TA2ComboBox: the face of a combo box in the window surface: its text and the drop-down button picture.
#pragma once

#include "forms/ComboBox.h"
#include "forms/ComponentDesc.h"
#include "gfx/A2Control.h"

#include <cstdint>
#include <optional>

namespace kesto {

/// Draws the button picture at the right edge and the text in white; while the runtime has the list open,
/// the list below the box: the visible items in white on black, the highlighted one on colour 506.
class TA2ComboBox : public TComboBox, public TA2Control {
public:
    explicit TA2ComboBox(TComponent& owner);

    void SetPicture(const TBitmap* picture) { FPicture = PictureCopy(picture); }
    const TBitmap* Picture() const { return FPicture ? &*FPicture : nullptr; }
    void DrawPopup(TA2Image& screen) override;

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    std::optional<TBitmap> FPicture;
};

inline constexpr TComponentKind kA2ComboBoxKind { "TA2ComboBox", &CreateComponentOf<TA2ComboBox> };

} // namespace kesto
