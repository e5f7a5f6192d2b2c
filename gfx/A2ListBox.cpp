// The skinned list box: items, drawing of rows and scroll bar, scrolling, mouse, wheel and keys.
#include "gfx/A2ListBox.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"
#include "gfx/BltBitmap.h"
#include "platform/Errors.h"
#include "platform/InputEvent.h"

#include <algorithm>

namespace kesto {

namespace {

    constexpr int32_t kListWidth = 144;
    // With the default margin of 3 and rows of 12 pixels this shows (200 - 6) / 12 = 16 rows.
    constexpr int32_t kListHeight = 200;
    constexpr int32_t kWheelRows = 3;
    /// The built-in frame reaches this far around the list.
    constexpr int32_t kSkinBorder = 2;

    uint16_t Low16(int32_t color) { return static_cast<uint16_t>(color & 0xFFFF); }

    /// Like std::clamp, but a range that is upside down (a list too short for its buttons) gives `low`.
    int32_t Within(int32_t value, int32_t low, int32_t high) { return std::max(std::min(value, high), low); }

} // namespace

TA2ListBox::TA2ListBox(TComponent& owner)
    : TWinControl(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
    // Only the size gets a default; the position set by the base constructor is kept.
    SetBounds(Left(), Top(), kListWidth, kListHeight);
    SetTabStop(true);
}

// ---- Items ---------------------------------------------------------------------------------------------

void TA2ListBox::AddItem(std::string text) { AddItemObject(std::move(text), nullptr); }

void TA2ListBox::AddItemObject(std::string text, const void* object)
{
    FItems.push_back({ std::move(text), object });
}

std::string TA2ListBox::GetItem(int32_t index) const
{
    return index >= 0 && index < ItemCount() ? FItems[static_cast<size_t>(index)].Text : std::string();
}

void TA2ListBox::SetItem(int32_t index, std::string text)
{
    if (index >= 0 && index < ItemCount())
        FItems[static_cast<size_t>(index)].Text = std::move(text);
}

void TA2ListBox::DeleteItem(int32_t index)
{
    // Unlike GetItem and SetItem, which tolerate a bad index, this raises before anything is
    // changed.
    if (index < 0 || index >= ItemCount())
        throw EKesto("List index out of bounds (" + std::to_string(index) + ")");
    // Later items move down by one while FItemIndex and FTopIndex stay, so after deleting the
    // selected item the selection names the one that followed it.
    FItems.erase(FItems.begin() + index);
}

void TA2ListBox::DeleteSelected()
{
    // Only -1 counts as no selection; another index outside the list reaches DeleteItem and
    // raises.
    if (FItemIndex != -1)
        DeleteItem(FItemIndex);
}

int32_t TA2ListBox::IndexOfObject(const void* object) const
{
    // Compares addresses and returns the first match, so null finds the first item added without
    // an object.
    auto found = std::find_if(
        FItems.begin(), FItems.end(), [object](const TItem& item) { return item.Object == object; });
    return found == FItems.end() ? -1 : static_cast<int32_t>(found - FItems.begin());
}

void TA2ListBox::Clear()
{
    FItems.clear();
    FTopIndex = 0;
    FTrackPos = FButtonHeight;
}

// ---- Faces ---------------------------------------------------------------------------------------------

void TA2ListBox::SetScrollUpImages(const TA2Image* pressed, const TA2Image* normal)
{
    FUpPressedImage = pressed;
    FUpImage = normal;
    // The pressed face sets the column width and button height for both buttons, so the last call
    // with a pressed face, here or in SetScrollDownImages, decides. A null pressed face keeps the
    // earlier sizes and hides the button.
    if (pressed != nullptr) {
        FScrollBarWidth = static_cast<uint16_t>(pressed->Width());
        FButtonHeight = static_cast<uint16_t>(pressed->Height());
    }
}

void TA2ListBox::SetScrollTrackImages(const TA2Image* pressed, const TA2Image* normal)
{
    FTrackPressedImage = pressed;
    FTrackImage = normal;
    if (pressed != nullptr)
        FTrackHeight = static_cast<uint16_t>(pressed->Height());
}

void TA2ListBox::SetScrollDownImages(const TA2Image* pressed, const TA2Image* normal)
{
    FDownPressedImage = pressed;
    FDownImage = normal;
    if (pressed != nullptr) {
        FScrollBarWidth = static_cast<uint16_t>(pressed->Width());
        FButtonHeight = static_cast<uint16_t>(pressed->Height());
    }
}

// ---- Scrolling and selecting ---------------------------------------------------------------------------

int32_t TA2ListBox::PageCount() const
{
    // The division drops a row that fits only partly. A row height of 0 gives 0 rows instead of a
    // division by zero.
    return FItemHeight == 0 ? 0 : (Height() - 2 * FItemMerginY) / FItemHeight;
}

int32_t TA2ListBox::TrackFaceHeight() const
{
    return FTrackPressedImage != nullptr ? FTrackPressedImage->Height() : FTrackHeight;
}

// The distance the track's top can travel between the buttons: height 200 with buttons and track
// of 16 gives 200 - 32 - 16 = 152.
int32_t TA2ListBox::TrackRange() const { return Height() - 2 * FButtonHeight - TrackFaceHeight(); }

int32_t TA2ListBox::TrackPosFor(int32_t topIndex) const
{
    // Without anything to scroll the track rests at the top rather than dividing by a span of 0.
    int32_t span = ScrollSpan();
    // Multiplies before dividing to keep the precision. With 40 items, 16 rows and a range of 152,
    // the span is 24, so top index 6 gives 16 + 6 * 152 / 24 = 54, and 24 gives 168, the lowest
    // position.
    return span < 1 ? FButtonHeight : FButtonHeight + topIndex * TrackRange() / span;
}

void TA2ListBox::ScrollUp(int32_t n)
{
    FTopIndex -= n;
    // At 0 or below, the view snaps to the first item and the track to its top position.
    if (FTopIndex > 0) {
        FTrackPos = TrackPosFor(FTopIndex);
        return;
    }
    FTopIndex = 0;
    FTrackPos = FButtonHeight;
}

void TA2ListBox::ScrollDown(int32_t n)
{
    FTopIndex += n;
    // True once the last page is reached: with 40 items and 16 rows a top index of 24 or more
    // becomes 24. A list shorter than a page has a negative span, which std::max turns into 0.
    if (FTopIndex + PageCount() > ItemCount() - 1) {
        FTopIndex = std::max(ScrollSpan(), 0);
        FTrackPos = Height() - FButtonHeight - TrackFaceHeight();
        return;
    }
    FTrackPos = TrackPosFor(FTopIndex);
}

void TA2ListBox::SelectDown(int32_t n)
{
    FItemIndex += n;
    // When all items fit on one page only the selection moves. In an empty list it becomes -1,
    // which DeleteSelected takes as no selection.
    if (ItemCount() - 1 < PageCount()) {
        FItemIndex = std::min(FItemIndex, ItemCount() - 1);
        return;
    }
    // Within the first PageCount items the view stays put. Beyond them it scrolls by the same n:
    // with 16 rows, going from item 15 to 16 moves the top index from 0 to 1, so rows 1 to 16
    // show.
    if (FItemIndex < PageCount())
        return;
    FItemIndex = std::min(FItemIndex, ItemCount() - 1);
    ScrollDown(n);
}

void TA2ListBox::SelectUp(int32_t n)
{
    FItemIndex -= n;
    if (FItemIndex < 0) {
        FItemIndex = 0;
        // A single step scrolls only when the selection leaves through the top row; a larger step,
        // as for Page Up, moves the view along with it.
        ScrollUp(n);
    } else if (FItemIndex == FTopIndex - 1 || n > 1) {
        ScrollUp(n);
    }
}

// ---- Drawing -------------------------------------------------------------------------------------------

void TA2ListBox::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    DrawBackground(surface, x, y);
    DrawRows(surface, x, y);
    if (FScrollBarView)
        DrawScrollBar(surface, x, y);
}

void TA2ListBox::DrawBackground(TA2Image& surface, int32_t x, int32_t y)
{
    // A background image takes precedence over the built-in frame.
    if (FBackImage != nullptr) {
        surface.DrawImage(FBackImage, x, y, true);
        return;
    }
    if (!FUseDefSkin)
        return;
    // Built on the first draw that needs it, from the size the control has then, and reused by
    // later draws.
    if (!FDefaultSkin) {
        // A sunken frame around a black inside, which the transparent draw leaves out.
        TBitmap skin(Width() + 2 * kSkinBorder, Height() + 2 * kSkinBorder, TPixelFormat::Pf16bit);
        TRect whole { 0, 0, skin.Width(), skin.Height() };
        DrawBitmapEdge(skin, whole, EDGE_SUNKEN, BF_MIDDLE | BF_RECT);
        FillBitmapRect(
            skin, { kSkinBorder, kSkinBorder, whole.Right - kSkinBorder, whole.Bottom - kSkinBorder }, 0);
        FDefaultSkin = std::make_unique<TA2Image>();
        FDefaultSkin->LoadFromGraphic(skin);
    }
    // Shifted by the border so that the inside of the frame starts at the control's corner.
    surface.DrawImage(FDefaultSkin.get(), x - kSkinBorder, y - kSkinBorder, true);
}

void TA2ListBox::DrawRows(TA2Image& surface, int32_t x, int32_t y)
{
    // The scroll bar column takes the place of the right margin: 144 - 16 - 3 = 125 pixels with
    // the bar, 144 - 6 = 138 without it.
    int32_t rowWidth = FScrollBarView ? Width() - FScrollBarWidth - FItemMerginX : Width() - 2 * FItemMerginX;
    if (rowWidth <= 0 || FItemHeight == 0)
        return;
    // One image serves all rows, so each pass must clear it before drawing the next text.
    TA2Image row(rowWidth, FItemHeight, 0, 0);
    TA2FontClass& fonts = Toolkit().Fonts;
    int32_t rowY = y + FItemMerginY;
    int32_t last = std::min(FTopIndex + PageCount(), ItemCount());
    for (int32_t i = std::max(FTopIndex, 0); i < last; ++i, rowY += FItemHeight) {
        const std::string& text = FItems[static_cast<size_t>(i)].Text;
        bool selected = i == FItemIndex;
        TDrawItemState state = selected ? TDrawItemState::TIS_Select : TDrawItemState::TIS_None;
        // Colour 0 is left out by the transparent draw below, so the background shows through
        // behind an unselected row.
        row.Clear((FUseDefSkin || FDrawSelBG) && selected ? kSelectionColor : 0);
        // A shadow one pixel right and down, drawn first so the text covers it. Its colour is not
        // 0, as the transparent draw would then drop it. It is also drawn beneath the output of a
        // custom handler.
        if (FFontEmphasis)
            A2TextOut(fonts, row, 1, 1, text, A2RGB(1, 1, 1));
        if (OnAdxDrawItem)
            OnAdxDrawItem(row, i, text, { 0, 0, row.Width(), row.Height() }, state);
        else
            A2TextOut(fonts, row, 0, 0, text, Low16(selected ? FFontSelColor : FFontColor));
        surface.DrawImage(&row, x + FItemMerginX, rowY, true);
    }
}

void TA2ListBox::DrawFace(TA2Image& surface, const TA2Image* face, int32_t x, int32_t y) const
{
    // Centres the face in the scroll bar column: with width 144, column 16 and face 12 it starts
    // at 144 - 14 = 130, two pixels inside the column's left edge at 128.
    if (face != nullptr)
        surface.DrawImage(face, x + Width() - (FScrollBarWidth + face->Width()) / 2, y, true);
}

void TA2ListBox::DrawScrollBar(TA2Image& surface, int32_t x, int32_t y)
{
    // If several parts are held, the later check wins: track over down button over up button.
    TDrawScrollState state = TDrawScrollState::TSS_None;
    if (FScrollBackImage != nullptr)
        DrawFace(surface, FScrollBackImage, x, y + (Height() - FScrollBackImage->Height()) / 2);
    if (FUpPressedImage != nullptr) {
        const TA2Image* face = FUpPressed ? FUpPressedImage : FUpImage;
        if (FUpPressed)
            state = TDrawScrollState::TSS_TopClick;
        // The normal face may be null even when the pressed one is set; the button then shows only
        // while pressed.
        if (face != nullptr)
            DrawFace(surface, face, x, y + (FButtonHeight - face->Height()) / 2);
    }
    if (FDownPressedImage != nullptr) {
        const TA2Image* face = FDownPressed ? FDownPressedImage : FDownImage;
        if (FDownPressed)
            state = TDrawScrollState::TSS_BottomClick;
        if (face != nullptr)
            DrawFace(surface, face, x, y + Height() - FButtonHeight + (FButtonHeight - face->Height()) / 2);
    }
    if (FTrackPressedImage != nullptr) {
        // Recomputed from the top index on every draw, which picks up changed items or sizes.
        // During a drag the face therefore moves in steps of whole rows.
        FTrackPos = TrackPosFor(FTopIndex);
        if (FTrackDragging)
            state = TDrawScrollState::TSS_TrackClick;
        DrawFace(surface, FTrackDragging ? FTrackPressedImage : FTrackImage, x, y + FTrackPos);
    }
    if (OnAdxScrollDraw)
        OnAdxScrollDraw(surface, { x + Width() - FScrollBarWidth, y, x + Width(), y + Height() }, state);
}

// ---- Mouse and keys ------------------------------------------------------------------------------------

bool TA2ListBox::InItemArea(int x, int y) const
{
    // The test for a row height of 0 also protects RowAt, which divides by it; callers must pass
    // this check first.
    return FItemMerginX < x && x < Width() - FScrollBarWidth - FItemMerginX && FItemMerginY < y
        && y < Height() - FItemMerginY && FItemHeight != 0;
}

void TA2ListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (InItemArea(x, y)) {
        // With margin 3, rows of 12 and top index 5, a press at y = 30 gives 27 / 12 + 5 = 7. It
        // is stored before the base call, so a handler run from there sees the new selection.
        FItemIndex = RowAt(y);
        TWinControl::MouseDown(button, shift, x, y);
    } else if (Width() - FScrollBarWidth < x && x < Width()) {
        if (0 < y && y < FButtonHeight) {
            FUpPressed = true;
            ScrollUp(1);
        } else if (Height() - FButtonHeight < y && y < Height()) {
            FDownPressed = true;
            ScrollDown(1);
        } else if (FTrackPressedImage != nullptr && FTrackPos < y
            && y < FTrackPos + FTrackPressedImage->Height()) {
            FTrackDragging = true;
            // Remembers where on the track it was grabbed, so that it does not jump to the cursor
            // on the first move.
            FGrabOffset = y - FTrackPos;
        }
    }
    // Must come after the scrolling above: ScrollDown leaves the track at the bottom, and a list
    // that fits on one page belongs at the top.
    if (ItemCount() - 1 < PageCount()) {
        FTopIndex = 0;
        FTrackPos = FButtonHeight;
    }
}

void TA2ListBox::MouseMove(TShiftState shift, int x, int y)
{
    // Kept for DblClick, which receives no coordinates.
    FLastMouseX = x;
    FLastMouseY = y;
    if (InItemArea(x, y))
        FHoverIndex = RowAt(y);
    if (FTrackDragging) {
        FTrackPos = Within(y - FGrabOffset, FButtonHeight, Height() - TrackFaceHeight() - FButtonHeight);
        // The reverse of TrackPosFor: with span 24, range 152 and buttons of 16, a track at 92
        // gives 24 * 76 / 152 = 12. The range check prevents a division by zero.
        if (PageCount() < ItemCount() - 1 && TrackRange() > 0)
            FTopIndex = ScrollSpan() * (FTrackPos - FButtonHeight) / TrackRange();
    }
    TWinControl::MouseMove(shift, x, y);
}

void TA2ListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Releasing a mouse button ends every press and drag, wherever the cursor is.
    FUpPressed = false;
    FTrackDragging = false;
    FDownPressed = false;
    TWinControl::MouseUp(button, shift, x, y);
}

void TA2ListBox::DblClick()
{
    if (!InItemArea(FLastMouseX, FLastMouseY))
        return;
    FItemIndex = RowAt(FLastMouseY);
    // A double click below the last item still changes FItemIndex, but the base handler runs only
    // for an existing item.
    if (FItemIndex >= 0 && FItemIndex < ItemCount())
        TWinControl::DblClick();
}

bool TA2ListBox::MouseWheel(TShiftState shift, int wheelDelta, int x, int y)
{
    TWinControl::MouseWheel(shift, wheelDelta, x, y);
    // A list shorter than a page does not scroll, yet the wheel event still counts as handled. The
    // selection is never moved here.
    if (ItemCount() < PageCount())
        return true;
    if (wheelDelta <= 0)
        ScrollDown(kWheelRows);
    else
        ScrollUp(kWheelRows);
    return true;
}

void TA2ListBox::KeyDown(uint16_t& key, TShiftState shift)
{
    // OnKeyDown runs once per press, here in the base: a handler that acts on a key (Enter picks the
    // character in the selection window) must not act twice.
    TWinControl::KeyDown(key, shift);
    // The key is passed by reference, so if the base call changes it, the list acts on the new
    // value.
    switch (key) {
    case vk::Prior:
        SelectUp(PageCount());
        break;
    case vk::Next:
        SelectDown(PageCount());
        break;
    case vk::End:
        // A step of the whole count overshoots and is clamped: from item 0 of 40 it selects 39,
        // and with 16 rows the view stops at top index 24.
        SelectDown(ItemCount());
        break;
    case vk::Home:
        SelectUp(ItemCount());
        break;
    case vk::Left:
    case vk::Up:
        SelectUp(1);
        break;
    case vk::Right:
    case vk::Down:
        SelectDown(1);
        break;
    default:
        break;
    }
}

} // namespace kesto
