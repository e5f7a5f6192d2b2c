// TSpeedButton: a button that can stay down, alone or as one of a group.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Control.h"

namespace kesto {

/// GroupIndex 0: a plain button that is down only while pressed. Otherwise a click toggles Down, and
/// a button going down raises the others of its group with the same parent; a down button of a
/// group without AllowAllUp stays down when clicked again.
class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TComponent& owner);

    bool Down() const { return FDown; }
    void SetDown(bool down);
    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t groupIndex);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool allowAllUp) { FAllowAllUp = allowAllUp; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool flat) { FFlat = flat; }
    /// True while the left button, pressed on the button, is held over it: it is drawn down.
    bool Pressed() const { return FPressed; }
    /// Drawn down: Down or Pressed.
    bool ShowsDown() const { return FDown || FPressed; }

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Click() override;

private:
    void RaiseGroup();

    bool FDown = false;
    int32_t FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FHeld = false;
    bool FPressed = false;
};

inline constexpr TComponentKind kSpeedButtonKind { "TSpeedButton", &CreateComponentOf<TSpeedButton> };

} // namespace kesto
