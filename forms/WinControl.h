// TWinControl: a control that holds child controls and can take the keyboard focus.
#pragma once

#include "forms/Control.h"

#include <functional>
#include <string_view>
#include <vector>

namespace kesto {

/// Key may be set to 0 to stop the runtime's own handling of it.
using TKeyEvent = std::function<void(TWinControl& sender, uint16_t& key, TShiftState shift)>;
/// Key may be set to 0 to swallow the character.
using TKeyPressEvent = std::function<void(TWinControl& sender, char& key)>;

/// Children are kept bottom first: the last child is on top and is hit first. Keys go to the one
/// focused control of the application (see TApplication).
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent& owner);
    ~TWinControl() override;

    /// Children bottom first.
    const std::vector<TControl*>& Controls() const { return FControls; }
    /// The top-most showing, enabled child (searched down through child containers) at (x, y) in
    /// client pixels; this control itself when no child is there.
    TControl* ControlAt(int x, int y);

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool tabStop) { FTabStop = tabStop; }
    /// True when the control, its parents and its form are showing and enabled.
    bool CanFocus() const;
    bool Focused() const;
    /// Moves the keyboard focus here; does nothing and returns false when the control cannot take it.
    bool SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    friend class TApplication;

    explicit TWinControl(TApplication& application);
    /// Whether Tab reaches the control's key events instead of moving the focus.
    virtual bool WantsTab() const { return false; }
    /// Whether a mouse press on the control gives it the focus (edits and combo boxes do).
    virtual bool FocusOnPress() const { return false; }
    virtual void DoEnter();
    virtual void DoExit();
    // Fire the key events; an override calls the base first and then acts unless key became 0.
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);
    virtual void KeyUp(uint16_t& key, TShiftState shift);
    /// Big5 text from the input method (whole characters); controls that take text override it.
    virtual void TextInput(std::string_view big5);

private:
    friend class TControl;

    std::vector<TControl*> FControls;
    bool FTabStop = false;
};

} // namespace kesto
