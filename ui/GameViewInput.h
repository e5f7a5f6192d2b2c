// TGameViewInput: the mouse on the game view: hover names, walking with the right button held, attack
// and ordinary clicks, the shared pending click, and dragging things from and onto the view.
#pragma once

#include "net/uClientMsg.h"
#include "platform/InputEvent.h"
#include "ui/GameHost.h"

#include <cstdint>

namespace kesto {

class TCharClass;
class TDragItem;
class TDragObject;
class TPaintLabel;

/// Owned by the main window. It takes over the mouse and drag events of the view label (the main
/// window shares its double-click handler), and the frame loop calls ProcessHeldMouseMove and
/// FlushPendingClick at the end of every drawn frame. Positions are back-buffer pixels; the view's camera
/// point is (224, 181).
class TGameViewInput {
public:
    /// A pending click waits this many ticks, so that a double click can replace the click of its
    /// first press.
    static constexpr int32_t kPendingClickTicks = 10;
    /// Attack clicks are at most this many ticks apart.
    static constexpr int32_t kAttackTicks = 200;
    /// A press moved farther than this (|dx| + |dy|) drags what it was pressed on.
    static constexpr int32_t kDragDistance = 10;

    /// The host and its view label must outlive the object.
    TGameViewInput(IGameHost& host, TPaintLabel& view);
    TGameViewInput(const TGameViewInput&) = delete;
    TGameViewInput& operator=(const TGameViewInput&) = delete;

    // Every frame.
    /// While the right button is held on the view: turns the own actor toward the mouse, or when it
    /// already faces that way and the cell ahead is free, sends the step and walks once it was sent.
    /// Self state 1 (and any state but 0 and 2) keeps the own actor still.
    void ProcessHeldMouseMove();
    /// Sends the pending click once it has waited kPendingClickTicks; a double click on the view first
    /// takes the current cell of the actor or dynamic object it names.
    void FlushPendingClick();

    /// The direction from the own actor to the actor under the mouse, else to the mouse cell; 8 without
    /// an own actor.
    int MouseDirection();
    /// A new map: the held right button walks no more until it is pressed again.
    void ResetWalk() { FRightButtonHeld = false; }

    // The pending click, shared with the windows' slots.
    /// Replaces the pending click (window 0 means none); TClickStamp::Renew starts its wait now.
    void SetPendingClick(const TCmClick& click, TClickStamp stamp);
    const TCmClick& PendingClick() const { return FPendingClick; }
    int32_t PendingClickTick() const { return FPendingClickTick; }

    // State of the view's mouse.
    /// The map cell under the mouse.
    int32_t MouseCellX() const { return FMouseCellX; }
    int32_t MouseCellY() const { return FMouseCellY; }
    bool RightButtonHeld() const { return FRightButtonHeld; }

private:
    // The view label's events.
    void PaintLabelMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void PaintLabelMouseMove(TShiftState shift, int x, int y);
    void PaintLabelMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void PaintLabelClick();
    void PaintLabelDblClick();
    void PaintLabelStartDrag(TDragObject*& dragObject);
    bool PaintLabelDragOver(TDragObject& source, int x, int y);
    void PaintLabelDragDrop(TDragObject& source, int x, int y);

    /// Keeps the modifier keys of a mouse event and its position.
    void TrackMouse(TShiftState shift, int x, int y);
    /// Keeps the mouse position and the cell under it with the current camera.
    void SetMousePosition(int x, int y);
    /// Hit test at the mouse and the hover text; `anyDrawMode` names actors that are drawn rippled or
    /// hidden too.
    void HoverAt(bool anyDrawMode);
    TCharClass* OwnActor();
    /// The actor under the mouse, or null.
    TCharClass* MouseActor();
    void Attack();
    /// Whether the own actor may attack what is under the mouse with these modifier keys.
    bool MayAttack(uint8_t keys);
    /// A click on the view: what is under the mouse (item before actor before dynamic object), the
    /// direction to it and the mouse cell.
    void PendViewClick(uint8_t code);
    void RefreshClickedCell(TCmClick& click);
    void DropOnView(const TDragItem& item);
    bool Send(const TClientRecord& record);

    IGameHost& FHost;
    TPaintLabel& FView;

    int32_t FMouseX = 0;
    int32_t FMouseY = 0;
    int32_t FMouseCellX = 0;
    int32_t FMouseCellY = 0;
    /// Shift, Alt and Ctrl (bits 0, 1, 2) of the last mouse event on the view: the shift byte of clicks.
    uint8_t FKeyShiftState = 0;
    bool FRightButtonHeld = false;
    /// The item or actor a left-button drag would carry; 0 for none.
    int32_t FDragCandidateId = 0;
    int32_t FDragStartX = 0;
    int32_t FDragStartY = 0;
    int32_t FLastAttackTick = 0;
    TCmClick FPendingClick { .Window = 0 };
    int32_t FPendingClickTick = 0;
};

} // namespace kesto
