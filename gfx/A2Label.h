// TA2Label and TA2Panel: a caption and a container drawn into the window surface, each with a picture.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Graphics.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "gfx/A2Color.h"
#include "gfx/A2Control.h"

#include <cstdint>
#include <optional>

namespace kesto {

/// The label-based skinned controls: a hover flag set while the mouse is over the control, and a
/// caption change that clears it and draws the control at once.
class TA2HoverLabel : public TLabel, public TA2Control {
public:
    explicit TA2HoverLabel(TComponent& owner);
    bool Hovered() const { return FHover; }

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void TextChanged() override;

private:
    bool FHover = false;
};

/// Draws its picture, its caption aligned by Alignment in the font colour and, while the mouse is over
/// it, its Hint as the window's game hint. A caption change draws at once.
class TA2Label : public TA2HoverLabel {
public:
    explicit TA2Label(TComponent& owner);

    /// A copy of a Pf16bit bitmap; null removes it.
    void SetPicture(const TBitmap* picture);
    const TBitmap* Picture() const { return FPicture ? &*FPicture : nullptr; }
    /// Kept for layouts; the caption is drawn in Font().Color.
    uint16_t FontColor() const { return FFontColor; }
    void SetFontColor(uint16_t color) { FFontColor = color; }

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    std::optional<TBitmap> FPicture;
    uint16_t FFontColor = A2RGB(31, 31, 31);
};

/// Draws its picture and its caption in white at the top-left corner; nothing at all when TransParent.
class TA2Panel : public TPanel, public TA2Control {
public:
    explicit TA2Panel(TComponent& owner);

    void SetPicture(const TBitmap* picture);
    const TBitmap* Picture() const { return FPicture ? &*FPicture : nullptr; }
    bool TransParent() const { return FTransParent; }
    void SetTransParent(bool transParent) { FTransParent = transParent; }

protected:
    void LoadSkin() override;
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;

private:
    std::optional<TBitmap> FPicture;
    bool FTransParent = false;
};

inline constexpr TComponentKind kA2LabelKind { "TA2Label", &CreateComponentOf<TA2Label> };
inline constexpr TComponentKind kA2PanelKind { "TA2Panel", &CreateComponentOf<TA2Panel> };

} // namespace kesto
