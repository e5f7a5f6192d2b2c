// TDragObject: what a drag carries from its source to the control it is dropped on.
#pragma once

#include "forms/Control.h"

namespace kesto {

/// The base of every object a drag can carry; the game's drag item derives from it. The application
/// keeps DragPos and DragTarget current while the object is being dragged; it never owns the object.
class TDragObject {
public:
    virtual ~TDragObject() = default;

    /// The mouse position in screen (picture) pixels.
    TPoint DragPos() const { return FDragPos; }
    /// The control under the mouse, or null.
    TControl* DragTarget() const { return FDragTarget; }

private:
    friend class TApplication;

    TPoint FDragPos;
    TControl* FDragTarget = nullptr;
};

/// What a drag carries when its source's OnStartDrag gives no object: the source control itself.
class TDragControlObject final : public TDragObject {
public:
    TControl* Control() const { return FControl; }
    void SetControl(TControl* control) { FControl = control; }

private:
    TControl* FControl = nullptr;
};

} // namespace kesto
