// TA2CheckBox: a check box with built-in box pictures, alone or as one of a radio group on its window.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Label.h"
#include "gfx/A2Control.h"
#include "gfx/A2Img.h"

#include <cstdint>

namespace kesto {

/// Layout values kept with the check box; the drawing does not use them.
struct TBorderCfg {
    int32_t OffW = 0;
    int32_t OffH = 0;
    TColor BorderColor = 0x808080;
};

/// A press toggles Checked; with RadioStyle an unchecked box unchecks the other RadioStyle boxes of its
/// ADXForm and becomes checked, and a checked one stays checked. Draws the box picture for Checked
/// (nothing while disabled) and, with ShowCaption, the caption left or right of it by Alignment.
class TA2CheckBox : public TLabel, public TA2Control {
public:
    static constexpr int32_t kBoxSize = 13;

    explicit TA2CheckBox(TComponent& owner);

    bool Checked() const { return FChecked; }
    /// Only stores the value.
    void SetChecked(bool checked) { FChecked = checked; }
    bool RadioStyle() const { return FRadioStyle; }
    void SetRadioStyle(bool radioStyle) { FRadioStyle = radioStyle; }
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool showCaption) { FShowCaption = showCaption; }
    TBorderCfg& BorderCfg() { return FBorderCfg; }
    const TA2Image& CheckedImage() const { return FCheckedImage; }
    const TA2Image& UncheckedImage() const { return FUncheckedImage; }

protected:
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void MakeDefaultImages();
    void CheckInGroup();

    bool FShowCaption = false;
    TBorderCfg FBorderCfg;
    bool FChecked = false;
    bool FRadioStyle = false;
    TA2Image FCheckedImage;
    TA2Image FUncheckedImage;
    uint8_t FCaptionOffX = 3;
    uint8_t FCaptionOffY = 0;
};

inline constexpr TComponentKind kA2CheckBoxKind { "TA2CheckBox", &CreateComponentOf<TA2CheckBox> };

} // namespace kesto
