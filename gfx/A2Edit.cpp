// Drawing, caret blinking and scrolling of skinned edits.
#include "gfx/A2Edit.h"

#include "forms/Timer.h"
#include "gfx/A2Form.h"
#include "gfx/A2Text.h"
#include "platform/Big5.h"
#include "platform/InputEvent.h"

#include <algorithm>

namespace kesto {

namespace {

    using namespace kesto::literals;

    constexpr uint32_t kBlinkMs = 400;
    constexpr uint16_t kSelectedText = A2RGB(31, 31, 31);
    constexpr uint16_t kBarColor = 0x7FFF;
    constexpr int32_t kBarHeight = 12;
    /// Room after the text for the caret.
    constexpr int32_t kTextImageSlack = 10;

} // namespace

TA2Edit::TA2Edit(TComponent& owner)
    : TEdit(owner)
    , TA2Control(static_cast<TControl&>(*this))
    , FBlinkTimer(&Add<TTimer>("BlinkTimer"))
{
    FBlinkTimer->SetInterval(kBlinkMs);
    FBlinkTimer->SetOnTimer([this](TComponent&) { BlinkTimer(); });
}

void TA2Edit::BlinkTimer()
{
    if (Focused()) {
        FCaretOn = !FCaretOn;
        DrawToForm();
    } else {
        DoExit();
    }
}

void TA2Edit::DoEnter()
{
    // Restarting the timer gives the caret a full blink before it first goes off.
    FBlinkTimer->SetEnabled(true);
    FCaretOn = true;
    DrawToForm();
    TEdit::DoEnter();
    SelectAll();
}

void TA2Edit::DoExit()
{
    SetSelLength(0);
    FCaretOn = false;
    DrawToForm();
    TEdit::DoExit();
}

void TA2Edit::Change()
{
    DrawToForm();
    TEdit::Change();
}

void TA2Edit::KeyDown(uint16_t& key, TShiftState shift)
{
    uint16_t pressed = key;
    TEdit::KeyDown(key, shift);
    if (pressed >= vk::Left && pressed <= vk::Down)
        DrawToForm();
}

void TA2Edit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FDragX = x;
    FDragY = y;
    TEdit::MouseDown(button, shift, x, y);
}

void TA2Edit::MouseMove(TShiftState shift, int x, int y)
{
    // Only the direction is kept: the edit's selection never runs past the end of the text, so a drag
    // to the right has no earlier selection length to fall back to and selects up to the end.
    if (FDragX >= 0)
        FDragRight = x > FDragX;
    TEdit::MouseMove(shift, x, y);
}

void TA2Edit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FDragX = -1;
    FDragY = -1;
    TEdit::MouseUp(button, shift, x, y);
}

std::string TA2Edit::ShownText() const
{
    char mask = PasswordChar() != 0 ? PasswordChar() : FPassChar;
    return mask != 0 ? std::string(Text().size(), mask) : Text();
}

std::optional<int32_t> TA2Edit::PositionAt(int x) const
{
    if (ADXForm() == nullptr)
        return std::nullopt;
    TA2FontClass& fonts = Toolkit().Fonts;
    std::string shown = ShownText();
    int32_t target = x + FScrollX;
    size_t pos = 1;
    uint16_t code = 0;
    int32_t left = 0;
    // The caret goes before the character whose middle lies right of the point.
    while (pos <= shown.size()) {
        size_t start = pos;
        NextChar(shown, pos, code);
        int32_t right = A2TextWidth(fonts, std::string_view(shown).substr(0, pos - 1));
        if (left + (right - left) / 2 >= target)
            return static_cast<int32_t>(start - 1);
        left = right;
    }
    return static_cast<int32_t>(shown.size());
}

void TA2Edit::Draw(TA2Image& surface, int32_t x, int32_t y)
{
    TA2FontClass& fonts = Toolkit().Fonts;
    std::string shown = ShownText();
    std::string_view text = shown;
    auto color = static_cast<uint16_t>(FFontColor & 0xFFFF);
    auto widthOf = [&](size_t bytes) { return A2TextWidth(fonts, text.substr(0, bytes)); };
    TA2Image textImage(A2TextWidth(fonts, text) + kTextImageSlack, Height(), 0, 0);

    auto selStart = static_cast<size_t>(SelStart());
    auto selEnd = std::min(text.size(), selStart + static_cast<size_t>(SelLength()));
    if (selEnd > selStart) {
        int32_t from = widthOf(selStart);
        int32_t to = widthOf(selEnd);
        A2TextOut(fonts, textImage, 0, 0, text.substr(0, selStart), color);
        textImage.FillRect({ from, 0, to, A2TextHeight(fonts, "gG詢?"_big5) }, kSelectionColor);
        A2TextOut(fonts, textImage, from, 0, text.substr(selStart, selEnd - selStart), kSelectedText);
        A2TextOut(fonts, textImage, to, 0, text.substr(selEnd), color);
    } else {
        A2TextOut(fonts, textImage, 0, 0, text, color);
    }

    int32_t caretX = widthOf(std::min(text.size(), static_cast<size_t>(CaretPos())));
    if (FCaretOn && FJDType) {
        textImage.FillBox(caretX, 0, 1, kBarHeight, kBarColor);
    } else if (FCaretOn) {
        A2TextOut(fonts, textImage, caretX, 0, "_", color);
        A2TextOut(fonts, textImage, caretX, 1, "_", color);
    }
    UpdateScroll(caretX, widthOf(selEnd), textImage.Width());

    TA2Image view(Width(), Height(), 0, 0);
    textImage.GetImage(&view, FScrollX, 0);
    // The view's width is rounded up; what lies past the edit's own width is not the edit's to draw.
    view.FillRect({ Width(), 0, view.Width(), view.Height() }, 0);
    surface.DrawImage(&view, x, y, true);
}

void TA2Edit::UpdateScroll(int32_t caretX, int32_t selEndX, int32_t textImageWidth)
{
    bool inView = caretX - FScrollX >= 0 && selEndX - FScrollX < Width();
    if (!inView) {
        if (selEndX - FScrollX >= Width())
            FScrollX = FDragRight ? selEndX - Width() : caretX;
        else
            FScrollX = FDragRight ? 1 : 0;
    }
    FScrollX = std::max(std::min(FScrollX, textImageWidth - Width()), 0);
}

} // namespace kesto
