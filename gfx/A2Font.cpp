// The glyph cache: characters rendered once into trimmed 16-bit glyph images, and per-face text metrics.
#include "gfx/A2Font.h"

#include "gfx/A2Text.h"
#include "platform/Big5.h"
#include "platform/Errors.h"

#include <algorithm>

namespace kesto {

namespace {

    constexpr size_t kCodeCount = 65536;
    /// Cached glyphs are drawn in a Ming face that covers Big5, the counterpart of the Song face the
    /// interface was laid out with (its 12-pixel bitmaps have the same cells: 6 pixels for Latin, 12 for
    /// Chinese). Where it is missing, fontconfig's substitute and the per-character fallback apply.
    constexpr std::string_view kGlyphFace = "AR PL UMing TW";
    constexpr int32_t kGlyphPoints = 9;

    /// Points to pixels at 96 dpi, rounded half away from zero as the window system's MulDiv does.
    int PixelsForPoints(int32_t points)
    {
        int64_t scaled = int64_t { points } * 96;
        return static_cast<int>((scaled >= 0 ? scaled + 36 : scaled - 36) / 72);
    }

    /// The code's bytes, low byte first, up to the first zero byte.
    std::string CodeText(uint16_t code)
    {
        std::string text;
        if ((code & 0xFF) == 0)
            return text;
        text += static_cast<char>(code & 0xFF);
        if ((code >> 8) != 0)
            text += static_cast<char>(code >> 8);
        return text;
    }

    /// Bytes that are not exactly one Big5 character (a lone lead byte) are drawn as the replacement mark.
    char32_t CodePointOf(std::string_view text)
    {
        std::u32string points = CodePointsFromBig5(text);
        return points.size() == 1 ? points[0] : U'\uFFFD';
    }

    /// Ink levels keep five bits in red and blue and leave green 0, so that no glyph pixel reads as a
    /// green-only grey level, which the tinting blits recolour. Coverage below 8 of 255 is background.
    uint16_t InkOf(uint8_t grey)
    {
        auto level = static_cast<uint16_t>(grey >> 3);
        return static_cast<uint16_t>(level << 10 | level);
    }

    /// Puts the coverage bitmap at its place in the text cell (pen at x = shift on the baseline), clipped.
    void Stamp(TA2Image& image, const TGlyphBitmap& glyph, int32_t shift)
    {
        KESTO_ASSERT(
            glyph.Grey.size() >= static_cast<size_t>(glyph.Width) * static_cast<size_t>(glyph.Height));
        std::span<uint16_t> bits = image.Bits();
        int32_t top = glyph.Ascent - glyph.Top;
        int32_t left = glyph.Left + shift;
        for (int32_t by = std::max(0, -top); by < glyph.Height && top + by < image.Height(); ++by) {
            for (int32_t bx = std::max(0, -left); bx < glyph.Width && left + bx < image.Width(); ++bx) {
                uint16_t ink = InkOf(glyph.Grey[static_cast<size_t>(by) * static_cast<size_t>(glyph.Width)
                    + static_cast<size_t>(bx)]);
                uint16_t& pixel = bits[static_cast<size_t>(top + by) * static_cast<size_t>(image.Width())
                    + static_cast<size_t>(left + bx)];
                pixel = std::max(pixel, ink);
            }
        }
    }

} // namespace

TA2FontClass::TA2FontClass(IGlyphRenderer& renderer)
    : FRenderer(renderer)
    , FGlyphs(kCodeCount)
    , FTried(kCodeCount, false)
{
}

const TA2Image* TA2FontClass::GetGlyph(uint16_t code)
{
    if (code == 0)
        return nullptr;
    if (!FTried[code]) {
        FTried[code] = true;
        FGlyphs[code] = Render(code, kGlyphFace, PixelsForPoints(kGlyphPoints), TFontStyle::Normal);
    }
    return FGlyphs[code].get();
}

std::unique_ptr<TA2Image> TA2FontClass::MakeGlyph(
    uint16_t code, std::string_view fontName, int32_t size, TFontStyle style)
{
    return Render(code, Big5ToUtf8(fontName), PixelsForPoints(size), style);
}

// The character is drawn into a cell of its advance and the face's line height, its top on the cell's
// top, then trimmed to its ink. A face without a bold variant is made bold the way the window system
// does it: the ink is overstruck one pixel to the right and the advance grows by one.
std::unique_ptr<TA2Image> TA2FontClass::Render(
    uint16_t code, std::string_view family, int pixelSize, TFontStyle style)
{
    std::optional<TGlyphBitmap> glyph = RenderCode(code, family, pixelSize);
    if (!glyph)
        return nullptr;
    int32_t bold = style == TFontStyle::Bold ? 1 : 0;
    int32_t width = glyph->Advance + bold;
    int32_t height = glyph->Ascent + glyph->Descent;
    if (width <= 0 || height <= 0)
        return nullptr;
    auto image = std::make_unique<TA2Image>(width, height, 0, 0);
    for (int32_t shift = 0; shift <= bold; ++shift)
        Stamp(*image, *glyph, shift);
    image->TrimWidth();
    return image;
}

TTextSize TA2FontClass::TextExtent(std::string_view text, std::string_view fontName, int32_t size)
{
    std::string family = Big5ToUtf8(fontName);
    int pixelSize = PixelsForPoints(size);
    TFaceMetrics& face = FMetrics[{ family, pixelSize }];
    TTextSize extent;
    size_t pos = 1;
    uint16_t code = 0;
    while (NextChar(text, pos, code)) {
        auto found = face.find(code);
        if (found == face.end()) {
            std::optional<TGlyphBitmap> glyph = RenderCode(code, family, pixelSize);
            std::optional<TMetrics> metrics;
            if (glyph)
                metrics = TMetrics { glyph->Advance, glyph->Ascent + glyph->Descent };
            found = face.emplace(code, metrics).first;
        }
        if (found->second) {
            extent.Width += found->second->Advance;
            extent.Height = std::max(extent.Height, found->second->Height);
        }
    }
    return extent;
}

std::optional<TGlyphBitmap> TA2FontClass::RenderCode(uint16_t code, std::string_view family, int pixelSize)
{
    std::string text = CodeText(code);
    if (text.empty())
        return std::nullopt;
    return FRenderer.RenderChar(family, CodePointOf(text), pixelSize);
}

} // namespace kesto
