// Pixel access of bitmaps in their two formats.
#include "forms/Graphics.h"

namespace kesto {

namespace {

    // 5-bit channels widen so that 31 becomes 255 and narrowing by shr 3 gives the channel back.
    uint32_t Widen5(uint32_t channel) { return (channel << 3) | (channel >> 2); }

} // namespace

TBitmap::TBitmap(int32_t width, int32_t height, TPixelFormat format)
    : FWidth(width > 0 && height > 0 ? width : 0)
    , FHeight(width > 0 && height > 0 ? height : 0)
    , FFormat(format)
{
    size_t count = static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight);
    if (format == TPixelFormat::Pf16bit)
        FPixels16.assign(count, 0);
    else
        FPixels32.assign(count, 0);
}

bool TCanvas::Contains(int32_t x, int32_t y) const
{
    return x >= 0 && y >= 0 && x < FBitmap.Width() && y < FBitmap.Height();
}

TColor TCanvas::Pixel(int32_t x, int32_t y) const
{
    if (!Contains(x, y))
        return kClInvalid;
    size_t at = static_cast<size_t>(y) * static_cast<size_t>(FBitmap.Width()) + static_cast<size_t>(x);
    if (FBitmap.PixelFormat() == TPixelFormat::Pf16bit) {
        uint32_t c = FBitmap.Pixels16()[at];
        return Widen5((c >> 10) & 31) | Widen5((c >> 5) & 31) << 8 | Widen5(c & 31) << 16;
    }
    uint32_t c = FBitmap.Pixels32()[at];
    return ((c >> 16) & 0xFF) | (c & 0xFF00) | (c & 0xFF) << 16;
}

} // namespace kesto
