// A glyph renderer of known shapes for the text tests, counting what it is asked for.
#pragma once

#include "gfx/A2Font.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace kesto::test {

/// Every character is a solid block `Ink` columns wide (5 unless set), one column right of the pen, rows
/// 1..8 of a 12-pixel line (ascent 10, descent 2), advancing Ink + 2; a space has no ink. A trimmed glyph
/// is therefore Ink + 1 wide and 12 high. `Shape` may replace the whole bitmap of a character.
class TFakeGlyphs final : public IGlyphRenderer {
public:
    std::map<char32_t, int> Ink;
    std::set<char32_t> Missing;
    std::function<std::optional<TGlyphBitmap>(char32_t)> Shape;

    std::map<char32_t, int> Calls;
    std::string LastFamily;
    int LastPixelSize = 0;

    std::optional<TGlyphBitmap> RenderChar(std::string_view family, char32_t ch, int pixelSize) override
    {
        ++Calls[ch];
        LastFamily = family;
        LastPixelSize = pixelSize;
        if (Missing.contains(ch))
            return std::nullopt;
        if (Shape)
            return Shape(ch);
        int ink = ch == U' ' ? 0 : Ink.contains(ch) ? Ink.at(ch) : 5;
        return Block(ink, 8, 1, 9, ink + 2);
    }

    /// A full-coverage block with the 12-pixel line metrics.
    static TGlyphBitmap Block(int width, int height, int left, int top, int advance)
    {
        TGlyphBitmap glyph;
        glyph.Width = width;
        glyph.Height = height;
        glyph.Left = left;
        glyph.Top = top;
        glyph.Advance = advance;
        glyph.Ascent = 10;
        glyph.Descent = 2;
        glyph.Grey.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
        return glyph;
    }
};

} // namespace kesto::test
