// TComboBox: the drop-down list's opening, scrolling and picking.
#include "forms/ComboBox.h"

#include "forms/Application.h"

#include <algorithm>

namespace kesto {

TComboBox::TComboBox(TComponent& owner)
    : TEdit(owner)
{
}

// Items may have been removed since the choice, so the stored index is checked on each read
// instead of being corrected when the list changes.
int32_t TComboBox::ItemIndex() const { return FItemIndex < FItems.Count() ? FItemIndex : -1; }

void TComboBox::SetItemIndex(int32_t index)
{
    if (index < 0 || index >= FItems.Count()) {
        FItemIndex = -1;
        SetText({});
        return;
    }
    FItemIndex = index;
    SetText(FItems[index]);
    SelectAll();
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    FStyle = style;
    SetReadOnly(style == TComboBoxStyle::DropDownList);
}

int32_t TComboBox::VisibleRows() const { return std::min(FItems.Count(), FDropDownCount); }

TRect TComboBox::ListRect() const
{
    if (!FDropped)
        return {};
    // The list starts at the box's lower left corner. With 20 items, 8 rows and a row height of 15
    // it is 120 pixels high.
    TPoint origin = ClientToScreen({ 0, Height() });
    return { origin.X, origin.Y, origin.X + Width(), origin.Y + VisibleRows() * FItemHeight };
}

void TComboBox::SetDroppedDown(bool dropped)
{
    if (dropped == FDropped)
        return;
    TApplication* application = Application();
    if (!dropped) {
        FDropped = false;
        // Lets go only of its own popup, as another control may have taken the place meanwhile.
        if (application != nullptr && application->Popup() == this)
            application->SetPopup(nullptr);
        if (OnCloseUp)
            OnCloseUp(*this);
        return;
    }
    if (OnDropDown)
        OnDropDown(*this);
    FDropped = true;
    FHotIndex = ItemIndex();
    // Puts the chosen item on top as far as the list allows: with 20 items and 8 rows, item 15
    // gives top 12. No choice (-1) gives top 0.
    ScrollTo(FHotIndex);
    ShowRow(FHotIndex);
    if (application != nullptr)
        application->SetPopup(this);
}

void TComboBox::ClosePopup()
{
    // The application has already let go of the popup.
    FDropped = false;
    if (OnCloseUp)
        OnCloseUp(*this);
}

bool TComboBox::PopupContains(TPoint screen) const
{
    TPoint local = ScreenToClient(screen);
    // The box counts as part of the popup, so a press on it reaches MouseDown, where RowAt gives
    // -1 and Choose only closes the list.
    bool onBox = local.X >= 0 && local.Y >= 0 && local.X < Width() && local.Y < Height();
    return onBox || RowAt(local.X, local.Y) >= 0;
}

int32_t TComboBox::RowAt(int x, int y) const
{
    if (!FDropped || x < 0 || x >= Width() || y < Height())
        return -1;
    // With a box 21 high, rows of 15 and top item 4, y = 40 gives row 19 / 15 = 1, so item 5.
    int32_t row = (y - Height()) / FItemHeight;
    return row < VisibleRows() ? FTopIndex + row : -1;
}

void TComboBox::ScrollTo(int32_t top)
{
    FTopIndex = std::clamp(top, 0, std::max(FItems.Count() - VisibleRows(), 0));
}

void TComboBox::ShowRow(int32_t index)
{
    if (index < 0)
        return;
    if (index < FTopIndex)
        ScrollTo(index);
    else if (index >= FTopIndex + VisibleRows())
        ScrollTo(index - VisibleRows() + 1);
}

void TComboBox::Choose(int32_t index)
{
    if (index >= 0 && index < FItems.Count()) {
        SetItemIndex(index);
        if (OnSelect)
            OnSelect(*this);
    }
    // Runs for an invalid index too, which makes Choose(-1) a plain close. OnSelect fires before
    // OnCloseUp.
    SetDroppedDown(false);
}

void TComboBox::MoveChoice(int32_t step)
{
    if (FItems.Count() == 0)
        return;
    int32_t from = FDropped ? FHotIndex : ItemIndex();
    // With nothing chosen, either direction lands on item 0. At the ends the clamp leaves a closed
    // box unchanged, so OnSelect does not fire.
    int32_t to = std::clamp(from < 0 ? 0 : from + step, 0, FItems.Count() - 1);
    if (FDropped) {
        FHotIndex = to;
        ShowRow(to);
    } else if (to != from) {
        Choose(to);
    }
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TEdit::MouseDown(button, shift, x, y);
    if (button != TMouseButton::Left)
        return;
    if (FDropped) {
        Choose(RowAt(x, y));
        return;
    }
    // A typed box opens from its button at the right end only; a list box from anywhere on it.
    if (FStyle == TComboBoxStyle::DropDownList || x >= Width() - Height())
        SetDroppedDown(true);
}

void TComboBox::MouseMove(TShiftState shift, int x, int y)
{
    if (int32_t row = RowAt(x, y); row >= 0)
        FHotIndex = row;
    TEdit::MouseMove(shift, x, y);
}

bool TComboBox::MouseWheel(TShiftState shift, int wheelDelta, int x, int y)
{
    if (!FDropped)
        return TEdit::MouseWheel(shift, wheelDelta, x, y);
    // A delta of 120 scrolls up one row; smaller deltas divide to 0. The wheel counts as handled
    // even at the list's end, so it does not pass to the parent.
    ScrollTo(FTopIndex - wheelDelta / 120);
    return true;
}

void TComboBox::KeyDown(uint16_t& key, TShiftState shift)
{
    // The base class runs first and shares the key by reference; if it sets the key to 0, the list
    // does not react.
    TEdit::KeyDown(key, shift);
    switch (key) {
    case vk::Down:
        if (shift.Has(TShiftState::Alt))
            SetDroppedDown(!FDropped);
        else
            MoveChoice(1);
        break;
    case vk::Up:
        MoveChoice(-1);
        break;
    case vk::Return:
        if (FDropped)
            Choose(FHotIndex);
        break;
    case vk::Escape:
        SetDroppedDown(false);
        break;
    default:
        break;
    }
}

void TComboBox::DoExit()
{
    // Closes before the base class handles the exit, so OnCloseUp comes first; on a closed list
    // this does nothing.
    SetDroppedDown(false);
    TEdit::DoExit();
}

} // namespace kesto
