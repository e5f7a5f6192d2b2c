// The character window's input: clicks, hover and drags on its slots and on the equipment picture,
// and the hook that binds function keys to the slot under the mouse.
#include "ui/FAttrib.h"

#include "gfx/A2Form.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Label.h"
#include "gfx/DragItem.h"
#include "net/uClientMsg.h"
#include "ui/FNPCTrade.h"
#include "ui/GameHost.h"
#include "ui/Windows.h"

#include <algorithm>

namespace kesto {

namespace {

    // Window number of the equipment picture in drags and drops. The slot index sent with it is a
    // layer number, 0 for none and 1..9 for a layer, not an item slot.
    constexpr int32_t kEquipmentKind = 2;
    /// Drag kinds an item slot takes: items, equipment, the game view, storage, the NPC lists, the
    /// skill window, the stall and the guild storage.
    constexpr int32_t kItemSources[] = { 1, 2, 3, 7, 18, 19, 23, 25, 26, 32 };

    // The codes from F5 to F12 are consecutive, so subtracting kVkF5 gives the index into the key
    // table: F7 is 118 and becomes 2.
    constexpr uint16_t kVkF5 = 116;
    constexpr uint16_t kVkF12 = 123;
    // Where the slot panels lie, counted from the main window: the mouse there may bind a key.
    constexpr int32_t kBindLeft = 460;
    constexpr int32_t kBindRight = 640;
    constexpr int32_t kBindTop = 144;
    constexpr int32_t kBindBottom = 363;

    // Gives null for a drag object of another type, so each handler tests the result before
    // reading the source.
    TDragItem* AsDragItem(TDragObject& source) { return dynamic_cast<TDragItem*>(&source); }

    bool IsMouseEvent(const TInputEvent& event)
    {
        switch (event.Kind) {
        case TEventKind::MouseDown:
        case TEventKind::MouseUp:
        case TEventKind::MouseMove:
        case TEventKind::MouseDblClick:
        case TEventKind::MouseWheel:
            return true;
        default:
            return false;
        }
    }

    // The coordinates are relative to the control, and its right and bottom edges count as
    // outside: at a width of 32, x = 31 is inside and x = 32 is not.
    bool Outside(const TControl& control, int x, int y)
    {
        return x < 0 || y < 0 || x >= control.Width() || y >= control.Height();
    }

} // namespace

// ---- Wiring ----------------------------------------------------------------------------------------

void TFrmAttrib::WireItemSlot(TA2ILabel& label)
{
    label.OnAdxDraw = [this, &label](TControl&, TA2Image& surface, const TRect& rect) {
        DrawItemSlot(label, surface, rect);
    };
    // Tag() counts the item slots from 0 and goes into the messages as it is; only the slot
    // numbers used for hover and key bindings count from 1.
    label.OnClick = [this, &label](TComponent&) { Pending(CM_CLICK, kItemKind, label.Tag()); };
    // While the NPC shop takes items (its selling lists) a double click drops the item on its list.
    label.OnDblClick = [this, &label](TComponent&) {
        // The shop is looked up at each double click, and TakesDrops() is asked only once the shop
        // is known to be shown. Otherwise the double click becomes an ordinary pending one.
        TfrmNPCTrade* shop = FHost.Windows().frmNPCTrade;
        if (!Shown(shop) || !shop->TakesDrops()) {
            Pending(CM_DBLCLICK, kItemKind, label.Tag());
            return;
        }
        // A local drag item stands in for a real drag, so the toolkit's shared one stays untouched
        // and no click is left pending on this path.
        TDragItem item;
        item.SourceKind = kItemKind;
        item.SourceIndex = label.Tag();
        shop->listContentDragDrop(item);
    };
    label.OnMouseDown = [this, &label](TControl&, TMouseButton button, TShiftState, int, int) {
        SlotMouseDown(kItemKind, label, button);
    };
    label.OnMouseMove = [this, &label](TControl&, TShiftState shift, int x, int y) {
        const TItemSlot& item = FItems[static_cast<size_t>(label.Tag())];
        // The font colour goes in front of the hint as a number in angle brackets: colour 255 and
        // hint "Sword:3" give "<255>Sword:3". The tag plus 1 is the slot number, so tag 0 hovers
        // slot 1.
        Hover("<" + std::to_string(label.Font().Color) + ">" + label.Hint(), label.Tag() + 1,
            !label.Hint().empty());
        DragWhenLeft(label, item.Icon != nullptr, shift, x, y);
    };
    label.OnStartDrag = [this, &label](TControl&, TDragObject*& dragObject) {
        StartSlotDrag(kItemKind, label.Tag(), dragObject);
    };
    // The item window's own kind 1 is in the list, so items can also be dropped from one slot to
    // another.
    label.OnDragOver = [](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
        TDragItem* item = AsDragItem(source);
        accept
            = item != nullptr && std::ranges::find(kItemSources, item->SourceKind) != std::end(kItemSources);
    };
    label.OnDragDrop = [this, &label](TControl&, TDragObject& source, int, int) {
        if (TDragItem* item = AsDragItem(source))
            SendDrop(*item, kItemKind, label.Tag());
    };
}

void TFrmAttrib::WireMagicSlot(TA2ILabel& label)
{
    label.OnAdxDraw = [this, &label](TControl&, TA2Image& surface, const TRect& rect) {
        DrawMagicSlot(label, surface, rect);
    };
    // The same labels serve several pages, so the window number is read from FPageKind when the
    // event comes, not when the handler is wired.
    label.OnClick = [this, &label](TComponent&) { Pending(CM_CLICK, FPageKind, label.Tag()); };
    label.OnDblClick = [this, &label](TComponent&) { Pending(CM_DBLCLICK, FPageKind, label.Tag()); };
    label.OnMouseDown = [this, &label](TControl&, TMouseButton button, TShiftState, int, int) {
        SlotMouseDown(FPageKind, label, button);
    };
    label.OnMouseMove = [this, &label](TControl&, TShiftState shift, int x, int y) {
        // The entry depends on the page shown, so it is worked out anew on each move. Entry 0 is
        // slot 31, and entry 120, the first of the best arts, is slot 151.
        int32_t entry = LabelEntry(label);
        const std::string& hint = FMagicEntries[static_cast<size_t>(entry)].Hint;
        Hover(hint, kFirstMagicSlot + entry, !hint.empty());
        DragWhenLeft(label, !hint.empty(), shift, x, y);
    };
    label.OnStartDrag = [this, &label](TControl&, TDragObject*& dragObject) {
        StartSlotDrag(FPageKind, label.Tag(), dragObject);
    };
    // A martial art moves only inside its own group.
    label.OnDragOver = [this](TControl&, TDragObject& source, int, int, TDragState, bool& accept) {
        TDragItem* item = AsDragItem(source);
        // The source kind was fixed when the drag began while FPageKind is read now, so a drag
        // begun on page 3 is refused once page 4 is shown.
        accept = item != nullptr && item->SourceKind == FPageKind;
    };
    label.OnDragDrop = [this, &label](TControl&, TDragObject& source, int, int) {
        if (TDragItem* item = AsDragItem(source))
            SendDrop(*item, FPageKind, label.Tag());
    };
}

void TFrmAttrib::WireCharacterPicture()
{
    LbChar->OnMouseMove = [this](TControl&, TShiftState, int x, int y) { CharMouseMove(x, y); };
    LbChar->OnMouseDown
        = [this](TControl&, TMouseButton button, TShiftState, int x, int y) { CharMouseDown(button, x, y); };
    // A press that ends without a drag drags nothing later.
    LbChar->OnMouseUp = [this](TControl&, TMouseButton, TShiftState, int, int) { FPressedLayer = 0; };
    // The drag carries the layer that was pressed, not the one now under the mouse. Clearing it
    // afterwards keeps later moves from starting another drag.
    LbChar->OnStartDrag = [this](TControl&, TDragObject*& dragObject) {
        StartSlotDrag(kEquipmentKind, FPressedLayer, dragObject);
        FPressedLayer = 0;
    };
    LbChar->OnDragOver = [this](TControl&, TDragObject& source, int x, int y, TDragState, bool& accept) {
        TDragItem* item = AsDragItem(source);
        accept = item != nullptr && item->SourceKind == kItemKind;
        if (!accept)
            return;
        // The layer under the mouse is tracked here too, so the caption follows the layer the item
        // would land on during the drag.
        FHitLayer = FindHitLayer(x, y);
        FHost.Toolkit().HoverText = FSlotTexts[static_cast<size_t>(FHitLayer)];
    };
    LbChar->OnDragDrop = [this](TControl&, TDragObject& source, int x, int y) {
        if (TDragItem* item = AsDragItem(source))
            SendDrop(*item, kEquipmentKind, FindHitLayer(x, y));
    };
}

void TFrmAttrib::WireBackground(TControl& control)
{
    // Only the text is cleared. FHoverSlot and FHoverActive stay, so between two slots a function
    // key still binds the last filled one, until MessageHook sees the mouse leave the panel area.
    control.OnMouseMove = [this](TControl&, TShiftState, int, int) { FHost.Toolkit().HoverText.clear(); };
}

// ---- Slots -----------------------------------------------------------------------------------------

void TFrmAttrib::SlotMouseDown(int32_t kind, TA2ILabel& label, TMouseButton button)
{
    // An empty hint marks an empty slot, which has nothing to describe.
    if (button != TMouseButton::Right || label.Hint().empty())
        return;
    if (kind == kItemKind)
        FRightClickedItemSlot = label.Tag();
    Pending(CM_MOUSEDOWN, kind, label.Tag());
}

void TFrmAttrib::Hover(std::string text, int32_t slot, bool filled)
{
    FHost.Toolkit().HoverText = std::move(text);
    // An empty slot changes the caption but leaves the earlier hover slot in force.
    if (!filled)
        return;
    FHoverSlot = slot;
    FHoverActive = true;
}

void TFrmAttrib::DragWhenLeft(TA2ILabel& label, bool draggable, TShiftState shift, int x, int y)
{
    // The drag starts only once the mouse has left the label, so a small movement during a click
    // stays a click. The Dragging() test keeps further moves from starting it again.
    if (draggable && shift.Has(TShiftState::Left) && Outside(label, x, y) && !label.Dragging())
        label.BeginDrag(true);
}

void TFrmAttrib::StartSlotDrag(int32_t kind, int32_t index, TDragObject*& dragObject)
{
    // Every slot drag reuses the toolkit's one drag item, which the toolkit keeps owning. All
    // fields are set, so no extra id or position of an earlier drag reaches the drop message.
    TDragItem& drag = FHost.Toolkit().DragItem;
    drag.SourceKind = kind;
    drag.SourceIndex = index;
    drag.SourceExtra = 0;
    drag.X = 0;
    drag.Y = 0;
    dragObject = &drag;
}

std::vector<uint8_t> BuildDropMessage(const TDragItem& source, int32_t targetKind, int32_t targetIndex)
{
    // Windows are narrowed to 8 bits and slots to 16. Item tag 3 dropped on layer 7 gives source
    // window 1, slot 3 and target window 2, slot 7.
    return BuildClientMessage(TCmDragDrop { .SourceWindow = static_cast<uint8_t>(source.SourceKind),
        .TargetWindow = static_cast<uint8_t>(targetKind),
        .SourceId = static_cast<uint32_t>(source.SourceExtra),
        .SourceX = static_cast<uint16_t>(source.X),
        .SourceY = static_cast<uint16_t>(source.Y),
        .SourceSlot = static_cast<uint16_t>(source.SourceIndex),
        .TargetSlot = static_cast<uint16_t>(targetIndex) });
}

void TFrmAttrib::SendDrop(const TDragItem& source, int32_t targetKind, int32_t targetIndex)
{
    FHost.SendMessage(BuildDropMessage(source, targetKind, targetIndex));
}

// ---- Equipment picture -----------------------------------------------------------------------------

void TFrmAttrib::CharMouseMove(int x, int y)
{
    FHitLayer = FindHitLayer(x, y);
    if (FHitLayer != 0)
        FHost.Toolkit().HoverText = FSlotTexts[static_cast<size_t>(FHitLayer)];
    // Unlike the slots, the picture starts its drag on the first move after a press on a layer,
    // even while the mouse is still over it.
    if (FPressedLayer != 0 && !LbChar->Dragging())
        LbChar->BeginDrag(true);
}

void TFrmAttrib::CharMouseDown(TMouseButton button, int x, int y)
{
    if (button == TMouseButton::Left) {
        // A press beside all layers stores 0, which CharMouseMove takes as nothing to drag.
        FPressedLayer = FindHitLayer(x, y);
    } else if (button == TMouseButton::Right) {
        if (TForm* charAttrib = FHost.Windows().frmCharAttrib)
            FHost.ShowToolWindow(*charAttrib, false);
    }
}

// ---- Function keys ---------------------------------------------------------------------------------

bool TFrmAttrib::MessageHook(const TInputEvent& event)
{
    if (event.Kind == TEventKind::KeyDown && event.Key == vk::Tab) {
        // The focus runtime keeps Tab from the chat edit; the bar still wants it.
        if (FBottom != nullptr && FBottom->Visible()) {
            uint16_t key = vk::Tab;
            FBottom->EdChatKeyDown(key, {});
        }
    }
    // Key events are placed by asking the application for the mouse position; mouse events carry
    // their own.
    TPoint mouse = IsMouseEvent(event) ? TPoint { event.X, event.Y } : Application()->MousePos();
    TPoint origin = ParentWindow() != nullptr ? ParentWindow()->ClientOrigin() : TPoint {};
    // The edges count as inside. With the main window's client area at (100, 50), the area runs
    // from 560 to 740 across and from 194 to 413 down.
    bool inside = mouse.X >= origin.X + kBindLeft && mouse.X <= origin.X + kBindRight
        && mouse.Y >= origin.Y + kBindTop && mouse.Y <= origin.Y + kBindBottom;
    // Any event with the mouse outside ends the hover, so a key pressed there binds nothing, and a
    // filled slot must be hovered again first.
    if (!inside) {
        FHoverActive = false;
        return false;
    }
    bool slotsShown = PanelItem->Visible() || PanelMagics->Visible() || PanelBest->Visible();
    if (event.Kind == TEventKind::KeyDown && event.Key >= kVkF5 && event.Key <= kVkF12 && FHoverActive
        && Visible() && slotsShown)
        BindFunctionKey(event.Key - kVkF5);
    return false;
}

void TFrmAttrib::BindFunctionKey(int32_t key)
{
    auto& keys = KeySlots();
    auto slot = static_cast<uint16_t>(FHoverSlot);
    // Taking the slot off every key first keeps it on one key at most: with slot 12 on F5,
    // pressing F7 sets F5 to 0 and F7 to 12.
    std::replace(keys.begin(), keys.end(), slot, uint16_t { 0 });
    auto& bound = keys[static_cast<size_t>(key)];
    RepaintSlot(bound);
    bound = slot;
    // The key goes out as its index 0..7, and the highest slot number, 175, fits the byte.
    FHost.SendMessage(BuildClientMessage(
        TCmKeySlot { .Key = static_cast<uint8_t>(key), .Slot = static_cast<uint8_t>(slot) }));
    RepaintSlot(slot);
}

} // namespace kesto
