// TA2TextBitmap: the shared bitmap through which canvas drawing (control pictures) reaches a surface.
#pragma once

#include "forms/Graphics.h"
#include "gfx/A2Img.h"

#include <cstdint>
#include <string_view>

namespace kesto {

class TA2FontClass;

/// A 640 x 256 16-bit bitmap with its canvas (font "Arial" 9 points) and the 640 x 256 surface that
/// receives its rows. A caller fills the part it needs black, draws at the top-left corner, and brings
/// that part onto its surface with DrawTextBitmap; one transfer is finished before the next starts.
class TA2TextBitmap {
public:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 256;

    /// The font cache measures the canvas font and must outlive this object.
    explicit TA2TextBitmap(TA2FontClass& fonts);
    TA2TextBitmap(const TA2TextBitmap&) = delete;
    TA2TextBitmap& operator=(const TA2TextBitmap&) = delete;

    TCanvas& TextBitmapCanvas() { return FCanvas; }
    /// The text's width in the canvas font.
    int32_t TextBitmapTextWidth(std::string_view text);
    /// Draws the top-left width x height pixels of the bitmap onto the surface at (x, y); trans true skips
    /// black. Sizes are limited to the bitmap's; exactly `width` columns are drawn.
    void DrawTextBitmap(TA2Image& surface, int32_t x, int32_t y, int32_t width, int32_t height, bool trans);
    /// The last transfer's part, in the top-left corner of a 640 x 256 image.
    const TA2Image& A2TextSurface() const { return FSurface; }

private:
    TA2FontClass& FFonts;
    TBitmap FBitmap;
    TCanvas FCanvas;
    TA2Image FSurface;
    /// The part drawn, kept between transfers of the same size.
    TA2Image FPart;
};

} // namespace kesto
