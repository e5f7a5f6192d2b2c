// TImage: a picture control.
#include "forms/Image.h"

namespace kesto {

TImage::TImage(TComponent& owner)
    : TControl(owner)
{
}

} // namespace kesto
