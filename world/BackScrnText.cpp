// The back buffer's text over actors and things: names, speech bubbles, signs and health bars.
#include "world/BackScrn.h"

#include "gfx/A2Text.h"
#include "gfx/A2TextBitmap.h"
#include "platform/StrUtils.h"
#include "platform/StringList.h"

#include <algorithm>

namespace kesto {

namespace {

    // Text left over after this many lines is dropped.
    constexpr int32_t kSpeechLines = 11;
    // A line takes further words until it is wider than this, so finished lines are usually
    // somewhat wider.
    constexpr int32_t kSpeechWidth = 80;
    constexpr int32_t kSpeechMaxWidth = 160;
    constexpr int32_t kSpeechCut = 20;
    constexpr int32_t kSignTextWidth = 80;
    constexpr uint16_t kWhite = A2RGB(31, 31, 31);

} // namespace

// Bytes from 0x80 up count as the first half of a pair. For two plain letters followed by a pair,
// a count of 3 steps through 1, 2 and 4 and returns all four bytes. A negative count returns an
// empty head.
std::string SplitDoubleByte(std::string& text, int32_t count)
{
    size_t end = 0;
    size_t wanted = static_cast<size_t>(std::max(count, 0));
    while (end < wanted && end < text.size())
        end += static_cast<unsigned char>(text[end]) >= 0x80 ? 2 : 1;
    // A lead byte at the very end of the text would push end one past the size.
    end = std::min(end, text.size());
    std::string head = text.substr(0, end);
    text.erase(0, end);
    return head;
}

void TBackScreen::ShadowedText(int32_t x, int32_t y, std::string_view text, uint16_t color, uint16_t shadow)
{
    // The shadow goes first so that the text covers it where they overlap.
    A2TextOut(FFonts, FSurface, x + 1, y + 1, text, shadow);
    A2TextOut(FFonts, FSurface, x, y, text, color);
}

void TBackScreen::DrawName(int32_t x, uint16_t color, std::string_view text, int32_t y)
{
    size_t comma = text.find(',');
    std::string_view first = text.substr(0, comma);
    // For "A,B,C" the first line is "A" and the second "B"; what follows the second comma is not
    // shown. Without a comma the whole text is the first line.
    std::string_view rest = comma == std::string_view::npos ? std::string_view {} : text.substr(comma + 1);
    std::string_view second = rest.substr(0, rest.find(','));
    int32_t bx = ToScreenX(x);
    int32_t by = ToScreenY(y);
    ShadowedText(bx - A2TextWidth(FFonts, first) / 2, by - 16, first, color, A2RGB(3, 3, 3));
    if (!second.empty())
        ShadowedText(bx - A2TextWidth(FFonts, second) / 2, by - 32, second, kWhite, A2RGB(2, 2, 2));
}

void TBackScreen::WrapSpeech(TStringList& lines, std::string text)
{
    lines.Clear();
    while (lines.Count() < kSpeechLines && !text.empty()) {
        std::string line;
        // The width is tested before a word is added. A line of 78 pixels still takes a word of 60
        // and ends at 138, which is within the 160 limit.
        while (FTextBitmap.TextBitmapTextWidth(line) <= kSpeechWidth && !text.empty()) {
            std::string word;
            SplitAtText(text, ' ', word);
            line += word + " ";
            if (FTextBitmap.TextBitmapTextWidth(line) > kSpeechMaxWidth) {
                // A cut line is full: going on would take the cut-off part back and cut it again forever
                // when the head is narrow.
                std::string head = SplitDoubleByte(line, kSpeechCut);
                // The cut-off part still ends in the space added above, so it stays separated from
                // the next word when it is put back.
                text = line + text;
                line = head;
                break;
            }
        }
        lines.Add(line);
    }
}

void TBackScreen::DrawSpeech(int32_t x, uint16_t color, const TStringList& lines, int32_t y)
{
    int32_t count = lines.Count();
    if (count == 0)
        return;
    TTextSize extent = A2TextExtent(FFonts, lines);
    // Lines are one pixel apart. Three lines of height 12 take 36 + 2 = 38 pixels, and the bubble
    // is 44 high.
    int32_t total = count * extent.Height + count - 1;
    TA2Image bubble(extent.Width + 8, total + 6, 0, 0);
    // Pixels left at the marker value are not drawn but darken the background, which makes the
    // bubble translucent.
    bubble.Clear(kA2ShadowMarker);
    for (int32_t i = 0; i < count; ++i)
        A2TextOut(FFonts, bubble, 8, 3 + i * (extent.Height + 1) + 1, lines[i], A2RGB(3, 3, 3));
    for (int32_t i = 0; i < count; ++i)
        A2TextOut(FFonts, bubble, 7, 3 + i * (extent.Height + 1), lines[i], color);
    int32_t left = ToScreenX(x) - (extent.Width + 8) / 2;
    // The bubble's bottom edge stays 36 pixels above the point, so more lines make it grow
    // upwards.
    int32_t top = ToScreenY(y) - 36 - (total + 6);
    FSurface.DrawImageShade(&bubble, left, top, kA2ShadowMarker, A2Tables().DarkenTable4);
}

void TBackScreen::DrawSign(const TA2Image* sign, std::string_view text, int32_t x, int32_t y)
{
    DrawPlain(sign, x, y, true);
    std::string rest(text);
    std::string shown;
    CutTextByWidth(FFonts, rest, kSignTextWidth, shown);
    // The dot is added after the cut, so the shown text can be a little wider than the limit.
    if (!rest.empty())
        shown += ".";
    int32_t left = ToScreenX(x) - A2TextWidth(FFonts, shown) / 2 + 2;
    // Without a sign picture the text is still drawn, as if its hot spot were 0.
    int32_t top = (sign != nullptr ? sign->Py() : 0) + ToScreenY(y) + 6;
    ShadowedText(left, top, shown, kWhite, A2RGB(0, 0, 0));
}

void TBackScreen::DrawHealthBar(int32_t x, int32_t y, int32_t lift, int32_t percent)
{
    int32_t bx = ToScreenX(x) - 10;
    int32_t by = ToScreenY(y) - lift;
    // One pixel stands for 5 percent: 73 fills 14 pixels, and anything below 5 leaves the bar
    // empty.
    int32_t filled = std::clamp(percent, 0, 100) / 5;
    for (int32_t row = 0; row < 2; ++row) {
        FSurface.HLine(bx, by + row, 20, A2RGB(5, 5, 5));
        FSurface.HLine(bx, by + row, filled, A2RGB(22, 5, 5));
    }
}

} // namespace kesto
