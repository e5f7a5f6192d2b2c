// The stand-in of a tool window.
#include "ui/ToolWindowStub.h"

#include "gfx/A2Form.h"
#include "ui/WindowHost.h"

#include <string>

namespace kesto {

// Builds a placeholder form: names it, gives it a one-pixel size, adds a transparent surface and
// registers both with the host once the surface is loaded.
TToolWindowStub::TToolWindowStub(TApplication& application, IWindowHost& host, std::string_view name)
    : TForm(application)
{
    SetName(std::string(name));
    SetBounds(0, 0, 1, 1);
    TA2Form& surface = Add<TA2Form>("A2Form", host.Toolkit());
    surface.SetTransParent(true);
    surface.Loaded();
    host.RegisterToolWindow(*this, surface);
}

} // namespace kesto
