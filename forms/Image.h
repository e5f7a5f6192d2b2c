// TImage: a picture control; its picture is the control's skin file, drawn by the frame loop.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Control.h"

namespace kesto {

/// How the picture sits in the control: at the top-left (default), centred, or stretched to fill it
/// (keeping its proportions with Proportional).
class TImage : public TControl {
public:
    explicit TImage(TComponent& owner);

    bool Center() const { return FCenter; }
    void SetCenter(bool center) { FCenter = center; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch) { FStretch = stretch; }
    bool Proportional() const { return FProportional; }
    void SetProportional(bool proportional) { FProportional = proportional; }

private:
    bool FCenter = false;
    bool FStretch = false;
    bool FProportional = false;
};

inline constexpr TComponentKind kImageKind { "TImage", &CreateComponentOf<TImage> };

} // namespace kesto
