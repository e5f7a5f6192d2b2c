// Fills, 3-D edges, lines and part copies on 16-bit bitmaps.
#include "gfx/BltBitmap.h"

#include "gfx/A2Color.h"

#include <algorithm>
#include <cstdlib>

namespace kesto {

namespace {

    // Software drawing on 16-bit bitmaps, built on two helpers: this format test, which the public
    // functions apply before pixels are written, and PutPixel, which drops points outside the
    // bitmap. Edges are composed of rectangle fills, ring by ring from the outside in, with the
    // rectangle shrinking after each ring. Lines and copies go through PutPixel directly.
    bool Writable(const TBitmap& bitmap) { return bitmap.PixelFormat() == TPixelFormat::Pf16bit; }

    // Clips but does not check the format; callers must have passed Writable first.
    void PutPixel(TBitmap& bitmap, int32_t x, int32_t y, uint16_t color)
    {
        if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
            return;
        bitmap
            .Pixels16()[static_cast<size_t>(y) * static_cast<size_t>(bitmap.Width()) + static_cast<size_t>(x)]
            = color;
    }

    struct TRingColors {
        TColor TopLeft;
        TColor BottomRight;
    };

    /// One ring of the edge; shrinks the rectangle by the sides drawn.
    void DrawRing(TBitmap& bitmap, TRect& rect, TRingColors colors, uint32_t flags)
    {
        // Top and left come first, so bottom and right overwrite the shared corners: top-right and
        // bottom-left take the BottomRight colour.
        if (flags & BF_TOP)
            FillBitmapRect(bitmap, { rect.Left, rect.Top, rect.Right, rect.Top + 1 }, colors.TopLeft);
        if (flags & BF_LEFT)
            FillBitmapRect(bitmap, { rect.Left, rect.Top, rect.Left + 1, rect.Bottom }, colors.TopLeft);
        if (flags & BF_BOTTOM)
            FillBitmapRect(
                bitmap, { rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom }, colors.BottomRight);
        if (flags & BF_RIGHT)
            FillBitmapRect(bitmap, { rect.Right - 1, rect.Top, rect.Right, rect.Bottom }, colors.BottomRight);
        // Only drawn sides move in, so the next ring or the middle fill begins just inside: (0, 0,
        // 24, 22) becomes (1, 1, 23, 21) with BF_RECT.
        rect.Left += (flags & BF_LEFT) ? 1 : 0;
        rect.Top += (flags & BF_TOP) ? 1 : 0;
        rect.Right -= (flags & BF_RIGHT) ? 1 : 0;
        rect.Bottom -= (flags & BF_BOTTOM) ? 1 : 0;
    }

} // namespace

void TBltBitmap::MakeLike(const TBitmap& bitmap)
{
    // Only the size is taken over. The format is Pf16bit whatever the source has, as the fill
    // below would otherwise do nothing.
    static_cast<TBitmap&>(*this) = TBitmap(bitmap.Width(), bitmap.Height(), TPixelFormat::Pf16bit);
    FillBitmapRect(*this, { 0, 0, Width(), Height() }, kClWindowFrame);
}

void FillBitmapRect(TBitmap& bitmap, const TRect& rect, TColor color)
{
    if (!Writable(bitmap))
        return;
    // A rectangle that is empty, reversed or wholly outside leaves an empty range, and the loops
    // do not run.
    int32_t left = std::max(rect.Left, 0);
    int32_t top = std::max(rect.Top, 0);
    int32_t right = std::min(rect.Right, bitmap.Width());
    int32_t bottom = std::min(rect.Bottom, bitmap.Height());
    uint16_t value = ColorToA2(color);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            PutPixel(bitmap, x, y, value);
}

void DrawBitmapEdge(TBitmap& bitmap, TRect rect, uint32_t edge, uint32_t flags)
{
    // The outer ring of a sunken edge is shadow over highlight, its inner ring dark shadow over light;
    // a raised edge swaps each pair.
    if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
        // If both outer flags are set, sunken wins; the inner ring is chosen the same way.
        TRingColors outer = (edge & BDR_SUNKENOUTER) ? TRingColors { kClBtnShadow, kClBtnHighlight }
                                                     : TRingColors { kCl3DLight, kCl3DDkShadow };
        DrawRing(bitmap, rect, outer, flags);
    }
    // Without an outer ring the rectangle is still whole, so BDR_RAISEDINNER alone draws a
    // one-pixel frame at the very border.
    if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
        TRingColors inner = (edge & BDR_SUNKENINNER) ? TRingColors { kCl3DDkShadow, kCl3DLight }
                                                     : TRingColors { kClBtnHighlight, kClBtnShadow };
        DrawRing(bitmap, rect, inner, flags);
    }
    if (flags & BF_MIDDLE)
        FillBitmapRect(bitmap, rect, kClBtnFace);
}

void DrawBitmapLine(TBitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, TColor color)
{
    if (!Writable(bitmap))
        return;
    uint16_t value = ColorToA2(color);
    int32_t dx = std::abs(x1 - x0);
    int32_t dy = -std::abs(y1 - y0);
    int32_t sx = x0 < x1 ? 1 : -1;
    int32_t sy = y0 < y1 ? 1 : -1;
    // Bresenham's method with `dy` held negative, so one error term serves all directions. From
    // (0, 0) to (4, 2) it starts at 4 - 2 = 2 and draws (0, 0), (1, 1), (2, 1), (3, 2).
    int32_t error = dx + dy;
    // Testing before drawing leaves out the end point; a line of no length draws nothing.
    while (x0 != x1 || y0 != y1) {
        PutPixel(bitmap, x0, y0, value);
        int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void CopyBitmapPart(TBitmap& dest, int32_t x, int32_t y, const TBitmap& source, int32_t width, int32_t height)
{
    if (!Writable(dest) || !Writable(source))
        return;
    // These limits keep reads inside the source; PutPixel clips the destination, so x and y may be
    // negative.
    width = std::min(width, source.Width());
    height = std::min(height, source.Height());
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            PutPixel(dest, x + column, y + row,
                source.Pixels16()[static_cast<size_t>(row) * static_cast<size_t>(source.Width())
                    + static_cast<size_t>(column)]);
}

} // namespace kesto
