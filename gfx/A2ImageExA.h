// TA2ImageExA: a picture control whose picture is converted once for the window surface.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Image.h"
#include "gfx/A2Control.h"
#include "gfx/A2Img.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kesto {

/// Assigning a picture rebuilds the converted image at once; a picture that has none yet is converted by
/// one frame and drawn from the next.
class TA2ImageExA : public TImage, public TA2Control {
public:
    explicit TA2ImageExA(TComponent& owner);

    void SetPicture(const TBitmap* picture);
    const TBitmap* Picture() const { return FPicture ? &*FPicture : nullptr; }
    const TA2Image* ImageBack() const { return FImageBack.get(); }

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    void Convert();

    std::optional<TBitmap> FPicture;
    std::unique_ptr<TA2Image> FImageBack;
};

inline constexpr TComponentKind kA2ImageExAKind { "TA2ImageExA", &CreateComponentOf<TA2ImageExA> };

} // namespace kesto
