// TBltBitmap and the window-system drawing the skinned controls do on 16-bit bitmaps: fills, edges, lines.
#pragma once

#include "forms/Graphics.h"

#include <cstdint>

namespace kesto {

/// The window system's colours of classic 3-D edges and faces, as 0x00BBGGRR.
constexpr TColor kClBtnFace = 0xC0C0C0;
constexpr TColor kClBtnShadow = 0x808080;
constexpr TColor kClBtnHighlight = 0xFFFFFF;
constexpr TColor kCl3DDkShadow = 0x404040;
constexpr TColor kCl3DLight = 0xDFDFDF;
constexpr TColor kClWindowFrame = 0x000000;

/// The parts of an edge: each flag one ring (outer or inner, raised or sunken).
enum TEdgeFlags : uint32_t {
    BDR_RAISEDOUTER = 1,
    BDR_SUNKENOUTER = 2,
    BDR_RAISEDINNER = 4,
    BDR_SUNKENINNER = 8,
    EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
    EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
};

/// Which sides of the rectangle an edge draws, and whether the inside is filled with the face colour.
enum TBorderFlags : uint32_t {
    BF_LEFT = 1,
    BF_TOP = 2,
    BF_RIGHT = 4,
    BF_BOTTOM = 8,
    BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
    BF_MIDDLE = 0x800,
};

/// A 16-bit bitmap that can take the size of another and fill itself with the window-frame colour.
class TBltBitmap : public TBitmap {
public:
    TBltBitmap() = default;
    void MakeLike(const TBitmap& bitmap);
};

// All of these take rectangles with Right and Bottom exclusive, clip to the bitmap and draw on Pf16bit
// bitmaps only (others are left unchanged).

void FillBitmapRect(TBitmap& bitmap, const TRect& rect, TColor color);
/// The window system's DrawEdge: rings from the outside in, top-left and bottom-right in their colours.
void DrawBitmapEdge(TBitmap& bitmap, TRect rect, uint32_t edge, uint32_t flags);
/// A pen line from (x0, y0) towards (x1, y1); the last point is not drawn, as the window system's LineTo.
void DrawBitmapLine(TBitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, TColor color);
/// Copies the top-left `width` x `height` part of `source` (Pf16bit) to (x, y); clipped on both bitmaps.
void CopyBitmapPart(
    TBitmap& dest, int32_t x, int32_t y, const TBitmap& source, int32_t width, int32_t height);

} // namespace kesto
