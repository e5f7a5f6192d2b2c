// TBitmap and TCanvas: the small picture and canvas subset the toolkit converts from and draws onto.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kesto {

/// A colour as the form runtime stores it: 0x00BBGGRR, 8 bits a channel.
using TColor = uint32_t;

/// What a canvas reports for a pixel outside its bitmap.
constexpr TColor kClInvalid = 0xFFFFFFFF;

/// A rectangle of four int32; what Right and Bottom mean (inclusive or not) is said where one is used.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

/// Pf16bit rows hold x1r5g5b5 words; Pf32bit rows hold 0x00RRGGBB words (the presenter's format).
enum class TPixelFormat { Pf16bit, Pf32bit };

/// A picture of Width x Height pixels in one of two formats, rows top first without padding.
class TBitmap {
public:
    TBitmap() = default;
    /// Throws std::bad_alloc when the rows cannot be allocated; negative sizes count as 0.
    TBitmap(int32_t width, int32_t height, TPixelFormat format);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    TPixelFormat PixelFormat() const { return FFormat; }

    /// The key colour a converter may take over; 0 (black) unless set.
    TColor TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor color) { FTransparentColor = color; }

    /// The rows of a Pf16bit bitmap (empty for the other format).
    std::span<uint16_t> Pixels16() { return FPixels16; }
    std::span<const uint16_t> Pixels16() const { return FPixels16; }
    /// The rows of a Pf32bit bitmap (empty for the other format).
    std::span<uint32_t> Pixels32() { return FPixels32; }
    std::span<const uint32_t> Pixels32() const { return FPixels32; }

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    TPixelFormat FFormat = TPixelFormat::Pf32bit;
    TColor FTransparentColor = 0;
    std::vector<uint16_t> FPixels16;
    std::vector<uint32_t> FPixels32;
};

/// Draws on one bitmap, which must outlive the canvas.
class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap)
        : FBitmap(bitmap)
    {
    }

    TBitmap& Bitmap() { return FBitmap; }
    const TBitmap& Bitmap() const { return FBitmap; }

    /// The pixel as a TColor; kClInvalid outside the bitmap.
    TColor Pixel(int32_t x, int32_t y) const;

private:
    bool Contains(int32_t x, int32_t y) const;

    TBitmap& FBitmap;
};

} // namespace kesto
