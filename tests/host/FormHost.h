// TFormHost: the headless host with a form application, finding and driving controls by name.
#pragma once

#include "forms/Application.h"
#include "tests/host/HeadlessHost.h"

#include <string_view>

namespace kesto::test {

/// A headless host whose loop feeds a TApplication. Controls are found by form and component name,
/// as the layout tables name them, and driven through injected input at their screen position.
class TFormHost : public THeadlessHost {
public:
    TFormHost();

    TApplication& App() { return FApplication; }

    /// The component `name` of form `form`; fails the test (by assertion) when either is missing.
    TControl& Find(std::string_view form, std::string_view name);
    /// The screen pixel at the centre of the control.
    static TPoint CenterOf(const TControl& control);

    void MoveTo(TPoint screen, TShiftState shift = {});
    void ClickOn(const TControl& control, TMouseButton button = TMouseButton::Left);
    /// Two presses as the backend reports a double click: down, up, down (double), double click, up.
    void DoubleClickOn(const TControl& control);
    /// Presses the left button on `from`, moves to `to` in `steps` moves and releases there.
    void Drag(const TControl& from, const TControl& to, int steps = 4);

private:
    TApplication FApplication;
};

} // namespace kesto::test
