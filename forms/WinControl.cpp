// TWinControl: child controls, hit testing, focus and the default key events.
#include "forms/WinControl.h"

#include "forms/Application.h"

namespace kesto {

// Finds the control under a point, passes focus requests to the application and turns key and
// focus notifications into events. The application holds the one focused control, so Focused and
// SetFocus ask it instead of keeping a flag here.
TWinControl::TWinControl(TComponent& owner)
    : TControl(owner)
{
}

TWinControl::TWinControl(TApplication& application)
    : TControl(application)
{
}

TWinControl::~TWinControl()
{
    if (TApplication* application = Application())
        application->Forget(*this);
    // Children are only detached here, not destroyed; clearing FParent keeps them from pointing at
    // a dead parent.
    for (TControl* child : FControls)
        child->FParent = nullptr;
}

TControl* TWinControl::ControlAt(int x, int y)
{
    for (auto child = FControls.rbegin(); child != FControls.rend(); ++child) {
        TControl& control = **child;
        // A hidden or disabled child lets the point through to whatever lies beneath it.
        if (!control.Visible() || !control.Enabled())
            continue;
        // Point (50, 40) over a child at Left 30, Top 10 becomes (20, 30) in that child.
        int localX = x - control.Left();
        int localY = y - control.Top();
        if (localX < 0 || localY < 0 || localX >= control.Width() || localY >= control.Height())
            continue;
        // The container's answer is final: it returns itself when none of its children is hit, so
        // siblings below it are not tried.
        if (auto* container = dynamic_cast<TWinControl*>(&control))
            return container->ControlAt(localX, localY);
        return &control;
    }
    return this;
}

bool TWinControl::CanFocus() const { return Showing() && EnabledInTree(); }

bool TWinControl::Focused() const
{
    const TApplication* application = Application();
    return application != nullptr && application->FocusedControl() == this;
}

bool TWinControl::SetFocus()
{
    TApplication* application = Application();
    return application != nullptr && CanFocus() && application->Focus(*this);
}

void TWinControl::DoEnter()
{
    if (OnEnter)
        OnEnter(*this);
}

void TWinControl::DoExit()
{
    if (OnExit)
        OnExit(*this);
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(*this, key, shift);
}

void TWinControl::KeyPress(char& key)
{
    if (OnKeyPress)
        OnKeyPress(*this, key);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift)
{
    if (OnKeyUp)
        OnKeyUp(*this, key, shift);
}

void TWinControl::TextInput(std::string_view) { }

} // namespace kesto
