// TA2Image: the 16-bit surface that every picture, sprite frame and window is composed in, and its blits.
#pragma once

#include "forms/Graphics.h"
#include "gfx/A2Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class TPathResolver;
class TXDib;

namespace detail {
    struct TOpaqueRuns;
}

/// A rectangle of Width x Height 16-bit colours (rows top first, no padding) with a draw offset (Px, Py)
/// and a key colour. Draws onto it take a source image placed with its top-left corner at (x, y) and
/// process only the part that lies on this image; a missing (null) source draws nothing.
class TA2Image {
public:
    /// An empty 0 x 0 image.
    TA2Image() = default;
    /// The width is rounded up to a multiple of 4; all pixels 0. Raises "TA2Image: GemMem Failed for
    /// Bits" when the pixels cannot be allocated (negative or absurd sizes included).
    TA2Image(int32_t width, int32_t height, int32_t px, int32_t py);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int32_t Px() const { return FPx; }
    int32_t Py() const { return FPy; }
    void SetPx(int32_t px) { FPx = px; }
    void SetPy(int32_t py) { FPy = py; }
    /// The key colour, a 16-bit colour in a 32-bit field (a converted bitmap's may not fit 16 bits).
    uint32_t TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(uint32_t color) { FTransparentColor = color; }
    const std::string& Name() const { return FName; }
    void SetName(std::string_view name) { FName = name; }
    /// (0, 0, Width - 1, Height - 1) as of the last size change that sets it (Resize and Crop do not).
    const TRect& ClipRect() const { return FClipRect; }

    /// Writable pixels; drops the opaque runs (see PrepareOpaqueRuns).
    std::span<uint16_t> Bits();
    std::span<const uint16_t> Bits() const { return FBits; }
    /// The pixel at (x, y), which must lie on the image.
    uint16_t Pixel(int32_t x, int32_t y) const;

    // Geometry.
    /// Discards the pixels: new size (width rounded up to 4), all 0.
    void SetSize(int32_t width, int32_t height);
    /// Rescales the content by nearest neighbour to exactly width x height, scaling Px and Py too.
    void Resize(int32_t width, int32_t height);
    /// Makes `dest` an exact copy: size, pixels, Px, Py, key colour, Name and ClipRect.
    void CopyTo(TA2Image& dest) const;
    /// Shrinks to the box of pixels that differ from the key colour (width rounded up to 4), moving Px and
    /// Py by the box's corner; with fewer than two such pixels in a row or column, becomes 4 x 4 blank.
    void Crop();
    /// Keeps the columns that hold non-zero pixels plus one blank column on each side (glyphs); an image
    /// without ink becomes 4 x 4 blank.
    void TrimWidth();

    /// Records the runs of non-zero pixels of every row, so that transparent draws of this image copy
    /// whole runs instead of testing every pixel. Worth it for pictures that are drawn often and not
    /// changed (library images); kept only when the runs are long enough to pay. Every change through a
    /// member drops them; a span taken from Bits() before this call must not be written afterwards.
    void PrepareOpaqueRuns();
    /// The prepared runs, or null.
    const detail::TOpaqueRuns* OpaqueRuns() const { return FRuns.get(); }

    // Fills.
    void Clear(uint16_t color);
    /// Right and Bottom are exclusive; clipped to the image.
    void FillRect(const TRect& rect, uint16_t color);
    /// `length` pixels from (x, y) to the right, only when they all lie on the image and x + length is
    /// below Width; otherwise nothing.
    void HLine(int32_t x, int32_t y, int32_t length, uint16_t color);
    /// `height` rows from y of width + 1 pixels from x, only when the box lies wholly on the image.
    void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t color);

    // Blits (A2ImgBlit.cpp).
    /// Copies the part of this image at (x, y) of dest's size into dest.
    void GetImage(TA2Image* dest, int32_t x, int32_t y) const;
    /// trans false: opaque copy; trans true: source pixels 0 are skipped (31 is copied).
    void DrawImage(const TA2Image* image, int32_t x, int32_t y, bool trans);
    /// Every non-zero source pixel writes `color`.
    void DrawImageColor(const TA2Image* image, int32_t x, int32_t y, uint16_t color);
    /// Green-only source pixels (grey levels kept in green) are tinted with `color` and brightened by
    /// `bright`; other pixels are copied, the source's key colour is skipped.
    void DrawImageTint(const TA2Image* image, int32_t x, int32_t y, uint16_t color, int32_t bright);
    /// Level 0: DrawImage; levels 1, 2, 3: one pixel of every 2 x 2, 4 x 4, 8 x 8 block; others nothing.
    void DrawImageDither(const TA2Image* image, int32_t x, int32_t y, int32_t level, bool trans);
    /// Source pixels equal to `shadeColor` replace the destination by table[destination]; the key colour
    /// is skipped; others are copied.
    void DrawImageShade(
        const TA2Image* image, int32_t x, int32_t y, uint16_t shadeColor, const TDarkenTable& table);
    /// Each channel moves toward the lighter of source and destination; percent 0 takes the lighter,
    /// 100 keeps the destination. Skips the key colour and 31.
    void DrawImageLighten(const TA2Image* image, int32_t x, int32_t y, int32_t percent);
    /// Under source pixels other than the key colour and 31: destination ← destination `shift` columns
    /// to the right + `add` (raw 16-bit sum). A read position off the image leaves the pixel unchanged.
    void DrawImageShift(const TA2Image* image, int32_t x, int32_t y, int32_t shift, uint16_t add);
    /// Under non-zero source pixels each channel becomes table[d * 32 + s].
    void DrawDibBlend(const TXDib* dib, int32_t x, int32_t y, const TBlendTable& table);
    /// darken true: under non-zero source pixels the destination is darkened by DarkenTable;
    /// darken false: transparent copy.
    void DrawDibShade(const TXDib* dib, int32_t x, int32_t y, bool darken);

    // Conversions.
    /// Takes a bitmap's size (exact), key colour and pixels. On failure the image is left empty.
    void LoadFromGraphic(const TBitmap& graphic);
    /// Replaces size (exact width) and pixels with an 8-bit BMP file's picture; Px, Py and the key colour
    /// stay. Raises the reader's EKesto failures.
    void LoadFromBmp8(TPathResolver& files, std::string_view fileName);

private:
    /// Sets the size exactly and all pixels to 0; raises the allocation failure.
    void Allocate(int32_t width, int32_t height);
    void SetClipRect();

    TRect FClipRect;
    std::string FName;
    int32_t FPx = 0;
    int32_t FPy = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint16_t> FBits;
    uint32_t FTransparentColor = 0;
    std::shared_ptr<const detail::TOpaqueRuns> FRuns;
};

/// Puts the whole image onto the canvas's bitmap with its top-left corner at (x, y), clipped, in the
/// bitmap's format.
void A2DrawToCanvas(TCanvas& canvas, int32_t x, int32_t y, const TA2Image& image);

/// A zeroed bitmap for the presenter: bitCount 16 gives Pf16bit, 32 gives Pf32bit. Raises "TNoryImage:
/// Failed to allocate a DIB" for any other bit count or a size that cannot be allocated.
TBitmap MakeBitmapInfo(int32_t width, int32_t height, int32_t bitCount);

/// The 32 x 24 cell highlight: filled with 0x4210, Px -16, Py -12 (centred on its anchor).
TA2Image CreateA2CellImage();

} // namespace kesto
