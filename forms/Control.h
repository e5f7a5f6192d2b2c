// TControl: a component with geometry, state, caption and the mouse and drag events.
#pragma once

#include "forms/Component.h"
#include "forms/Graphics.h"
#include "platform/InputEvent.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kesto {

class TControl;
class TDragObject;
class TForm;
class TWinControl;

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

enum class TAlignment { LeftJustify, RightJustify, Center };

/// The phase of a drag over a control: the mouse came in, moves inside, or left (or dropped).
enum class TDragState { DragEnter, DragLeave, DragMove };

struct TFont {
    std::string Name = "Arial";
    /// Points; 9 points are 12 pixels.
    int32_t Size = 9;
    TColor Color = 0;
};

using TNotifyEvent = std::function<void(TComponent& sender)>;
/// x, y in the sender's client pixels.
using TMouseEvent
    = std::function<void(TControl& sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TControl& sender, TShiftState shift, int x, int y)>;
/// Setting `handled` stops the wheel going on to the parent.
using TMouseWheelEvent
    = std::function<void(TControl& sender, TShiftState shift, int wheelDelta, int x, int y, bool& handled)>;
/// The handler may set `dragObject` to the object the drag carries; otherwise the drag carries the
/// control itself (a TDragControlObject).
using TStartDragEvent = std::function<void(TControl& sender, TDragObject*& dragObject)>;
/// `accept` starts true; the handler clears it to refuse the drop.
using TDragOverEvent = std::function<void(
    TControl& sender, TDragObject& source, int x, int y, TDragState state, bool& accept)>;
using TDragDropEvent = std::function<void(TControl& sender, TDragObject& source, int x, int y)>;
/// `target` is null when the drag was refused or cancelled; x, y in the target's client pixels.
using TEndDragEvent = std::function<void(TControl& sender, TControl* target, int x, int y)>;

/// Left/Top are relative to the parent's client area (to the parent window for a form). A control
/// shows only while it and every parent are visible, and takes input only while they are enabled.
/// Nothing is painted here: the frame loop draws the skinned surfaces from this state.
class TControl : public TComponent {
public:
    explicit TControl(TComponent& owner);
    ~TControl() override;

    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t left) { SetBounds(left, FTop, FWidth, FHeight); }
    void SetTop(int32_t top) { SetBounds(FLeft, top, FWidth, FHeight); }
    void SetWidth(int32_t width) { SetBounds(FLeft, FTop, width, FHeight); }
    void SetHeight(int32_t height) { SetBounds(FLeft, FTop, FWidth, height); }
    /// Negative sizes count as 0.
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    /// (0, 0, Width, Height), right and bottom exclusive.
    TRect ClientRect() const { return { 0, 0, FWidth, FHeight }; }
    /// The screen (picture) position of the client area's top-left pixel.
    TPoint ClientOrigin() const;
    TPoint ScreenToClient(TPoint screen) const;
    TPoint ClientToScreen(TPoint client) const;

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool visible);
    /// Visible, and so is every parent up to and including the form.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and so is every parent up to and including the form.
    bool EnabledInTree() const;

    TWinControl* Parent() const { return FParent; }
    /// Appends the control to the parent's children, on top of them. Null detaches it.
    void SetParent(TWinControl* parent);
    /// The form the control sits on (itself for a form); null when it has none yet.
    TForm* ParentForm() const;
    /// Moves the control above its siblings.
    virtual void BringToFront();
    virtual void SendToBack();

    int32_t Tag() const { return FTag; }
    void SetTag(int32_t tag) { FTag = tag; }
    const std::string& Hint() const { return FHint; }
    void SetHint(std::string hint) { FHint = std::move(hint); }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool showHint) { FShowHint = showHint; }
    /// Big5 bytes; an edit's text.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string caption);
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent) { FTransparent = transparent; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize) { FAutoSize = autoSize; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment) { FAlignment = alignment; }
    /// The optional skin picture of the control, a name in the game folder (see the README).
    const std::string& Skin() const { return FSkin; }
    void SetSkin(std::string skin) { FSkin = std::move(skin); }

    /// Starts a drag of this control at once, or once the mouse has moved `threshold` pixels (-1:
    /// the default of 5) with the button held. Only while a mouse button is held on the control.
    void BeginDrag(bool immediate, int threshold = -1);
    /// True while this control is the source of a started drag.
    bool Dragging() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseWheelEvent OnMouseWheel;
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

protected:
    friend class TApplication;

    /// A root control (a form): it has no owner and starts hidden.
    explicit TControl(TApplication& application);

    // Called by the application's dispatch; each fires its event. A derived control that overrides
    // one calls the base first where the runtime's own handling comes first.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    /// True when handled.
    virtual bool MouseWheel(TShiftState shift, int wheelDelta, int x, int y);
    virtual void StartDrag(TDragObject*& dragObject);
    /// False (refused) without an OnDragOver handler.
    virtual bool DragOver(TDragObject& source, int x, int y, TDragState state);
    virtual void DragDrop(TDragObject& source, int x, int y);
    virtual void EndDrag(TControl* target, int x, int y);
    /// After SetCaption stored a new text.
    virtual void TextChanged() { }
    /// A control with an open popup (a combo box's list) says whether the screen point is on it.
    virtual bool PopupContains(TPoint) const { return false; }
    /// Closes the open popup; called when a press lands outside it.
    virtual void ClosePopup() { }
    /// The origin of the client area this control's Left/Top count from.
    virtual TPoint ParentClientOrigin() const;
    /// After visibility or enabled state changed anywhere in this control's tree.
    void StateChanged();

private:
    friend class TWinControl;

    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TWinControl* FParent = nullptr;
    int32_t FTag = 0;
    std::string FHint;
    bool FShowHint = false;
    std::string FCaption;
    TFont FFont;
    bool FTransparent = false;
    bool FAutoSize = false;
    TAlignment FAlignment = TAlignment::LeftJustify;
    std::string FSkin;
};

} // namespace kesto
