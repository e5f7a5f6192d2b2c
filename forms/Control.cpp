// TControl: geometry, visibility and the default handling of mouse and drag events.
#include "forms/Control.h"

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/WinControl.h"
#include "platform/Errors.h"

#include <algorithm>

namespace kesto {

// Holds a control's state and answers questions about it by walking up the parent chain: screen
// position, showing, enabled, and the form it sits on. Changes of visibility, enabled state or
// parent are passed to the application, while setting the same value again does nothing. The input
// and drag methods are the default ends of the application's dispatch, and each calls its event if
// one is set.
TControl::TControl(TComponent& owner)
    : TComponent(&owner)
{
}

TControl::TControl(TApplication& application)
    : TComponent(nullptr, &application)
    , FVisible(false)
{
}

TControl::~TControl()
{
    // Forgotten first, so the application never reaches a control that is half gone.
    if (TApplication* application = Application())
        application->Forget(*this);
    // Owner and parent are separate links, so the parent's child list must drop this control
    // itself or it would keep a dangling pointer.
    if (FParent != nullptr)
        std::erase(FParent->FControls, this);
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    FLeft = left;
    FTop = top;
    // Clamped so that ClientRect never has its right or bottom edge before its left or top.
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
}

TPoint TControl::ParentClientOrigin() const
{
    return FParent != nullptr ? FParent->ClientOrigin() : TPoint {};
}

TPoint TControl::ClientOrigin() const
{
    // Sums the offsets up the chain: a button at (5, 5) on a panel at (10, 20) on a form whose
    // origin is (100, 50) gives (115, 75).
    TPoint origin = ParentClientOrigin();
    return { origin.X + FLeft, origin.Y + FTop };
}

TPoint TControl::ScreenToClient(TPoint screen) const
{
    TPoint origin = ClientOrigin();
    return { screen.X - origin.X, screen.Y - origin.Y };
}

TPoint TControl::ClientToScreen(TPoint client) const
{
    TPoint origin = ClientOrigin();
    return { client.X + origin.X, client.Y + origin.Y };
}

void TControl::SetVisible(bool visible)
{
    if (FVisible == visible)
        return;
    FVisible = visible;
    StateChanged();
}

bool TControl::Showing() const
{
    if (!FVisible)
        return false;
    // Visibility is decided at the top of the chain. A top control that is not a form shows
    // nowhere, and a form with a parent window also needs that window to be showing.
    if (FParent != nullptr)
        return FParent->Showing();
    const TForm* form = dynamic_cast<const TForm*>(this);
    return form != nullptr && (form->ParentWindow() == nullptr || form->ParentWindow()->Showing());
}

void TControl::SetEnabled(bool enabled)
{
    if (FEnabled == enabled)
        return;
    FEnabled = enabled;
    StateChanged();
}

bool TControl::EnabledInTree() const
{
    // Starts with the control itself and follows FParent alone, so unlike Showing it does not go
    // on to a form's parent window.
    for (const TControl* control = this; control != nullptr; control = control->FParent) {
        if (!control->FEnabled)
            return false;
    }
    return true;
}

void TControl::StateChanged()
{
    if (TApplication* application = Application())
        application->StateChanged();
}

void TControl::SetParent(TWinControl* parent)
{
    // Setting the same parent again keeps the control's place among its siblings instead of
    // raising it to the top.
    if (FParent == parent)
        return;
    // A control must not become its own ancestor, or the walks up FParent would never end.
    KESTO_ASSERT(parent != this);
    if (FParent != nullptr)
        std::erase(FParent->FControls, this);
    FParent = parent;
    if (parent != nullptr)
        parent->FControls.push_back(this);
    StateChanged();
}

TForm* TControl::ParentForm() const
{
    const TControl* control = this;
    while (control->FParent != nullptr)
        control = control->FParent;
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::BringToFront()
{
    if (FParent == nullptr)
        return;
    // The order of FControls is the stacking order, last on top. Bringing a to the front of [a, b,
    // c] gives [b, c, a].
    auto& siblings = FParent->FControls;
    std::erase(siblings, this);
    siblings.push_back(this);
}

void TControl::SendToBack()
{
    if (FParent == nullptr)
        return;
    auto& siblings = FParent->FControls;
    std::erase(siblings, this);
    // The front of the list is the bottom of the stack, so [a, b, c] becomes [c, a, b] when c is
    // sent back.
    siblings.insert(siblings.begin(), this);
}

void TControl::SetCaption(std::string caption)
{
    if (FCaption == caption)
        return;
    // Stored before TextChanged, because an override such as TEdit's checks its positions against
    // the new text.
    FCaption = std::move(caption);
    TextChanged();
}

void TControl::BeginDrag(bool immediate, int threshold)
{
    if (TApplication* application = Application())
        application->BeginDrag(*this, immediate, threshold);
}

bool TControl::Dragging() const
{
    const TApplication* application = Application();
    return application != nullptr && application->DragSource() == this;
}

void TControl::Click()
{
    if (OnClick)
        OnClick(*this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(*this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(*this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(*this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(*this, button, shift, x, y);
}

void TControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(*this);
}

void TControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(*this);
}

bool TControl::MouseWheel(TShiftState shift, int wheelDelta, int x, int y)
{
    // Stays false without a handler, so that the wheel can go on to the parent.
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(*this, shift, wheelDelta, x, y, handled);
    return handled;
}

void TControl::StartDrag(TDragObject*& dragObject)
{
    if (OnStartDrag)
        OnStartDrag(*this, dragObject);
}

bool TControl::DragOver(TDragObject& source, int x, int y, TDragState state)
{
    // A control takes drops by having a handler: without one the drag is refused, and with one it
    // is accepted unless the handler clears accept.
    if (!OnDragOver)
        return false;
    bool accept = true;
    OnDragOver(*this, source, x, y, state, accept);
    return accept;
}

void TControl::DragDrop(TDragObject& source, int x, int y)
{
    if (OnDragDrop)
        OnDragDrop(*this, source, x, y);
}

void TControl::EndDrag(TControl* target, int x, int y)
{
    if (OnEndDrag)
        OnEndDrag(*this, target, x, y);
}

} // namespace kesto
