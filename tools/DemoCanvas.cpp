// Integer drawing for the demo art.
#include "tools/DemoCanvas.h"

#include "gfx/A2Color.h"

#include <algorithm>
#include <cstdlib>

namespace kesto {

uint32_t TDemoRandom::Next(uint32_t range)
{
    // The state wraps modulo 2^32. The low bits of such a generator repeat quickly, so the result
    // drops the lowest 8: seed 0 gives state 12345, and Next(100) returns 12345 >> 8 = 48. The
    // state advances even when range is 0.
    FState = FState * 1103515245u + 12345u;
    return range == 0 ? 0 : (FState >> 8) % range;
}

// A negative size becomes 0. FPixels is sized from the clamped members, so they must stay declared
// before it.
TDemoCanvas::TDemoCanvas(int32_t width, int32_t height)
    : FWidth(std::max(width, 0))
    , FHeight(std::max(height, 0))
    , FPixels(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), 0)
{
}

uint16_t TDemoCanvas::At(int32_t x, int32_t y) const
{
    // Outside reads as 0, the transparent value, so Speckle skips points beyond the edge.
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return 0;
    return FPixels[static_cast<size_t>(y * FWidth + x)];
}

void TDemoCanvas::Plot(int32_t x, int32_t y, uint16_t color)
{
    if (x >= 0 && y >= 0 && x < FWidth && y < FHeight)
        FPixels[static_cast<size_t>(y * FWidth + x)] = color;
}

void TDemoCanvas::Fill(uint16_t color) { std::fill(FPixels.begin(), FPixels.end(), color); }

void TDemoCanvas::FillRect(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t color)
{
    // Clipping the loop bounds up front is what makes the unchecked index below valid.
    for (int32_t y = std::max(top, 0); y < std::min(top + height, FHeight); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(left + width, FWidth); ++x)
            FPixels[static_cast<size_t>(y * FWidth + x)] = color;
}

void TDemoCanvas::FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t color)
{
    if (rx < 0 || ry < 0)
        return;
    // (dx / rx)^2 + (dy / ry)^2 <= 1, scaled to integers; a radius of 0 gives a line.
    int64_t a = std::max(rx, 1), b = std::max(ry, 1);
    // The extra a + b rounds the outline outwards: with both radii 2 the test becomes dx*dx +
    // dy*dy <= 5, so (2, 1) is painted and (2, 2) is not.
    for (int32_t dy = -ry; dy <= ry; ++dy)
        for (int32_t dx = -rx; dx <= rx; ++dx)
            if (int64_t { dx } * dx * b * b + int64_t { dy } * dy * a * a <= a * a * b * b + (a + b))
                Plot(cx + dx, cy + dy, color);
}

void TDemoCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t color, int32_t thickness)
{
    int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // Bresenham's algorithm with dy held negative, so one error term serves every slope.
    int32_t error = dx + dy;
    // An even thickness cannot be centred: 2 gives offset 0 and grows right and down, while 3
    // gives offset 1 and is centred.
    int32_t offset = (thickness - 1) / 2;
    while (true) {
        FillRect(x0 - offset, y0 - offset, thickness, thickness, color);
        if (x0 == x1 && y0 == y1)
            break;
        // Both tests need the value from before either step; when both pass, the move is diagonal.
        // From (0, 0) to (3, 1) the brush visits (1, 0), (2, 1) and (3, 1).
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

void TDemoCanvas::FillTriangle(
    int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color)
{
    auto edge = [](int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t px, int32_t py) {
        return int64_t { bx - ax } * (py - ay) - int64_t { by - ay } * (px - ax);
    };
    int32_t left = std::min({ x0, x1, x2 }), right = std::max({ x0, x1, x2 });
    int32_t top = std::min({ y0, y1, y2 }), bottom = std::max({ y0, y1, y2 });
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) {
            int64_t e0 = edge(x0, y0, x1, y1, x, y), e1 = edge(x1, y1, x2, y2, x, y),
                    e2 = edge(x2, y2, x0, y0, x, y);
            // Accepting either sign lets the corners come in clockwise or anticlockwise order;
            // zero counts as inside, so the edges are painted.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0))
                Plot(x, y, color);
        }
}

void TDemoCanvas::Frame(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t color)
{
    FillRect(left, top, width, 1, color);
    FillRect(left, top + height - 1, width, 1, color);
    FillRect(left, top, 1, height, color);
    FillRect(left + width - 1, top, 1, height, color);
}

void TDemoCanvas::Gradient(
    int32_t left, int32_t top, int32_t width, int32_t height, uint16_t topColor, uint16_t bottomColor)
{
    // Dividing by height - 1 makes the last row exactly bottomColor: 5 rows use 0, 25, 50, 75 and
    // 100 percent. A single row takes topColor and avoids dividing by zero.
    for (int32_t row = 0; row < height; ++row)
        FillRect(left, top + row, width, 1,
            MixColor(topColor, bottomColor, height > 1 ? row * 100 / (height - 1) : 0));
}

void TDemoCanvas::Speckle(TDemoRandom& random, int32_t left, int32_t top, int32_t width, int32_t height,
    int32_t count, uint16_t color)
{
    for (int32_t i = 0; i < count; ++i) {
        int32_t x = left + static_cast<int32_t>(random.Next(static_cast<uint32_t>(std::max(width, 1))));
        int32_t y = top + static_cast<int32_t>(random.Next(static_cast<uint32_t>(std::max(height, 1))));
        // Both coordinates are drawn before this test, so a skipped point still uses up two random
        // values and one of the count.
        if (At(x, y) != 0)
            Plot(x, y, color);
    }
}

void TDemoCanvas::Draw(const TDemoCanvas& source, int32_t x, int32_t y)
{
    for (int32_t row = 0; row < source.Height(); ++row)
        for (int32_t column = 0; column < source.Width(); ++column)
            if (uint16_t color = source.At(column, row); color != 0)
                Plot(x + column, y + row, color);
}

TLibraryImage TDemoCanvas::ToImage(int32_t px, int32_t py) const
{
    return { .Width = FWidth, .Height = FHeight, .Px = px, .Py = py, .Pixels = FPixels };
}

uint16_t MixColor(uint16_t from, uint16_t to, int32_t percent)
{
    uint32_t r0 = 0, g0 = 0, b0 = 0, r1 = 0, g1 = 0, b1 = 0;
    A2SplitRGB(from, r0, g0, b0);
    A2SplitRGB(to, r1, g1, b1);
    // The difference must be signed, since a channel may fall: 31 to 1 at 50 percent gives 31 - 15
    // = 16.
    auto mix = [percent](uint32_t a, uint32_t b) {
        return static_cast<uint32_t>(
            static_cast<int32_t>(a) + (static_cast<int32_t>(b) - static_cast<int32_t>(a)) * percent / 100);
    };
    return A2RGB(mix(r0, r1), mix(g0, g1), mix(b0, b1));
}

uint16_t ShiftColor(uint16_t color, int32_t delta)
{
    uint32_t r = 0, g = 0, b = 0;
    A2SplitRGB(color, r, g, b);
    // The sum is clamped while signed, so 4 with delta -5 becomes 1 instead of wrapping. A channel
    // of 0 also rises to at least 1.
    auto shift = [delta](uint32_t c) {
        return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(c) + delta, 1, 31));
    };
    return A2RGB(shift(r), shift(g), shift(b));
}

} // namespace kesto
