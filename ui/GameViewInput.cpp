// The game view's mouse: hover, held-button walking, attacks, pending clicks, drag and drop.
#include "ui/GameViewInput.h"

#include "forms/PaintLabel.h"
#include "gfx/A2Color.h"
#include "gfx/A2Form.h"
#include "platform/Big5.h"
#include "platform/Clock.h"
#include "res/AnsStringClass.h"
#include "ui/ChatManager.h"
#include "ui/FAttrib.h"
#include "ui/FBottom.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"
#include "world/BackScrn.h"
#include "world/CharList.h"
#include "world/Geometry.h"
#include "world/clmap.h"

#include <cstdlib>

namespace kesto {

using namespace literals;

namespace {

    /// The camera point of the view in back-buffer pixels.
    constexpr int32_t kCameraPointX = TBackScreen::kViewWidth / 2;
    // World pixels are camera + mouse - camera point, so a mouse resting on this point is over the
    // camera's own position. The cell and the hit test both use this sum.
    constexpr int32_t kCameraPointY = TBackScreen::kViewHeight / 2;

    /// The window number of the game view in click and drop messages; also its drag source kind.
    constexpr uint8_t kGameViewWindow = 3;
    /// Drag sources the view accepts: item slots of the character window, the view, shortcut slots.
    constexpr int32_t kItemSlotsKind = 1;
    constexpr int32_t kShortcutKind = 29;

    /// A press released this close to where it went down (|dx| + |dy|) was no drag.
    constexpr int32_t kClickDistance = 9;

    constexpr uint8_t kKindPlayer = 1;
    constexpr uint8_t kKindMonster = 3;
    // This state rules out attacks in MayAttack, and walking too, because ProcessHeldMouseMove
    // lets only the free and sitting states through.
    constexpr uint8_t kSelfStateBlocked = 1;
    constexpr uint8_t kSelfStateFree = 0;
    constexpr uint8_t kSelfStateSitting = 2;

    /// Attack motions that mean the own actor shows no motion when it attacks by click.
    bool IsNoAttackMotion(uint8_t motion)
    {
        return motion == 5 || motion == 6 || motion == 50 || motion == 52;
    }

    int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        // This adds the two axis distances and is not the straight line: 6 across and 4 down count
        // as 10, which is already more than kClickDistance.
        return std::abs(x1 - x2) + std::abs(y1 - y2);
    }

} // namespace

TGameViewInput::TGameViewInput(IGameHost& host, TPaintLabel& view)
    : FHost(host)
    , FView(view)
{
    // These handlers all hold this object's pointer, so the view must not fire them once it is
    // gone.
    view.OnMouseDown = [this](TControl&, TMouseButton button, TShiftState shift, int x, int y) {
        PaintLabelMouseDown(button, shift, x, y);
    };
    view.OnMouseMove
        = [this](TControl&, TShiftState shift, int x, int y) { PaintLabelMouseMove(shift, x, y); };
    view.OnMouseUp = [this](TControl&, TMouseButton button, TShiftState shift, int x, int y) {
        PaintLabelMouseUp(button, shift, x, y);
    };
    view.OnClick = [this](TComponent&) { PaintLabelClick(); };
    // The main window takes this double-click handler for itself too.
    view.OnDblClick = [this](TComponent&) { PaintLabelDblClick(); };
    view.OnStartDrag = [this](TControl&, TDragObject*& dragObject) { PaintLabelStartDrag(dragObject); };
    view.OnDragOver = [this](TControl&, TDragObject& source, int x, int y, TDragState, bool& accept) {
        accept = PaintLabelDragOver(source, x, y);
    };
    view.OnDragDrop
        = [this](TControl&, TDragObject& source, int x, int y) { PaintLabelDragDrop(source, x, y); };
}

// ---- Mouse position and hover ----

void TGameViewInput::TrackMouse(TShiftState shift, int x, int y)
{
    // The click and double-click events carry no modifier keys, so the state of the last mouse
    // event is kept for them.
    FKeyShiftState = shift.Keys();
    SetMousePosition(x, y);
}

void TGameViewInput::SetMousePosition(int x, int y)
{
    // The pixel position is kept as well as the cell, because ProcessHeldMouseMove works the cell
    // out again after the camera has moved.
    FMouseX = x;
    FMouseY = y;
    const TBackScreen& screen = FHost.BackScreen();
    // The division drops the fraction. With the camera at 1000, the mouse 10 pixels right of the
    // camera point and cells, say, 32 wide, 1010 / 32 gives column 31.
    FMouseCellX = (screen.CameraX() + x - kCameraPointX) / kCellWidth;
    FMouseCellY = (screen.CameraY() + y - kCameraPointY) / kCellHeight;
}

void TGameViewInput::HoverAt(bool anyDrawMode)
{
    TCharList& list = FHost.CharList();
    const TBackScreen& screen = FHost.BackScreen();
    // The hit test sets the ids under the mouse that the clicks, attacks and drops read later, so
    // they are only as fresh as the last call here.
    list.HitTest(FMouseX + screen.CameraX() - kCameraPointX, FMouseY + screen.CameraY() - kCameraPointY);
    std::string& hover = FHost.Toolkit().HoverText;
    hover.clear();
    // The three lookups run in turn and a later one overwrites the name, so an object wins over an
    // item and an item over an actor. If nothing is found the text stays empty.
    if (const TCharClass* actor = MouseActor();
        actor != nullptr && (anyDrawMode || actor->Feature().DrawMode == 0))
        hover = actor->Name();
    if (const TItemClass* item = list.MouseItemId() != 0 ? list.FindItem(list.MouseItemId()) : nullptr)
        hover = item->Name();
    if (const TDynamicObject* object
        = list.MouseObjectId() != 0 ? list.FindDynamicObject(list.MouseObjectId()) : nullptr)
        hover = object->Name();
}

void TGameViewInput::PaintLabelMouseMove(TShiftState shift, int x, int y)
{
    TrackMouse(shift, x, y);
    HoverAt(false);
    // Only a held left button drags: the runtime ends a drag on its release.
    if (!FHost.IsModalToolOpen() && FDragCandidateId != 0 && shift.Has(TShiftState::Left)
        && Distance(x, y, FDragStartX, FDragStartY) > kDragDistance)
        FView.BeginDrag(true);
}

void TGameViewInput::PaintLabelMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TrackMouse(shift, x, y);
    if (button == TMouseButton::Right) {
        // A right press only sets the flag; ProcessHeldMouseMove takes the steps while it is set.
        // A press made while a modal tool is open does not start walking, even after the tool
        // closes.
        if (!FHost.IsModalToolOpen())
            FRightButtonHeld = true;
        return;
    }
    const TCharList& list = FHost.CharList();
    // An item is preferred to an actor, and 0 means there is nothing to drag. The ids come from
    // the last hover, as a press makes no hit test of its own.
    FDragCandidateId = list.MouseItemId() != 0 ? list.MouseItemId() : list.MouseActorId();
    FDragStartX = FDragCandidateId != 0 ? x : 0;
    FDragStartY = FDragCandidateId != 0 ? y : 0;
}

void TGameViewInput::PaintLabelMouseUp(TMouseButton, TShiftState shift, int x, int y)
{
    TrackMouse(shift, x, y);
    // The released button is not looked at, so letting go of either one stops the walking.
    FRightButtonHeld = false;
    // A short press drops the drag candidate. Pressed at (100, 100) and released at (104, 103),
    // the distance is 4 + 3 = 7, so it is cleared; exactly 9 still counts as a click.
    if (Distance(x, y, FDragStartX, FDragStartY) <= kClickDistance) {
        FDragCandidateId = 0;
        FDragStartX = 0;
        FDragStartY = 0;
    }
}

// ---- Walking ----

TCharClass* TGameViewInput::OwnActor() { return FHost.CharList().FindActor(FHost.World().MyId); }

// Null means either that no actor was hit or that the one hit has left the list, so callers have
// to test the pointer even when the id is not 0.
TCharClass* TGameViewInput::MouseActor()
{
    int32_t id = FHost.CharList().MouseActorId();
    return id != 0 ? FHost.CharList().FindActor(id) : nullptr;
}

int TGameViewInput::MouseDirection()
{
    const TCharClass* own = OwnActor();
    if (own == nullptr)
        return kNoDirection;
    // The hit test works on pixels, so the mouse can be on an actor's picture but over another
    // cell. The actor's own cell then gives the direction.
    if (const TCharClass* target = MouseActor())
        return DirectionTo(own->CellX(), own->CellY(), target->CellX(), target->CellY());
    return DirectionTo(own->CellX(), own->CellY(), FMouseCellX, FMouseCellY);
}

void TGameViewInput::ProcessHeldMouseMove()
{
    TCharClass* own = OwnActor();
    if (!FRightButtonHeld || FHost.IsModalToolOpen() || own == nullptr || !own->CanAct())
        return;
    uint8_t selfState = own->Feature().SelfState;
    if (selfState != kSelfStateFree && selfState != kSelfStateSitting)
        return;
    // The camera follows the own actor while the mouse rests, so the cell under the mouse is taken
    // again each frame rather than only when the mouse moves. Aiming at the cell that was under it
    // when it last moved would make the actor jitter there: the direction to its own cell is south,
    // so it would turn, step south, turn back north and step back for as long as the button is held.
    SetMousePosition(FMouseX, FMouseY);
    int dir = MouseDirection();
    if (dir == kNoDirection)
        return;
    // One call either turns or steps. After a turn, the step waits for a later call in which the
    // direction matches and the actor can act again.
    if (dir != own->Direction()) {
        Send(TCmWord { .Code = CM_TURN, .Value = static_cast<uint16_t>(dir) });
        own->Turn(dir);
        return;
    }
    int32_t x = own->CellX();
    int32_t y = own->CellY();
    StepInDirection(dir, x, y);
    // Both the map and the characters must leave the next cell free. Otherwise the actor stays
    // put, already facing that way, and nothing is sent.
    if (!FHost.Map().IsMovable(x, y) || !FHost.CharList().IsCellFree(x, y))
        return;
    // The message carries the cell the step starts from, not the one it leads to. The actor walks
    // only if the message went out, so a failed send does not move it on screen; a turn is shown
    // either way.
    if (Send(TCmMove { .Direction = static_cast<uint16_t>(dir),
            .X = static_cast<uint16_t>(own->CellX()),
            .Y = static_cast<uint16_t>(own->CellY()) }))
        own->Walk(dir, x, y);
}

// ---- Clicks ----

bool TGameViewInput::MayAttack(uint8_t keys)
{
    const TCharClass* own = OwnActor();
    if (own == nullptr || own->Feature().State == TFeature::kStateDead || own->IsMotionLocked()
        || own->Feature().SelfState == kSelfStateBlocked)
        return false;
    // With no actor under the mouse the attack is allowed, and it then aims at an object or at the
    // bare cell.
    if (FHost.CharList().MouseActorId() == 0)
        return true;
    const TCharClass* target = MouseActor();
    // The id was set but its actor is no longer in the list, so there is no target whose kind
    // could be checked.
    if (target == nullptr)
        return false;
    // Ctrl attacks anything but monsters, Shift alone anything but players.
    if ((keys & TShiftState::Ctrl) != 0)
        return target->Feature().Kind != kKindMonster;
    // This is the case without Ctrl. When both keys are held, Ctrl decides.
    return target->Feature().Kind != kKindPlayer;
}

void TGameViewInput::Attack()
{
    int32_t tick = FHost.Clock().GameTick();
    if (tick < TickAfter(FLastAttackTick, kAttackTicks) || !FHost.AttackAllowed())
        return;
    // The time is noted before MayAttack is asked, so a refused attack uses up the wait as well.
    FLastAttackTick = tick;
    if (!MayAttack(FKeyShiftState))
        return;
    const TCharList& list = FHost.CharList();
    int dir = MouseDirection();
    Send(TCmHit { .Direction = static_cast<uint16_t>(dir),
        .TargetId
        = static_cast<uint32_t>(list.MouseActorId() != 0 ? list.MouseActorId() : list.MouseObjectId()),
        .X = static_cast<uint16_t>(FMouseCellX),
        .Y = static_cast<uint16_t>(FMouseCellY) });
    // The own actor shows the attack whether or not the message went out.
    TCharClass* own = OwnActor();
    // The own actor can't be null here, because MayAttack returns true only when it exists.
    if (dir != own->Direction())
        own->Turn(dir);
    if (!IsNoAttackMotion(own->Feature().AttackMotion))
        own->PlayMotion(own->Feature().AttackMotion);
}

void TGameViewInput::PendViewClick(uint8_t code)
{
    const TCharList& list = FHost.CharList();
    // Clicks prefer an item to an actor, whereas DropOnView asks for the actor first. An id of 0
    // leaves just the cell as the target.
    int32_t id = list.MouseItemId() != 0 ? list.MouseItemId()
        : list.MouseActorId() != 0       ? list.MouseActorId()
                                         : list.MouseObjectId();
    SetPendingClick(TCmClick { .Code = code,
                        .Window = kGameViewWindow,
                        .Shift = FKeyShiftState,
                        .Id = static_cast<uint32_t>(id),
                        .Value = static_cast<uint16_t>(MouseDirection()),
                        .X = static_cast<uint16_t>(FMouseCellX),
                        .Y = static_cast<uint16_t>(FMouseCellY) },
        TClickStamp::Renew);
}

void TGameViewInput::PaintLabelClick()
{
    if (FHost.IsModalToolOpen())
        return;
    // An attack goes out at once, while a plain click is kept back so that a double click can
    // still replace it.
    if ((FKeyShiftState & (TShiftState::Shift | TShiftState::Ctrl)) != 0)
        Attack();
    else
        PendViewClick(CM_CLICK);
}

void TGameViewInput::PaintLabelDblClick()
{
    const TCharClass* own = OwnActor();
    // If the double click is refused here, the single click that came before it stays pending and
    // is sent as usual.
    if (FHost.IsModalToolOpen() || own == nullptr || own->IsMotionLocked())
        return;
    PendViewClick(CM_DBLCLICK);
}

void TGameViewInput::SetPendingClick(const TCmClick& click, TClickStamp stamp)
{
    // There is only one slot, so an unsent click is lost. With Keep the old time stays, and the
    // new click goes out when the old one would have.
    FPendingClick = click;
    if (stamp == TClickStamp::Renew)
        FPendingClickTick = FHost.Clock().GameTick();
}

void TGameViewInput::RefreshClickedCell(TCmClick& click)
{
    int32_t id = static_cast<int32_t>(click.Id);
    if (id == 0)
        return;
    // Both lookups run, so an object with this id would win over an actor. If neither is found, as
    // for an item on the ground, the click keeps its cell.
    if (const TCharClass* actor = FHost.CharList().FindActor(id)) {
        click.X = static_cast<uint16_t>(actor->CellX());
        click.Y = static_cast<uint16_t>(actor->CellY());
    }
    if (const TDynamicObject* object = FHost.CharList().FindDynamicObject(id)) {
        click.X = static_cast<uint16_t>(object->CellX());
        click.Y = static_cast<uint16_t>(object->CellY());
    }
}

void TGameViewInput::FlushPendingClick()
{
    // Window 0 marks the slot as empty. With a wait of 10 ticks, a click stamped at 100 goes out
    // in the first call at 110 or later.
    if (FPendingClick.Window == 0
        || FHost.Clock().GameTick() < TickAfter(FPendingClickTick, kPendingClickTicks))
        return;
    TCmClick click = FPendingClick;
    // The slot is emptied before the send, so a click is tried only once, even if sending fails.
    FPendingClick = TCmClick { .Window = 0 };
    // The target may have moved during the wait, so a double click on the view gets its present
    // cell. The direction in Value stays that of the click.
    if (click.Code == CM_DBLCLICK && click.Window == kGameViewWindow)
        RefreshClickedCell(click);
    Send(click);
}

// ---- Drag and drop ----

void TGameViewInput::PaintLabelStartDrag(TDragObject*& dragObject)
{
    // The toolkit has one shared drag item, and PaintLabelDragOver recognises a drag by its
    // address, so it is filled in here and not created anew.
    TDragItem& item = FHost.Toolkit().DragItem;
    item.SourceKind = kGameViewWindow;
    item.SourceIndex = 0;
    item.SourceExtra = FDragCandidateId;
    item.X = static_cast<int16_t>(FMouseCellX);
    item.Y = static_cast<int16_t>(FMouseCellY);
    dragObject = &item;
    // The id is cleared after it has been copied to SourceExtra, so that further moves of the same
    // press don't begin a second drag.
    FDragCandidateId = 0;
}

bool TGameViewInput::PaintLabelDragOver(TDragObject& source, int x, int y)
{
    // The position and the hover are updated even when the drop will be refused. DropOnView takes
    // its target from them and not from the coordinates of the drop.
    SetMousePosition(x, y);
    HoverAt(true);
    if (FHost.IsModalToolOpen())
        return false;
    const auto* item = dynamic_cast<const TDragItem*>(&source);
    // For any other drag object the cast gives null, which differs from the shared item's address,
    // so the fields are not read.
    return item == &FHost.Toolkit().DragItem
        && (item->SourceKind == kItemSlotsKind || item->SourceKind == kGameViewWindow
            || item->SourceKind == kShortcutKind);
}

void TGameViewInput::PaintLabelDragDrop(TDragObject& source, int, int)
{
    const auto* item = dynamic_cast<const TDragItem*>(&source);
    if (item == nullptr)
        return;
    const TFrmAttrib* character = FHost.Windows().FrmAttrib;
    // The lock is tested only for items from the character window. A locked one ends here with a
    // chat line and no drop message.
    if (item->SourceKind == kItemSlotsKind && character != nullptr
        && character->ItemLocked(item->SourceIndex)) {
        FHost.Chat().AddChat(
            FHost.Strings().Translate("貴重物品已加鎖，請不要隨手亂扔！"_big5), A2RGB(22, 22, 0), 0);
        return;
    }
    if (item->SourceKind == kItemSlotsKind || item->SourceKind == kGameViewWindow) {
        DropOnView(*item);
    } else if (item->SourceKind == kShortcutKind) {
        // Dropping a shortcut on the view just clears its slot in the bar; this handler sends no
        // drop message for it.
        if (TFrmBottom* bar = FHost.Windows().FrmBottom)
            bar->ClearShortcut(item->SourceIndex);
    }
}

void TGameViewInput::DropOnView(const TDragItem& item)
{
    const TCharList& list = FHost.CharList();
    int32_t targetId = list.MouseActorId() != 0 ? list.MouseActorId()
        : list.MouseItemId() != 0               ? list.MouseItemId()
                                                : list.MouseObjectId();
    // SourceExtra holds the id of what is dragged; for a drag that began in the view it is the
    // candidate noted at the press. The source slot counts only for character window items and is
    // 0 otherwise.
    Send(TCmDragDrop { .SourceWindow = static_cast<uint8_t>(item.SourceKind),
        .TargetWindow = kGameViewWindow,
        .SourceId = static_cast<uint32_t>(item.SourceExtra),
        .TargetId = static_cast<uint32_t>(targetId),
        .SourceX = static_cast<uint16_t>(item.X),
        .SourceY = static_cast<uint16_t>(item.Y),
        .TargetX = static_cast<uint16_t>(FMouseCellX),
        .TargetY = static_cast<uint16_t>(FMouseCellY),
        .SourceSlot = static_cast<uint16_t>(item.SourceKind == kItemSlotsKind ? item.SourceIndex : 0),
        .TargetSlot = static_cast<uint16_t>(FView.Tag()) });
}

bool TGameViewInput::Send(const TClientRecord& record)
{
    // ProcessHeldMouseMove relies on this result to decide whether the own actor takes its step.
    return FHost.SendMessage(BuildClientMessage(record));
}

} // namespace kesto
