// Default box pictures, pressing and drawing of skinned check boxes.
#include "gfx/A2CheckBox.h"

#include "gfx/A2Form.h"
#include "gfx/A2Text.h"
#include "gfx/BltBitmap.h"

namespace kesto {

namespace {

    // Makes two fixed pictures for a check box, with and without the mark, and afterwards only
    // chooses between them. A press changes FChecked, in radio style through CheckInGroup, which
    // also clears the other radio boxes found in the ADXForm's control list. Draw reads FChecked,
    // so a change shows the next time it runs.
    constexpr TColor kWhite = 0xFFFFFF;
    constexpr TColor kBlack = 0x000000;

    struct TSegment {
        int32_t X0, Y0, X1, Y1;
    };

    /// The check mark, relative to the box's top-left corner.
    constexpr TSegment kCheckMark[] = {
        { 4, 8, 10, 2 },
        { 5, 8, 10, 3 },
        { 5, 9, 10, 4 },
        { 3, 5, 3, 8 },
        { 4, 6, 4, 8 },
    };

} // namespace

TA2CheckBox::TA2CheckBox(TComponent& owner)
    : TLabel(owner)
    , TA2Control(static_cast<TControl&>(*this))
{
    // Needs neither ADXForm nor the toolkit, which a control under construction does not have yet.
    MakeDefaultImages();
}

void TA2CheckBox::MakeDefaultImages()
{
    TBitmap box(kBoxSize, kBoxSize, TPixelFormat::Pf16bit);
    FillBitmapRect(box, { 0, 0, kBoxSize, kBoxSize }, kWhite);
    DrawBitmapEdge(box, { 0, 0, kBoxSize, kBoxSize }, EDGE_SUNKEN, BF_MIDDLE | BF_RECT);
    FillBitmapRect(box, { 2, 2, kBoxSize - 2, kBoxSize - 2 }, kWhite);
    // The plain box has to be loaded before the loop below draws the mark into the same bitmap.
    FUncheckedImage.LoadFromGraphic(box);
    for (const TSegment& segment : kCheckMark)
        DrawBitmapLine(box, segment.X0, segment.Y0, segment.X1, segment.Y1, kBlack);
    FCheckedImage.LoadFromGraphic(box);
}

void TA2CheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The label's handling runs before FChecked changes, so whatever it calls still sees the state
    // from before the press.
    TLabel::MouseDown(button, shift, x, y);
    if (!FRadioStyle)
        FChecked = !FChecked;
    else if (!FChecked)
        CheckInGroup();
}

void TA2CheckBox::CheckInGroup()
{
    // The group is every radio box on the form, whatever its parent; without a form only this box
    // changes.
    if (ADXForm() != nullptr) {
        for (TA2Control* control : ADXForm()->ControlList()) {
            auto* other = dynamic_cast<TA2CheckBox*>(control);
            if (other != nullptr && other != this && other->FRadioStyle)
                other->FChecked = false;
        }
    }
    FChecked = true;
}

void TA2CheckBox::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    // The disabled picture is never made, so a disabled box draws nothing.
    if (!Enabled())
        return;
    const TA2Image& image = FChecked ? FCheckedImage : FUncheckedImage;
    int32_t boxX = x;
    if (FShowCaption) {
        TA2FontClass& fonts = Toolkit().Fonts;
        int32_t captionX = x + image.Width();
        // The caption comes first here: a text 40 wide puts the box at x + 44, and with
        // FCaptionOffX at 3 the text ends one pixel before it.
        if (Alignment() == TAlignment::RightJustify) {
            captionX = x;
            boxX = x + FormTextWidth(fonts, Caption()) + 4;
        }
        int32_t captionY = y + (Height() - FormTextHeight(fonts, "0")) / 2 + FCaptionOffY + 1;
        A2TextOut(fonts, surface, captionX + FCaptionOffX, captionY, Caption(), ColorToA2(Font().Color));
    }
    surface.DrawImage(&image, boxX, y, Transparent());
}

} // namespace kesto
