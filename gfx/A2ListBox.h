// TA2ListBox: the scrolling list of the game windows, with its own rows, selection, scroll bar and keys.
#pragma once

#include "forms/ComponentDesc.h"
#include "forms/WinControl.h"
#include "gfx/A2Color.h"
#include "gfx/A2Control.h"
#include "gfx/A2Img.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

enum class TDrawItemState { TIS_None, TIS_Select, TIS_Over };
enum class TDrawScrollState {
    TSS_None,
    TSS_TopMoving,
    TSS_BottomMoving,
    TSS_TrackMoving,
    TSS_TopClick,
    TSS_BottomClick,
    TSS_TrackClick,
};

/// Draws one row into the row image instead of the default text; Rect is the whole row image.
using TOnAdxDrawItem = std::function<void(
    TA2Image& aSurface, int32_t index, const std::string& aStr, const TRect& rect, TDrawItemState state)>;
/// Called after the scroll bar is drawn, with its column (Right and Bottom exclusive).
using TOnAdxScrollDraw = std::function<void(TA2Image& aSurface, const TRect& rect, TDrawScrollState state)>;

/// Rows of ItemHeight pixels from TopIndex, PageCount of them, inside margins; ItemIndex is the selected
/// item (it may point past the end: callers check). The scroll bar column on the right has up and down
/// buttons and a track whose position follows TopIndex over the range R = Height - 2 ButtonHeight - track
/// height. Every face and background is borrowed and must outlive the list box.
class TA2ListBox : public TWinControl, public TA2Control {
public:
    static constexpr uint16_t kSelectionColor = 506;

    explicit TA2ListBox(TComponent& owner);

    // Items.
    void AddItem(std::string text);
    /// The object is not owned.
    void AddItemObject(std::string text, const void* object);
    /// Empty when the index is out of range.
    std::string GetItem(int32_t index) const;
    /// Ignored when the index is out of range.
    void SetItem(int32_t index, std::string text);
    /// Raises "List index out of bounds (%d)" when the index is out of range.
    void DeleteItem(int32_t index);
    void DeleteSelected();
    int32_t ItemCount() const { return static_cast<int32_t>(FItems.size()); }
    int32_t IndexOfObject(const void* object) const;
    /// Removes every item; TopIndex 0, the track at the top; ItemIndex keeps its value.
    void Clear();

    // Faces, all borrowed.
    void SetBackImage(const TA2Image* image) { FBackImage = image; }
    void SetScrollUpImages(const TA2Image* pressed, const TA2Image* normal);
    void SetScrollTrackImages(const TA2Image* pressed, const TA2Image* normal);
    void SetScrollDownImages(const TA2Image* pressed, const TA2Image* normal);
    void SetScrollBackImage(const TA2Image* image) { FScrollBackImage = image; }

    // Scrolling and selecting.
    void ScrollUp(int32_t n);
    void ScrollDown(int32_t n);
    void SelectUp(int32_t n);
    void SelectDown(int32_t n);

    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t index) { FItemIndex = index; }
    int32_t TopIndex() const { return FTopIndex; }
    int32_t HoverIndex() const { return FHoverIndex; }
    /// The rows that fit: (Height - 2 ItemMerginY) div ItemHeight.
    int32_t PageCount() const;
    /// The track's top inside the control.
    int32_t TrackPos() const { return FTrackPos; }
    int32_t ButtonHeight() const { return FButtonHeight; }

    // Layout properties.
    void SetFontColor(int32_t color) { FFontColor = color; }
    void SetFontSelColor(int32_t color) { FFontSelColor = color; }
    void SetItemHeight(uint16_t height) { FItemHeight = height; }
    void SetItemMerginX(uint16_t margin) { FItemMerginX = margin; }
    void SetItemMerginY(uint16_t margin) { FItemMerginY = margin; }
    void SetFontEmphasis(bool emphasis) { FFontEmphasis = emphasis; }
    void SetScrollBarView(bool view) { FScrollBarView = view; }
    /// Stored for layouts only.
    bool TransParent() const { return FTransParent; }
    void SetTransParent(bool transParent) { FTransParent = transParent; }
    void SetUseDefSkin(bool useDefSkin) { FUseDefSkin = useDefSkin; }
    void SetDrawSelBG(bool drawSelBG) { FDrawSelBG = drawSelBG; }

    TOnAdxDrawItem OnAdxDrawItem;
    TOnAdxScrollDraw OnAdxScrollDraw;

protected:
    void Draw(TA2Image& surface, int32_t x, int32_t y) override;
    bool FocusOnPress() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DblClick() override;
    bool MouseWheel(TShiftState shift, int wheelDelta, int x, int y) override;
    void KeyDown(uint16_t& key, TShiftState shift) override;

private:
    struct TItem {
        std::string Text;
        const void* Object = nullptr;
    };

    int32_t TrackFaceHeight() const;
    int32_t TrackRange() const;
    int32_t ScrollSpan() const { return ItemCount() - PageCount(); }
    /// The track position for TopIndex; at the top when there is nothing to scroll.
    int32_t TrackPosFor(int32_t topIndex) const;
    bool InItemArea(int x, int y) const;
    int32_t RowAt(int y) const { return (y - FItemMerginY) / FItemHeight + FTopIndex; }
    void DrawBackground(TA2Image& surface, int32_t x, int32_t y);
    void DrawRows(TA2Image& surface, int32_t x, int32_t y);
    void DrawScrollBar(TA2Image& surface, int32_t x, int32_t y);
    void DrawFace(TA2Image& surface, const TA2Image* face, int32_t x, int32_t y) const;

    int32_t FHoverIndex = -1;
    const TA2Image* FBackImage = nullptr;
    std::vector<TItem> FItems;
    const TA2Image* FUpPressedImage = nullptr;
    const TA2Image* FTrackPressedImage = nullptr;
    const TA2Image* FDownPressedImage = nullptr;
    const TA2Image* FUpImage = nullptr;
    const TA2Image* FTrackImage = nullptr;
    const TA2Image* FDownImage = nullptr;
    const TA2Image* FScrollBackImage = nullptr;
    std::unique_ptr<TA2Image> FDefaultSkin;
    int32_t FItemIndex = 0;
    int32_t FTopIndex = 0;
    int32_t FTrackPos = 16;
    uint16_t FScrollBarWidth = 16;
    uint16_t FButtonHeight = 16;
    uint16_t FTrackHeight = 16;
    int32_t FLastMouseX = 0;
    int32_t FLastMouseY = 0;
    bool FUpPressed = false;
    bool FTrackDragging = false;
    bool FDownPressed = false;
    /// y - TrackPos at the press that started a track drag.
    int32_t FGrabOffset = 0;

    int32_t FFontColor = A2RGB(31, 31, 31);
    int32_t FFontSelColor = 255;
    uint16_t FItemHeight = 12;
    uint16_t FItemMerginX = 3;
    uint16_t FItemMerginY = 3;
    bool FFontEmphasis = false;
    bool FScrollBarView = true;
    bool FTransParent = false;
    bool FUseDefSkin = false;
    bool FDrawSelBG = false;
};

inline constexpr TComponentKind kA2ListBoxKind { "TA2ListBox", &CreateComponentOf<TA2ListBox> };

} // namespace kesto
