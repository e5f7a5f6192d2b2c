// TDemoCanvas and TDemoRandom: integer-only drawing for the procedural art of the demo world.
#pragma once

#include "tools/ImageLibraryWriter.h"

#include <cstdint>
#include <vector>

namespace kesto {

/// A fixed linear congruential generator, so that the same seed draws the same art on every machine.
class TDemoRandom {
public:
    explicit TDemoRandom(uint32_t seed)
        : FState(seed)
    {
    }
    /// A value in 0 .. range - 1 (0 when range is 0).
    uint32_t Next(uint32_t range);
    /// True with a chance of `percent` in 100.
    bool Chance(uint32_t percent) { return Next(100) < percent; }

private:
    uint32_t FState;
};

/// Width x Height 16-bit colours, all 0 (transparent) at first. Drawing outside is clipped.
class TDemoCanvas {
public:
    TDemoCanvas(int32_t width, int32_t height);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    const std::vector<uint16_t>& Pixels() const { return FPixels; }
    uint16_t At(int32_t x, int32_t y) const;

    void Plot(int32_t x, int32_t y, uint16_t color);
    void Fill(uint16_t color);
    /// Columns left .. left + width - 1, rows top .. top + height - 1.
    void FillRect(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t color);
    /// The ellipse with centre (cx, cy) and radii rx, ry (inclusive).
    void FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t color);
    /// A line `thickness` pixels wide (a square brush).
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color, int32_t thickness = 1);
    /// The triangle with the three corners (filled).
    void FillTriangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);
    /// A rectangle outline one pixel wide.
    void Frame(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t color);
    /// Vertical colour ramp from `top` to `bottom` colour across the rows of the rectangle.
    void Gradient(
        int32_t left, int32_t top, int32_t width, int32_t height, uint16_t topColor, uint16_t bottomColor);
    /// Sprinkles `count` pixels of `color` over the rectangle; only pixels that are not 0 are changed.
    void Speckle(TDemoRandom& random, int32_t left, int32_t top, int32_t width, int32_t height, int32_t count,
        uint16_t color);
    /// Copies the non-zero pixels of another canvas with its top-left at (x, y).
    void Draw(const TDemoCanvas& source, int32_t x, int32_t y);

    TLibraryImage ToImage(int32_t px, int32_t py) const;

private:
    int32_t FWidth;
    int32_t FHeight;
    std::vector<uint16_t> FPixels;
};

/// The colour `percent` (0..100) of the way from `from` to `to`, channel by channel.
uint16_t MixColor(uint16_t from, uint16_t to, int32_t percent);
/// The colour with every channel moved by `delta` (clamped to 1..31, so it never becomes transparent).
uint16_t ShiftColor(uint16_t color, int32_t delta);

} // namespace kesto
