// TPanel: a container of controls.
#include "forms/Panel.h"

namespace kesto {

TPanel::TPanel(TComponent& owner)
    : TWinControl(owner)
{
}

} // namespace kesto
