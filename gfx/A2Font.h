// TA2FontClass: the glyph cache that text on 16-bit surfaces is stamped from, and text measuring by face.
#pragma once

#include "gfx/A2Img.h"
#include "platform/FontService.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kesto {

/// The styles glyphs are made in; decorative map text is the only user of another style than Normal.
enum class TFontStyle { Normal, Bold };

/// Renders single characters of a face; TFontServiceGlyphs is the real one, tests substitute their own.
class IGlyphRenderer {
public:
    virtual ~IGlyphRenderer() = default;
    /// Nothing when no face covers the character or the size is out of range.
    virtual std::optional<TGlyphBitmap> RenderChar(std::string_view family, char32_t ch, int pixelSize) = 0;
};

/// The glyph renderer over FreeType and fontconfig; the service must outlive it.
class TFontServiceGlyphs final : public IGlyphRenderer {
public:
    explicit TFontServiceGlyphs(TFontService& service)
        : FService(service)
    {
    }
    std::optional<TGlyphBitmap> RenderChar(std::string_view family, char32_t ch, int pixelSize) override
    {
        return FService.RenderChar(family, ch, pixelSize);
    }

private:
    TFontService& FService;
};

/// A text's size as the window system measures it: the sum of the advances and the tallest line height.
struct TTextSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

/// Character codes are 1..65535: a single byte, or a Big5 lead byte in the low 8 bits and the trail byte
/// in the high 8 bits. Font names are Big5 bytes, as settings and interface texts hold them.
class TA2FontClass {
public:
    /// The renderer must outlive the cache.
    explicit TA2FontClass(IGlyphRenderer& renderer);
    TA2FontClass(const TA2FontClass&) = delete;
    TA2FontClass& operator=(const TA2FontClass&) = delete;

    /// The cached glyph of the code in the glyph face at 9 points, made on first use; null for 0 and for
    /// characters no face can draw (which are not tried again). Owned by the cache for its whole life.
    const TA2Image* GetGlyph(uint16_t code);
    /// A new glyph of the code in the given face, size in points and style, not cached; null when it
    /// cannot be made.
    std::unique_ptr<TA2Image> MakeGlyph(
        uint16_t code, std::string_view fontName, int32_t size, TFontStyle style);

    /// The interface font's face name; cached glyphs always use the glyph face regardless.
    void SetFontName(std::string_view name) { FFontName = name; }
    const std::string& FontName() const { return FFontName; }

    /// The size of a Big5 text in a face at a size in points; characters no face covers add nothing.
    TTextSize TextExtent(std::string_view text, std::string_view fontName, int32_t size);

private:
    struct TMetrics {
        int32_t Advance = 0;
        int32_t Height = 0;
    };
    using TFaceMetrics = std::unordered_map<uint16_t, std::optional<TMetrics>>;

    std::unique_ptr<TA2Image> Render(uint16_t code, std::string_view family, int pixelSize, TFontStyle style);
    std::optional<TGlyphBitmap> RenderCode(uint16_t code, std::string_view family, int pixelSize);

    IGlyphRenderer& FRenderer;
    std::string FFontName = "Arial";
    /// Indexed by code; each code is tried once, so a null glyph of a tried code stays null.
    std::vector<std::unique_ptr<TA2Image>> FGlyphs;
    std::vector<bool> FTried;
    /// By family (UTF-8) and pixel size.
    std::map<std::pair<std::string, int>, TFaceMetrics> FMetrics;
};

} // namespace kesto
