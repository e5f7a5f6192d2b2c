// TFontService: faces matched by family name through fontconfig, characters rendered by FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

/// One character rendered at a pixel size: an 8-bit grey coverage bitmap placed against the pen
/// position on the baseline.
struct TGlyphBitmap {
    int Width = 0;
    int Height = 0;
    /// From the pen position right to the bitmap's left column.
    int Left = 0;
    /// From the baseline up to the bitmap's top row.
    int Top = 0;
    /// How far the pen moves on, in pixels.
    int Advance = 0;
    /// Line metrics of the face used, in pixels: above and below the baseline.
    int Ascent = 0;
    int Descent = 0;
    /// Width × Height coverage values, rows top-down: 0 no ink, 255 full ink.
    std::vector<uint8_t> Grey;
};

/// Matches faces by family name ("Arial", "SimSun", ...) and renders single characters. fontconfig
/// may offer a substitute face that lacks a character; the service checks each face's coverage and
/// falls back, in fontconfig's order of preference, to the first face that has the character. One
/// instance per thread: neither library is thread-safe.
class TFontService {
public:
    TFontService();
    ~TFontService();
    TFontService(const TFontService&) = delete;
    TFontService& operator=(const TFontService&) = delete;

    /// False when fontconfig or FreeType could not start; nothing renders then.
    bool Available() const;

    /// The font file that would draw the character for the family; nothing when no face covers it.
    std::optional<std::string> FaceFileFor(std::string_view family, char32_t ch);

    /// The character at pixelSize (1..512 pixels per em); nothing when no face covers it or the
    /// size or character is out of range.
    std::optional<TGlyphBitmap> RenderChar(std::string_view family, char32_t ch, int pixelSize);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

/// The Unicode characters of a UTF-8 text; a broken sequence gives U+FFFD.
std::u32string CodePointsFromUtf8(std::string_view utf8);

/// The Unicode characters of a Big5 text.
std::u32string CodePointsFromBig5(std::string_view big5);

} // namespace kesto
