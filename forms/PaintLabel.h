// TPaintLabel: a label that paints nothing of its own, only what its OnPaint handler draws.
#pragma once

#include "forms/Label.h"

namespace kesto {

/// The game view's input surface: it carries the mouse events of the view and draws nothing.
class TPaintLabel : public TLabel {
public:
    explicit TPaintLabel(TComponent& owner);

    /// Calls OnPaint when it is set; never draws the caption.
    void Paint();

    TNotifyEvent OnPaint;
};

inline constexpr TComponentKind kPaintLabelKind { "TPaintLabel", &CreateComponentOf<TPaintLabel> };

} // namespace kesto
