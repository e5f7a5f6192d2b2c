// Modal message boxes: layout, drawing into the picture, and the answer taken from the box's input.
#include "platform/MessageBoxWindow.h"

#include "platform/Backend.h"
#include "platform/Big5.h"
#include "platform/FontService.h"
#include "platform/MainLoop.h"

#include <algorithm>
#include <map>
#include <optional>

namespace kesto {

namespace {

    // Draws a modal box over the last picture, waits for an answer and puts the picture back. A
    // call makes a TBox on the stack, lays it out once, presents it, and then runs the loop with a
    // handler that feeds input to the box and redraws it after a visible change. The layout
    // computed at the start serves both drawing and hit testing, so what the player sees is what a
    // click meets. When the backend cannot draw, the system's own dialog is asked instead.
    constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>(r << 10 | g << 5 | b); }

    constexpr uint16_t kFace = Rgb(24, 24, 24);
    constexpr uint16_t kLight = Rgb(31, 31, 31);
    constexpr uint16_t kShadow = Rgb(16, 16, 16);
    constexpr uint16_t kDark = Rgb(4, 4, 4);
    constexpr uint16_t kCaptionBar = Rgb(0, 0, 16);
    constexpr uint16_t kCaptionText = Rgb(31, 31, 31);
    constexpr uint16_t kText = Rgb(0, 0, 0);

    constexpr int kMargin = 14;
    constexpr int kCaptionHeight = 20;
    // Limits both the wrapping of the text and the share a long caption has in the box width.
    constexpr int kLongestLine = 440;
    constexpr int kNarrowestBox = 220;
    constexpr int kButtonWidth = 72;
    constexpr int kButtonHeight = 24;
    constexpr int kButtonGap = 12;

    // Mixes two pixels of five bits per channel, one channel at a time. Coverage 0 keeps `under`
    // and 255 gives `ink` exactly; black at coverage 128 over a channel of 24 gives 24 - 24 * 128
    // / 255 = 12.
    uint16_t Blend(uint16_t under, uint16_t ink, int coverage)
    {
        auto mix = [&](int shift) {
            int a = (under >> shift) & 31;
            int b = (ink >> shift) & 31;
            return (a + (b - a) * coverage / 255) << shift;
        };
        return static_cast<uint16_t>(mix(10) | mix(5) | mix(0));
    }

    // Clips the rectangle to the picture first, so a box partly or wholly outside it writes no
    // pixel out of bounds. An empty or negative size draws nothing.
    void FillRect(TPicture& picture, const TBoxRect& rect, uint16_t colour)
    {
        int left = std::max(rect.X, 0);
        int right = std::min(rect.X + rect.Width, picture.Width);
        for (int y = std::max(rect.Y, 0); y < std::min(rect.Y + rect.Height, picture.Height); ++y) {
            for (int x = left; x < right; ++x)
                picture.Pixels[static_cast<size_t>(y) * picture.Width + x] = colour;
        }
    }

    // A one-pixel edge: `topLeft` on the top and left sides, `bottomRight` on the others.
    void Edge(TPicture& picture, const TBoxRect& rect, uint16_t topLeft, uint16_t bottomRight)
    {
        FillRect(picture, { rect.X, rect.Y, rect.Width, 1 }, topLeft);
        FillRect(picture, { rect.X, rect.Y, 1, rect.Height }, topLeft);
        // Drawn after the top and left sides, so the top-right and bottom-left corners take
        // `bottomRight`.
        FillRect(picture, { rect.X, rect.Y + rect.Height - 1, rect.Width, 1 }, bottomRight);
        FillRect(picture, { rect.X + rect.Width - 1, rect.Y, 1, rect.Height }, bottomRight);
    }

    TBoxRect Inset(const TBoxRect& rect, int by)
    {
        return { rect.X + by, rect.Y + by, rect.Width - 2 * by, rect.Height - 2 * by };
    }

} // namespace

// One shown box: its texts, layout, focus and the answer once given.
class TMessageBoxWindow::TBox {
public:
    TBox(TFontService& fonts, const std::string& family, int pixelSize, const TPicture& under)
        : FFonts(fonts)
        , FFamily(family)
        , FPixelSize(pixelSize)
        , FUnder(under)
    {
        // With no picture presented yet, a black one of the standard size stands in, so layout and
        // drawing have real dimensions to work with.
        if (FUnder.Pixels.empty())
            FUnder = { kPictureWidth, kPictureHeight,
                std::vector<uint16_t>(size_t { kPictureWidth } * kPictureHeight) };
        const TGlyphBitmap* probe = Glyph(U'M');
        FAscent = probe != nullptr ? probe->Ascent : pixelSize;
        FLineHeight = probe != nullptr ? probe->Ascent + probe->Descent + 2 : pixelSize + 4;
    }

    void LayOut(std::string_view text, std::string_view caption, TMsgButtons buttons);
    const TMessageBoxLayout& Layout() const { return FLayout; }
    const TPicture& Under() const { return FUnder; }
    TPicture Draw();
    /// Applies one event; true when it changed what the box shows.
    bool Handle(const TInputEvent& event);
    const std::optional<TMsgResult>& Answer() const { return FAnswer; }

private:
    const TGlyphBitmap* Glyph(char32_t ch);
    int Advance(char32_t ch);
    int TextWidth(const std::u32string& text);
    std::vector<std::u32string> Wrap(const std::u32string& text);
    void DrawText(TPicture& picture, int x, int top, const std::u32string& text, uint16_t colour);
    void DrawButton(TPicture& picture, size_t index);
    int ButtonAt(int x, int y) const;

    TFontService& FFonts;
    std::string FFamily;
    int FPixelSize;
    // A copy of the picture, so it can be presented unchanged once the box goes.
    TPicture FUnder;
    int FAscent = 0;
    int FLineHeight = 0;
    // Characters that could not be rendered are kept as empty entries, so the font service is
    // asked once per character in the life of a box.
    std::map<char32_t, std::optional<TGlyphBitmap>> FGlyphs;
    std::u32string FCaption;
    std::vector<std::u32string> FLines;
    // Runs parallel to the layout's Buttons and Results: one index picks the rectangle, the answer
    // and the label.
    std::vector<std::u32string> FLabels;
    TMessageBoxLayout FLayout;
    TMsgButtons FButtons = TMsgButtons::Ok;
    size_t FFocus = 0;
    // Index of the button held down by the mouse, or -1 when there is none.
    int FPressed = -1;
    std::optional<TMsgResult> FAnswer;
};

// Gives null for a character the font service cannot render. The pointer stays valid while the box
// lives, because map entries do not move when others are added.
const TGlyphBitmap* TMessageBoxWindow::TBox::Glyph(char32_t ch)
{
    auto found = FGlyphs.find(ch);
    if (found == FGlyphs.end())
        found = FGlyphs.emplace(ch, FFonts.RenderChar(FFamily, ch, FPixelSize)).first;
    return found->second ? &*found->second : nullptr;
}

// A character without a glyph still takes half the pixel size, and drawing steps by the same
// amount, so measured and drawn widths agree.
int TMessageBoxWindow::TBox::Advance(char32_t ch)
{
    const TGlyphBitmap* glyph = Glyph(ch);
    return glyph != nullptr ? glyph->Advance : FPixelSize / 2;
}

int TMessageBoxWindow::TBox::TextWidth(const std::u32string& text)
{
    int width = 0;
    for (char32_t ch : text)
        width += Advance(ch);
    return width;
}

// Starts with one empty line, so `lines.back()` is valid and an empty text still yields a line.
// Carriage returns are dropped, which makes CR LF a single break. With characters 12 wide, 36 fill
// 432 pixels; the 37th would reach 444, past 440, and opens a new line.
std::vector<std::u32string> TMessageBoxWindow::TBox::Wrap(const std::u32string& text)
{
    std::vector<std::u32string> lines(1);
    int width = 0;
    for (char32_t ch : text) {
        if (ch == U'\r')
            continue;
        if (ch == U'\n') {
            lines.emplace_back();
            width = 0;
            continue;
        }
        int advance = Advance(ch);
        // Chinese text has no spaces to break at, so long lines break between any two characters.
        if (width + advance > kLongestLine && !lines.back().empty()) {
            lines.emplace_back();
            width = 0;
        }
        lines.back().push_back(ch);
        width += advance;
    }
    return lines;
}

// Must run once, before Draw and Handle: it appends to the buttons, results and labels without
// clearing them.
void TMessageBoxWindow::TBox::LayOut(std::string_view text, std::string_view caption, TMsgButtons buttons)
{
    FButtons = buttons;
    FCaption = CodePointsFromUtf8(caption);
    FLines = Wrap(CodePointsFromUtf8(text));
    // Text that would not fit the picture is cut, so the buttons always stay on screen.
    int roomForLines = (FUnder.Height - kCaptionHeight - 3 * kMargin - kButtonHeight - 6) / FLineHeight;
    // Keeps at least one line. With a picture 480 high and lines of 16, (480 - 20 - 42 - 24 - 6) /
    // 16 leaves room for 24.
    FLines.resize(std::clamp<size_t>(FLines.size(), 1, static_cast<size_t>(std::max(roomForLines, 1))));
    std::vector<TMsgButton> specs = MessageBoxButtons(buttons);
    int textWidth = 0;
    for (const auto& line : FLines)
        textWidth = std::max(textWidth, TextWidth(line));
    // The last button has no gap after it: two buttons take 2 * 84 - 12 = 156 pixels.
    int buttonsWidth = static_cast<int>(specs.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    int width
        = std::max({ textWidth, buttonsWidth, std::min(TextWidth(FCaption), kLongestLine) }) + 2 * kMargin;
    // A lone OK button under a short text needs 72 + 28 = 100 pixels and is widened to 220; the
    // picture's width is the upper limit.
    width = std::min(std::max(width, kNarrowestBox), FUnder.Width);
    int height
        = kCaptionHeight + 3 * kMargin + static_cast<int>(FLines.size()) * FLineHeight + kButtonHeight + 6;
    FLayout.Box = { (FUnder.Width - width) / 2, (FUnder.Height - height) / 2, width, height };
    int buttonX = FLayout.Box.X + (width - buttonsWidth) / 2;
    // Measured up from the bottom edge, which leaves the extra 6 pixels of the height between the
    // text and the buttons: a gap of 20 instead of 14.
    int buttonY = FLayout.Box.Y + height - kMargin - kButtonHeight;
    for (const auto& spec : specs) {
        FLayout.Buttons.push_back({ buttonX, buttonY, kButtonWidth, kButtonHeight });
        FLayout.Results.push_back(spec.Result);
        FLabels.push_back(CodePointsFromUtf8(spec.Label));
        buttonX += kButtonWidth + kButtonGap;
    }
}

void TMessageBoxWindow::TBox::DrawText(
    TPicture& picture, int x, int top, const std::u32string& text, uint16_t colour)
{
    int baseline = top + FAscent;
    for (char32_t ch : text) {
        if (const TGlyphBitmap* glyph = Glyph(ch)) {
            for (int gy = 0; gy < glyph->Height; ++gy) {
                // `Top` is how far the glyph's first row lies above the baseline, so characters of
                // different heights line up.
                int py = baseline - glyph->Top + gy;
                for (int gx = 0; gx < glyph->Width; ++gx) {
                    int px = x + glyph->Left + gx;
                    uint8_t coverage = glyph->Grey[static_cast<size_t>(gy) * glyph->Width + gx];
                    // Clipping is against the picture, not the box; pixels without coverage are
                    // skipped.
                    if (coverage == 0 || px < 0 || py < 0 || px >= picture.Width || py >= picture.Height)
                        continue;
                    uint16_t& pixel = picture.Pixels[static_cast<size_t>(py) * picture.Width + px];
                    pixel = Blend(pixel, colour, coverage);
                }
            }
        }
        x += Advance(ch);
    }
}

void TMessageBoxWindow::TBox::DrawButton(TPicture& picture, size_t index)
{
    const TBoxRect& rect = FLayout.Buttons[index];
    bool pressed = FPressed == static_cast<int>(index);
    FillRect(picture, rect, kFace);
    // The focused button gets a dark ring, and its bevel moves one pixel inward to make room for
    // it.
    if (index == FFocus)
        Edge(picture, rect, kDark, kDark);
    TBoxRect inner = index == FFocus ? Inset(rect, 1) : rect;
    // Swapping the light and dark sides makes the button look sunken; the label moves one pixel
    // down and right with it.
    Edge(picture, inner, pressed ? kShadow : kLight, pressed ? kLight : kDark);
    int shift = pressed ? 1 : 0;
    int labelX = rect.X + (rect.Width - TextWidth(FLabels[index])) / 2 + shift;
    int labelTop = rect.Y + (rect.Height - FLineHeight) / 2 + 1 + shift;
    DrawText(picture, labelX, labelTop, FLabels[index], kText);
}

TPicture TMessageBoxWindow::TBox::Draw()
{
    // Each drawing starts from the untouched picture, so blended text does not darken over
    // repeated redraws and an old focus ring leaves no trace.
    TPicture picture = FUnder;
    const TBoxRect& box = FLayout.Box;
    FillRect(picture, box, kFace);
    Edge(picture, box, kLight, kDark);
    Edge(picture, Inset(box, 1), kFace, kShadow);
    TBoxRect bar { box.X + 3, box.Y + 3, box.Width - 6, kCaptionHeight - 2 };
    FillRect(picture, bar, kCaptionBar);
    DrawText(picture, bar.X + 4, bar.Y + (bar.Height - FLineHeight) / 2 + 1, FCaption, kCaptionText);
    int top = box.Y + kCaptionHeight + kMargin;
    for (const auto& line : FLines) {
        DrawText(picture, box.X + kMargin, top, line, kText);
        top += FLineHeight;
    }
    for (size_t i = 0; i < FLayout.Buttons.size(); ++i)
        DrawButton(picture, i);
    return picture;
}

int TMessageBoxWindow::TBox::ButtonAt(int x, int y) const
{
    for (size_t i = 0; i < FLayout.Buttons.size(); ++i) {
        if (FLayout.Buttons[i].Contains(x, y))
            return static_cast<int>(i);
    }
    return -1;
}

// Keys that answer return false, since the closing box needs no redraw. A mouse release returns
// true even when it answers, so the caller checks Answer as well.
bool TMessageBoxWindow::TBox::Handle(const TInputEvent& event)
{
    size_t count = FLayout.Buttons.size();
    switch (event.Kind) {
    case TEventKind::MouseDown:
        if (event.Button != TMouseButton::Left || ButtonAt(event.X, event.Y) < 0)
            return false;
        FPressed = ButtonAt(event.X, event.Y);
        // Pressing a button also moves the focus to it, and the focus stays there if the release
        // lands elsewhere.
        FFocus = static_cast<size_t>(FPressed);
        return true;
    case TEventKind::MouseUp:
        if (event.Button != TMouseButton::Left || FPressed < 0)
            return false;
        // The answer counts only when the release is over the button that was pressed; dragging
        // off it first cancels the click.
        if (ButtonAt(event.X, event.Y) == FPressed)
            FAnswer = FLayout.Results[static_cast<size_t>(FPressed)];
        FPressed = -1;
        return true;
    case TEventKind::KeyDown:
        if (event.Key == vk::Return || event.Key == vk::Space) {
            FAnswer = FLayout.Results[FFocus];
        } else if (event.Key == vk::Escape) {
            // On a Yes/No box this stores no answer, so the box stays open.
            FAnswer = MessageBoxEscapeAnswer(FButtons);
        } else if (event.Key == vk::Tab || event.Key == vk::Right || event.Key == vk::Down) {
            FFocus = (FFocus + 1) % count;
            return true;
        } else if (event.Key == vk::Left || event.Key == vk::Up) {
            // Adding `count` first keeps the unsigned index from wrapping below zero: from 0 with
            // two buttons, (0 + 2 - 1) % 2 = 1.
            FFocus = (FFocus + count - 1) % count;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The loop and the font service are kept by reference, so both must outlive this object.
TMessageBoxWindow::TMessageBoxWindow(TMainLoop& loop, TFontService& fonts, std::string family, int pixelSize)
    : FLoop(loop)
    , FFonts(fonts)
    , FFamily(std::move(family))
    , FPixelSize(pixelSize)
{
}

TMsgResult TMessageBoxWindow::Show(std::string_view text, std::string_view caption, TMsgButtons buttons)
{
    return ShowUtf8(Big5ToUtf8(text), Big5ToUtf8(caption), buttons);
}

TMsgResult TMessageBoxWindow::ShowUtf8(std::string_view text, std::string_view caption, TMsgButtons buttons)
{
    IBackend& backend = FLoop.Backend();
    if (!backend.CanDraw()) {
        // Nothing can be drawn (no window yet, as at the start-up file check): the window system's
        // own dialog asks instead of a box nobody could see or answer.
        if (auto answer = backend.ShowSystemMessageBox(text, caption, buttons))
            return *answer;
        // When the system dialog gives no answer either, the result is what Esc would give, or No
        // on a Yes/No box.
        return MessageBoxEscapeAnswer(buttons).value_or(MessageBoxButtons(buttons).back().Result);
    }
    TBox box(FFonts, FFamily, FPixelSize, backend.LastPicture());
    box.LayOut(text, caption, buttons);
    backend.Present(box.Draw());
    // The layout belongs to the box on this stack frame; a box opened while this one waits is
    // pushed above it, so Current gives the innermost.
    FShown.push_back(&box.Layout());
    // Removes the entry on every way out, exceptions included. Declared after `box`, it is
    // destroyed before it, so the list does not keep a pointer to a dead layout.
    struct TPop {
        std::vector<const TMessageBoxLayout*>& Shown;
        ~TPop() { Shown.pop_back(); }
    } pop { FShown };
    TMainLoop::TInputHandler sink = [&](const TInputEvent& event) {
        // Once there is an answer nothing more is drawn, as the picture underneath is about to
        // return.
        if (box.Handle(event) && !box.Answer())
            backend.Present(box.Draw());
    };
    FLoop.RunModal(sink, [&] { return box.Answer().has_value(); });
    backend.Present(box.Under());
    // A loop that quits under the box gets the answer Esc gives, else the last button's (No).
    return box.Answer().value_or(MessageBoxEscapeAnswer(buttons).value_or(box.Layout().Results.back()));
}

} // namespace kesto
