// The title, text and picture of a help or NPC page.
#include "ui/PagePainting.h"

#include "forms/ComponentDesc.h"
#include "gfx/A2Button.h"
#include "gfx/A2ILabel.h"
#include "gfx/A2Img.h"
#include "gfx/A2Label.h"
#include "gfx/A2Text.h"

#include <string>

namespace kesto {

namespace {

    /// Every line break (CR LF, CR or LF) becomes a space.
    std::string LineBreaksToSpaces(std::string_view text)
    {
        // The CR of a CR LF pair is skipped and its LF becomes the space, so "a\r\nb" gives "a b"
        // with one space, while two lone breaks give two.
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            out += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
        }
        return out;
    }

} // namespace

void BindPageControls(const TComponent& form, std::span<TA2Label*> labels, std::span<TA2Button*> buttons,
    uint16_t hoverColor, const std::function<void(int32_t)>& click)
{
    // The spans' sizes decide how many controls are bound, and the pointers are written back into
    // them. Control names count from 1, indices from 0.
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i] = &Bind<TA2Label>(form, "A2Label" + std::to_string(i + 1));
        labels[i]->Font().Color = 0xFFFFFF;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = &Bind<TA2Button>(form, "btnCommand" + std::to_string(i + 1));
        buttons[i]->SetFontColor(0x7FFF);
        buttons[i]->SetFontSelColor(hoverColor);
        // The handler holds its own copies of the function and the index, so the caller's function
        // need not outlive this call. A click on "btnCommand1" passes 0.
        buttons[i]->OnClick = [click, i](TComponent&) { click(static_cast<int32_t>(i)); };
    }
}

void ShowImageIn(TA2ILabel& label, const TA2Image& image)
{
    // The image is captured by reference and read at each draw: it must live as long as this
    // handler, and later changes to it show without another call.
    label.OnAdxDraw = [&image](TControl&, TA2Image& surface, const TRect& rect) {
        surface.DrawImage(&image, rect.Left, rect.Top, true);
    };
}

void DrawPageTitle(TA2Image& image, TA2FontClass& fonts, std::string_view text, uint16_t color, int32_t raise)
{
    image.Clear(0);
    // A text of 80 in an image 200 wide starts at x 60. A text wider than the image gets a
    // negative x and overhangs both sides about equally.
    int32_t x = (image.Width() - A2TextWidth(fonts, text)) / 2;
    int32_t y = (image.Height() - A2TextHeight(fonts, text)) / 2 - raise;
    A2TextOut(fonts, image, x, y, text, color);
}

void SpreadOverLabels(std::span<TA2Label* const> labels, TA2FontClass& fonts, std::string_view text)
{
    std::string rest = LineBreaksToSpaces(text);
    for (TA2Label* label : labels) {
        // Each label starts with an empty piece, since the previous one was moved into its
        // caption. The cut works on the shared rest, so the order of the labels is the reading
        // order. A label 200 wide takes text up to 220.
        std::string head;
        CutTextByWidth(fonts, rest, label->Width() + label->Width() / 10, head);
        label->SetCaption(std::move(head));
    }
}

void DrawPagePicture(TA2Image& image, const TA2Image* picture)
{
    image.Clear(0);
    if (picture == nullptr)
        return;
    // Cropping changes the image it is called on, so it is done on a copy and the caller's picture
    // stays whole. The centring must follow the crop, as it uses the cropped size: 140 pixels of
    // ink in an image 100 wide start at x -20.
    TA2Image inked;
    picture->CopyTo(inked);
    inked.Crop();
    image.DrawImage(&inked, (image.Width() - inked.Width()) / 2, (image.Height() - inked.Height()) / 2, true);
}

} // namespace kesto
