// 16-bit colours (0RRRRRGGGGGBBBBB), their helpers and the shade and blend lookup tables.
#pragma once

#include "forms/Graphics.h"

#include <array>
#include <cstdint>

namespace kesto {

/// Source pixels of this colour mark shadow: shade draws darken the background under them.
constexpr uint16_t kA2ShadowMarker = 31;

/// r, g, b are channels 0..31.
constexpr uint16_t A2RGB(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
}

constexpr void A2SplitRGB(uint16_t color, uint32_t& r, uint32_t& g, uint32_t& b)
{
    r = (color >> 10) & 31;
    g = (color >> 5) & 31;
    b = color & 31;
}

/// From a form-runtime colour 0x00BBGGRR, keeping the top five bits of each channel.
constexpr uint16_t ColorToA2(TColor color)
{
    return A2RGB((color & 0xFF) >> 3, ((color >> 8) & 0xFF) >> 3, ((color >> 16) & 0xFF) >> 3);
}

/// Each channel minus n; a channel below n becomes 0.
constexpr uint16_t A2ColorSub(uint16_t color, uint32_t n)
{
    uint32_t r, g, b;
    A2SplitRGB(color, r, g, b);
    return A2RGB(r > n ? r - n : 0, g > n ? g - n : 0, b > n ? b - n : 0);
}

/// Each channel times percent div 100 (percent 0..100).
constexpr uint16_t A2ColorPercent(uint16_t color, uint32_t percent)
{
    uint32_t r, g, b;
    A2SplitRGB(color, r, g, b);
    return A2RGB(r * percent / 100, g * percent / 100, b * percent / 100);
}

/// An 8-bit palette colour as a 16-bit one: each channel shr 3, but a non-zero channel below 8 becomes 1,
/// so only palette black turns into the transparent colour.
constexpr uint16_t A2ConvertIndexed(uint8_t red, uint8_t green, uint8_t blue)
{
    auto channel = [](uint8_t v) -> uint32_t { return v != 0 && v < 8 ? 1 : v >> 3; };
    return A2RGB(channel(red), channel(green), channel(blue));
}

/// A colour for every 16-bit colour value.
using TDarkenTable = std::array<uint16_t, 65536>;
/// A channel value for every pair (destination channel d, source channel s), indexed d * 32 + s.
using TBlendTable = std::array<uint16_t, 1024>;

enum class TBlendKind { BlendScreen, BlendDodge, BlendScreenMax, BlendScreenSoft };

/// The lookup tables of shade and blend draws; built once on first use and read-only afterwards.
struct TA2Tables {
    TDarkenTable DarkenTable; ///< 85 % of each channel, then minus 3
    TDarkenTable DarkenTable4; ///< each channel minus 4
    TDarkenTable DarkenTable5; ///< each channel minus 5
    std::array<TBlendTable, 4> BlendTables; ///< in TBlendKind order

    const TBlendTable& Blend(TBlendKind kind) const { return BlendTables[static_cast<size_t>(kind)]; }
};

const TA2Tables& A2Tables();

} // namespace kesto
