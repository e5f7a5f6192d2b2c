// The shared transfer bitmap and its draw onto surfaces.
#include "gfx/A2TextBitmap.h"

#include "gfx/A2Font.h"

#include <algorithm>

namespace kesto {

namespace {

    constexpr std::string_view kCanvasFont = "Arial";
    constexpr int32_t kCanvasFontPoints = 9;

} // namespace

TA2TextBitmap::TA2TextBitmap(TA2FontClass& fonts)
    : FFonts(fonts)
    , FBitmap(kWidth, kHeight, TPixelFormat::Pf16bit)
    , FCanvas(FBitmap)
    , FSurface(kWidth, kHeight, 0, 0)
{
}

int32_t TA2TextBitmap::TextBitmapTextWidth(std::string_view text)
{
    return FFonts.TextExtent(text, kCanvasFont, kCanvasFontPoints).Width;
}

void TA2TextBitmap::DrawTextBitmap(
    TA2Image& surface, int32_t x, int32_t y, int32_t width, int32_t height, bool trans)
{
    width = std::clamp(width, 0, kWidth);
    height = std::clamp(height, 0, kHeight);
    if (width == 0 || height == 0)
        return;
    const uint16_t* from = FBitmap.Pixels16().data();
    uint16_t* to = FSurface.Bits().data();
    for (size_t at = 0; at < static_cast<size_t>(height) * kWidth; at += kWidth)
        for (size_t column = at; column < at + static_cast<size_t>(width); ++column)
            to[column] = from[column] & 0x7FFF;
    // Resizing an empty image gives the exact width (a new image rounds it up to 4), so no column beyond
    // the caller's part, left over from an earlier transfer, reaches the surface.
    if (FPart.Width() != width || FPart.Height() != height) {
        FPart = TA2Image();
        FPart.Resize(width, height);
    }
    FSurface.GetImage(&FPart, 0, 0);
    surface.DrawImage(&FPart, x, y, trans);
}

} // namespace kesto
