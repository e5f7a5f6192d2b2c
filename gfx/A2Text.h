// Text on 16-bit surfaces: walking Big5 characters, drawing and measuring them with the glyph cache.
#pragma once

#include "gfx/A2Font.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesto {

class TA2Image;
class TStringList;

enum class TTextDirection { Horizontal, Vertical };

/// How A2TextOutSpaced lays out its characters: uncached glyphs of a face (size in points), each centred
/// in a cell, `Cells` cells and `Spacing` pixels apart.
struct TSpacedText {
    std::string FontName {};
    int32_t Size = 9;
    TFontStyle Style = TFontStyle::Normal;
    TTextDirection Direction = TTextDirection::Horizontal;
    int32_t Spacing = 0;
    int32_t Cells = 1;
};

/// Reads the character at the 1-based byte position `pos` and advances `pos` past it. A byte below 0x80
/// is a character; a byte of 0x80 or more leads a two-byte character, code = lead + trail * 256, except as
/// the last byte, where it stands alone. False, with nothing changed, when `pos` is not in the text.
bool NextChar(std::string_view text, size_t& pos, uint16_t& code);

/// The number of characters as NextChar walks them.
int32_t CharCount(std::string_view text);

/// Stamps the glyphs from (x, y), the top-left corner, each glyph width + 1 after the last; characters
/// without a glyph take no room. Clipped by the surface only.
void A2TextOut(
    TA2FontClass& fonts, TA2Image& surface, int32_t x, int32_t y, std::string_view text, uint16_t color);

/// How far A2TextOut advances: the sum of glyph width + 1 over the characters that have a glyph. A
/// character without a glyph adds nothing here as in the drawing, so carets, selections and centred
/// captions placed by this width stay on the drawn letters.
int32_t A2TextWidth(TA2FontClass& fonts, std::string_view text);

/// The tallest glyph; 0 for a text without glyphs.
int32_t A2TextHeight(TA2FontClass& fonts, std::string_view text);

/// The largest A2TextWidth and A2TextHeight over the lines.
TTextSize A2TextExtent(TA2FontClass& fonts, const TStringList& strings);

/// Moves the longest head of `text` that fits `maxWidth` pixels into `head` and leaves the rest in `text`;
/// every character counts its A2TextWidth + 1, and two-byte characters are never split. The head is empty
/// when the first character alone does not fit.
void CutTextByWidth(TA2FontClass& fonts, std::string& text, int32_t maxWidth, std::string& head);

/// Draws each character with a new glyph of the layout's face, centred in its cell along the direction.
void A2TextOutSpaced(TA2FontClass& fonts, TA2Image& surface, int32_t x, int32_t y, uint16_t color,
    std::string_view text, const TSpacedText& layout);

/// The text's width and height in the interface font (FontName of the cache) at 9 points, as the
/// window system measures it for the main window.
int32_t FormTextWidth(TA2FontClass& fonts, std::string_view text);
int32_t FormTextHeight(TA2FontClass& fonts, std::string_view text);

} // namespace kesto
