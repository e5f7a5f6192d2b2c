// TPaintLabel: painting only through OnPaint.
#include "forms/PaintLabel.h"

namespace kesto {

TPaintLabel::TPaintLabel(TComponent& owner)
    : TLabel(owner)
{
    SetAutoSize(false);
}

void TPaintLabel::Paint()
{
    if (OnPaint)
        OnPaint(*this);
}

} // namespace kesto
