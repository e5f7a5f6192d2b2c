// Text functions over the glyph cache.
#include "gfx/A2Text.h"

#include "gfx/A2Img.h"
#include "platform/StringList.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace kesto {

namespace {

    // Walks byte strings character by character and draws, measures or cuts them by glyph width.
    // ForEachChar and NextChar do the walking for all of these, so drawing and measuring split a
    // text alike. Most functions take cached glyphs from the font object; the spaced drawing makes
    // a new glyph for each character, and the form measurements ask the font object for the extent
    // of the whole text.
    constexpr int32_t kFormFontPoints = 9;

    /// Calls `each(code)` for every character.
    template <class TFn> void ForEachChar(std::string_view text, TFn&& each)
    {
        size_t pos = 1;
        uint16_t code = 0;
        while (NextChar(text, pos, code))
            each(code);
    }

} // namespace

bool NextChar(std::string_view text, size_t& pos, uint16_t& code)
{
    // Position 0 would wrap in `pos - 1`. After the last character `pos` lies past the size, which
    // ends the callers' loops.
    if (pos < 1 || pos > text.size())
        return false;
    auto lead = static_cast<uint8_t>(text[pos - 1]);
    if (lead < 0x80 || pos == text.size()) {
        code = lead;
        pos += 1;
        return true;
    }
    // The lead byte is the low one: bytes A4 40 give code 0x40A4.
    code = static_cast<uint16_t>(lead | static_cast<uint8_t>(text[pos]) << 8);
    pos += 2;
    return true;
}

int32_t CharCount(std::string_view text)
{
    int32_t count = 0;
    ForEachChar(text, [&count](uint16_t) { ++count; });
    return count;
}

void A2TextOut(
    TA2FontClass& fonts, TA2Image& surface, int32_t x, int32_t y, std::string_view text, uint16_t color)
{
    ForEachChar(text, [&](uint16_t code) {
        if (const TA2Image* glyph = fonts.GetGlyph(code)) {
            surface.DrawImageColor(glyph, x, y, color);
            x += glyph->Width() + 1;
        }
    });
}

int32_t A2TextWidth(TA2FontClass& fonts, std::string_view text)
{
    int32_t width = 0;
    ForEachChar(text, [&](uint16_t code) {
        if (const TA2Image* glyph = fonts.GetGlyph(code))
            width += glyph->Width() + 1;
    });
    return width;
}

int32_t A2TextHeight(TA2FontClass& fonts, std::string_view text)
{
    int32_t height = 0;
    ForEachChar(text, [&](uint16_t code) {
        if (const TA2Image* glyph = fonts.GetGlyph(code))
            height = std::max(height, glyph->Height());
    });
    return height;
}

TTextSize A2TextExtent(TA2FontClass& fonts, const TStringList& strings)
{
    TTextSize extent;
    for (const std::string& line : strings.Items()) {
        extent.Width = std::max(extent.Width, A2TextWidth(fonts, line));
        extent.Height = std::max(extent.Height, A2TextHeight(fonts, line));
    }
    return extent;
}

void CutTextByWidth(TA2FontClass& fonts, std::string& text, int32_t maxWidth, std::string& head)
{
    head.clear();
    if (text.empty() || maxWidth <= 0)
        return;
    int64_t sum = 0;
    size_t pos = 1;
    uint16_t code = 0;
    for (size_t start = pos; NextChar(text, pos, code); start = pos) {
        // `pos` is already past the character, so `start - 1` and `pos - start` delimit its bytes.
        // Glyphs 6 wide count 8 each (6 + 1 + 1): with maxWidth 20 the sums are 8, 16, 24, and the
        // head gets two characters.
        sum += A2TextWidth(fonts, std::string_view(text).substr(start - 1, pos - start)) + 1;
        if (sum > maxWidth) {
            head = text.substr(0, start - 1);
            text.erase(0, start - 1);
            return;
        }
    }
    head = std::move(text);
    text.clear();
}

void A2TextOutSpaced(TA2FontClass& fonts, TA2Image& surface, int32_t x, int32_t y, uint16_t color,
    std::string_view text, const TSpacedText& layout)
{
    int64_t count = CharCount(text);
    bool vertical = layout.Direction == TTextDirection::Vertical;
    int64_t run = vertical ? y : x;
    ForEachChar(text, [&](uint16_t code) {
        std::unique_ptr<TA2Image> glyph = fonts.MakeGlyph(code, layout.FontName, layout.Size, layout.Style);
        // `run` does not move for a missing glyph, yet the character still counts in `count`.
        if (!glyph)
            return;
        int64_t extent = vertical ? glyph->Height() : glyph->Width();
        // `count` cannot be 0 here, since this runs once per character. With 4 cells, spacing 2,
        // two characters and glyphs 12 wide, the step is (48 + 6 + 10) / 2 / 2 - 6 = 10: the first
        // glyph lands at x + 10, the second at x + 10 + 14 + 10 = x + 34.
        run += ((layout.Cells * extent + (layout.Cells - 1) * int64_t { layout.Spacing } + 10) / count) / 2
            - extent / 2;
        // The sum is kept in 64 bits and limited here, so extreme layouts cannot wrap to a
        // position on the other side.
        auto at = static_cast<int32_t>(std::clamp<int64_t>(
            run, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        surface.DrawImageColor(glyph.get(), vertical ? x : at, vertical ? at : y, color);
        run += extent + layout.Spacing;
    });
}

int32_t FormTextWidth(TA2FontClass& fonts, std::string_view text)
{
    return fonts.TextExtent(text, fonts.FontName(), kFormFontPoints).Width;
}

int32_t FormTextHeight(TA2FontClass& fonts, std::string_view text)
{
    return fonts.TextExtent(text, fonts.FontName(), kFormFontPoints).Height;
}

} // namespace kesto
