// Drawing of skinned labels and panels.
#include "gfx/A2Label.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"

namespace kesto {

namespace {

    /// Where an aligned caption of width `textWidth` starts inside a label of width `width`.
    int32_t AlignOffset(TAlignment alignment, int32_t width, int32_t textWidth)
    {
        switch (alignment) {
        case TAlignment::Center:
            // A gap of odd width rounds down: width 100 and text 41 leave 59, so the caption
            // starts at 29. A caption that is too wide starts at 0, so its beginning stays
            // visible.
            return textWidth > width ? 0 : (width - textWidth) >> 1;
        case TAlignment::RightJustify:
            // A caption wider than the label moves right by its excess, as the windows were laid out.
            return textWidth > width ? textWidth - width : width - textWidth;
        case TAlignment::LeftJustify:
            break;
        }
        return 0;
    }

} // namespace

// TLabel comes before TA2Control in the class's base list, so the TControl handed over here is
// already constructed.
TA2HoverLabel::TA2HoverLabel(TComponent& owner)
    : TLabel(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
}

void TA2HoverLabel::MouseEnter()
{
    // Set before the base handler runs, so code reached from it already sees Hovered() as true.
    FHover = true;
    TLabel::MouseEnter();
}

void TA2HoverLabel::MouseLeave()
{
    FHover = false;
    TLabel::MouseLeave();
}

void TA2HoverLabel::TextChanged()
{
    // Cleared before the draw, so Draw skips the hint for the new caption; the flag stays false
    // until the next MouseEnter.
    FHover = false;
    DrawToForm();
}

TA2Label::TA2Label(TComponent& owner)
    : TA2HoverLabel(owner)
{
}

void TA2Label::SetPicture(const TBitmap* picture) { FPicture = PictureCopy(picture); }

void TA2Label::LoadSkin()
{
    // Without a skin picture the current one stays. SetPicture stores a copy, so the local may go
    // out of scope.
    if (auto picture = SkinPicture(""))
        SetPicture(&*picture);
}

void TA2Label::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    // The picture goes first because the caption is drawn over it.
    if (FPicture)
        DrawPicture(surface, x, y, *FPicture, 0, FPicture->Width(), true);
    if (!Caption().empty()) {
        // Measured with the same font set that A2TextOut draws with, so that the offset fits the
        // drawn text.
        int32_t offset = AlignOffset(Alignment(), Width(), FormTextWidth(Toolkit().Fonts, Caption()));
        A2TextOut(Toolkit().Fonts, surface, x + offset, y, Caption(), ColorToA2(Font().Color));
    }
    if (!Hint().empty() && Hovered())
        ADXForm()->SetGameHint(x, y, Hint());
}

TA2Panel::TA2Panel(TComponent& owner)
    : TPanel(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
}

void TA2Panel::SetPicture(const TBitmap* picture) { FPicture = PictureCopy(picture); }

void TA2Panel::LoadSkin()
{
    if (auto picture = SkinPicture(""))
        SetPicture(&*picture);
}

void TA2Panel::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    if (FTransParent)
        return;
    if (FPicture)
        DrawPicture(surface, x, y, *FPicture, 0, FPicture->Width(), true);
    A2TextOut(Toolkit().Fonts, surface, x, y, Caption(), A2RGB(31, 31, 31));
}

} // namespace kesto
