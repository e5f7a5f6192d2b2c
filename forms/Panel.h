// TPanel: a container of controls on a form.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/WinControl.h"

namespace kesto {

/// Children's Left/Top count from the panel; a press on the panel leaves the focus where it is.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent& owner);
};

inline constexpr TComponentKind kPanelKind { "TPanel", &CreateComponentOf<TPanel> };

} // namespace kesto
