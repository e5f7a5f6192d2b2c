// TLabel: a caption on a form.
#include "forms/Label.h"

namespace kesto {

TLabel::TLabel(TComponent& owner)
    : TControl(owner)
{
    SetAutoSize(true);
}

} // namespace kesto
