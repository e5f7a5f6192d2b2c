// TComboBox: a text box with a drop-down list of items that the runtime opens, scrolls and picks from.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/Edit.h"
#include "platform/StringList.h"

#include <cstdint>

namespace kesto {

enum class TComboBoxStyle {
    /// The text can be typed as in an edit.
    DropDown,
    /// The text is always one of the items.
    DropDownList,
};

/// The list opens below the box, DropDownCount rows of ItemHeight pixels at most, and is drawn by the
/// frame loop from ListRect, TopIndex and HotIndex. While it is open it has the mouse: a press on a row
/// picks it, a press anywhere else only closes the list. Keys: Up/Down move the choice (the highlight
/// while open), Alt+Down opens, Enter picks the highlighted row, Esc closes.
class TComboBox : public TEdit {
public:
    explicit TComboBox(TComponent& owner);

    TStringList& Items() { return FItems; }
    const TStringList& Items() const { return FItems; }
    /// The chosen item, or -1 (also when the items changed under it).
    int32_t ItemIndex() const;
    /// Chooses an item and takes its text; -1 (or any index out of range) chooses none and empties it.
    void SetItemIndex(int32_t index);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);

    bool DroppedDown() const { return FDropped; }
    void SetDroppedDown(bool dropped);
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t count) { FDropDownCount = count < 1 ? 1 : count; }
    int32_t ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int32_t height) { FItemHeight = height < 1 ? 1 : height; }
    /// The first item shown in the open list.
    int32_t TopIndex() const { return FTopIndex; }
    /// The highlighted row of the open list, or -1.
    int32_t HotIndex() const { return FHotIndex; }
    /// The open list in screen pixels (right and bottom exclusive); empty while closed.
    TRect ListRect() const;

    /// Fires before the list opens, so a handler may fill the items.
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    /// A row was picked with the mouse or the keys.
    TNotifyEvent OnSelect;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void DoExit() override;
    bool PopupContains(TPoint screen) const override;
    void ClosePopup() override;

private:
    int32_t VisibleRows() const;
    /// The item of the open list at a client point, or -1.
    int32_t RowAt(int x, int y) const;
    void Choose(int32_t index);
    void ScrollTo(int32_t top);
    void ShowRow(int32_t index);
    void MoveChoice(int32_t step);

    TStringList FItems;
    int32_t FItemIndex = -1;
    TComboBoxStyle FStyle = TComboBoxStyle::DropDown;
    bool FDropped = false;
    int32_t FDropDownCount = 8;
    int32_t FItemHeight = 15;
    int32_t FTopIndex = 0;
    int32_t FHotIndex = -1;
};

inline constexpr TComponentKind kComboBoxKind { "TComboBox", &CreateComponentOf<TComboBox> };

} // namespace kesto
