// The item colour table: the tint colour and brightness of each colour index of actor layers, ground
// items and item icons.
#pragma once

#include <cstdint>

namespace kesto {

/// A tint as DrawImageTint takes it.
struct TColorPair {
    uint16_t Color = 0;
    int32_t Brightness = 0;

    bool operator==(const TColorPair&) const = default;
};

/// Entries in the item colour table.
inline constexpr int32_t kColorPairCount = 256;

/// Entry `index` of the item colour table; an index outside 0..255 reads entry 0.
TColorPair GetColorPair(int32_t index);

} // namespace kesto
