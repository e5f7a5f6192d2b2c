// TA2ComboBox: the face of a combo box in the window surface: its text and the drop-down button picture.
#pragma once

#include "forms/ComboBox.h"
#include "forms/ComponentDesc.h"
#include "gfx/A2Control.h"

#include <cstdint>
#include <optional>

namespace kesto {

/// Draws the button picture at the right edge and the text in white; the open list is the runtime's.
class TA2ComboBox : public TComboBox, public TA2Control {
public:
    explicit TA2ComboBox(TComponent& owner);

    void SetPicture(const TBitmap* picture) { FPicture = PictureCopy(picture); }
    const TBitmap* Picture() const { return FPicture ? &*FPicture : nullptr; }

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    std::optional<TBitmap> FPicture;
};

inline constexpr TComponentKind kA2ComboBoxKind { "TA2ComboBox", &CreateComponentOf<TA2ComboBox> };

} // namespace kesto
