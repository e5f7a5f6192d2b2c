// TSpeedButton: pressed state, Down and the exclusive groups.
#include "forms/SpeedButton.h"

#include "forms/WinControl.h"

namespace kesto {

// Tracks two separate states: FPressed follows the held left button, while FDown is the lasting
// state that a click toggles in a non-zero group. Whenever a grouped button goes or stays down,
// RaiseGroup lifts the others.
TSpeedButton::TSpeedButton(TComponent& owner)
    : TControl(owner)
{
}

void TSpeedButton::SetDown(bool down)
{
    if (FGroupIndex == 0)
        down = false;
    // Without AllowAllUp, a down button ignores SetDown(false) from code as well as from a click.
    if (down == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = down;
    if (down)
        RaiseGroup();
}

void TSpeedButton::SetGroupIndex(int32_t groupIndex)
{
    FGroupIndex = groupIndex;
    if (groupIndex == 0)
        FDown = false;
    else if (FDown)
        RaiseGroup();
}

void TSpeedButton::RaiseGroup()
{
    if (Parent() == nullptr)
        return;
    for (TControl* sibling : Parent()->Controls()) {
        auto* other = dynamic_cast<TSpeedButton*>(sibling);
        // Writes FDown directly, since SetDown would refuse to raise a button whose AllowAllUp is
        // off.
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex)
            other->FDown = false;
    }
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::Left) {
        FHeld = true;
        FPressed = true;
    }
    TControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y)
{
    // FHeld outlasts leaving the button, so dragging back over it shows it pressed again.
    if (FHeld)
        FPressed = x >= 0 && y >= 0 && x < Width() && y < Height();
    TControl::MouseMove(shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::Left) {
        FHeld = false;
        FPressed = false;
    }
    TControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::Click()
{
    // Down changes before OnClick, so the handler sees the new state.
    if (FGroupIndex != 0)
        SetDown(!FDown);
    TControl::Click();
}

} // namespace kesto
