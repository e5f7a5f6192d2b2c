// TLabel: a caption on a form; it takes mouse events but never the focus.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Control.h"

namespace kesto {

class TLabel : public TControl {
public:
    explicit TLabel(TComponent& owner);
};

inline constexpr TComponentKind kLabelKind { "TLabel", &CreateComponentOf<TLabel> };

} // namespace kesto
