// TPalette8: the colour table of an 8-bit picture, built from the 16-bit colours it must hold.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kesto {

class TByteWriter;

/// A 5-bit channel as the 8-bit channel that the readers' conversion (shift right by 3) turns back into it.
constexpr uint8_t Channel5To8(uint32_t channel5)
{
    return static_cast<uint8_t>((channel5 << 3) | (channel5 >> 2));
}

/// Up to 256 colours; entry 0 is always colour 0 (transparent), written as black, the one palette colour
/// the readers turn into 0.
class TPalette8 {
public:
    enum class TOrder { RedGreenBlue, BlueGreenRed };

    TPalette8();

    /// Adds every colour not yet held; false when they do not fit in 256 entries.
    bool AddAll(std::span<const uint16_t> colors);
    /// The entry of a colour that was added.
    uint8_t IndexOf(uint16_t color) const { return static_cast<uint8_t>(FIndex[color & 0x7FFF]); }
    int Count() const { return FCount; }
    /// Writes `entries` 4-byte entries (unused ones zero) in the given channel order.
    void Put(TByteWriter& out, TOrder order, int entries) const;

private:
    std::array<int16_t, 32768> FIndex;
    std::array<uint16_t, 256> FColors {};
    int FCount = 1;
};

} // namespace kesto
