// TFormHost: control lookup by name and mouse input aimed at controls.
#include "tests/host/FormHost.h"

#include "forms/ComponentDesc.h"
#include "platform/Errors.h"

namespace kesto::test {

// The loop and message boxes belong to the base class, which is built before FApplication and
// destroyed after it.
TFormHost::TFormHost()
    : FApplication(Loop(), &Boxes())
{
}

TControl& TFormHost::Find(std::string_view form, std::string_view name)
{
    TForm* found = FApplication.FindForm(form);
    KESTO_ASSERT(found != nullptr);
    // A form is not a component of itself, so asking for the form's own name returns the form.
    return name == form ? *found : Bind<TControl>(*found, name);
}

TPoint TFormHost::CenterOf(const TControl& control)
{
    // The centre is in the control's own coordinates, rounded down (width 75 gives 37), and then
    // moved to the screen.
    return control.ClientToScreen({ control.Width() / 2, control.Height() / 2 });
}

void TFormHost::MoveTo(TPoint screen, TShiftState shift)
{
    Inject({ .Kind = TEventKind::MouseMove, .X = screen.X, .Y = screen.Y, .Shift = shift });
}

void TFormHost::ClickOn(const TControl& control, TMouseButton button)
{
    TPoint at = CenterOf(control);
    Click(at.X, at.Y, button);
}

void TFormHost::DoubleClickOn(const TControl& control)
{
    TPoint at = CenterOf(control);
    TShiftState twice { TShiftState::Double };
    auto left = TMouseButton::Left;
    // The first four events are just queued. The final Inject runs the loop, which gets the five
    // in order with no clock movement between them.
    Backend().Inject({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = left });
    Backend().Inject({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = left });
    Backend().Inject({ .Kind = TEventKind::MouseDown, .X = at.X, .Y = at.Y, .Button = left, .Shift = twice });
    Backend().Inject(
        { .Kind = TEventKind::MouseDblClick, .X = at.X, .Y = at.Y, .Button = left, .Shift = twice });
    Inject({ .Kind = TEventKind::MouseUp, .X = at.X, .Y = at.Y, .Button = left });
}

void TFormHost::Drag(const TControl& from, const TControl& to, int steps)
{
    TPoint start = CenterOf(from);
    TPoint end = CenterOf(to);
    // The moves carry the left button as held, as in a real drag.
    TShiftState held { TShiftState::Left };
    Inject({ .Kind = TEventKind::MouseDown, .X = start.X, .Y = start.Y, .Button = TMouseButton::Left });
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing spreads the rounding and makes the last move land on the
        // end: from 10 to 21 in 4 steps gives 12, 15, 18, 21.
        MoveTo(
            { start.X + (end.X - start.X) * step / steps, start.Y + (end.Y - start.Y) * step / steps }, held);
    }
    Inject({ .Kind = TEventKind::MouseUp, .X = end.X, .Y = end.Y, .Button = TMouseButton::Left });
}

} // namespace kesto::test
