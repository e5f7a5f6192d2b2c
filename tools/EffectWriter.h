// Writes effect files: "EFD2" and "EFD1" (four layers) and the older "EFD0" (two layers).
#pragma once

#include "tools/BmpWriter.h"
#include "tools/ImageLibraryWriter.h"
#include "world/EffectDataClass.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kesto {

enum class TEffectVersion { Efd0, Efd1, Efd2 };

/// What an effect file holds, in the reader's terms. Bitmaps use Width, Height and Pixels of each image
/// (their offsets come from the frames' layers).
struct TEffectFileData {
    std::array<TEffectOffset, 8> Offsets {};
    std::vector<TEffectFrame> Frames;
    std::array<std::vector<TLibraryImage>, kEffectLayerCount> Bitmaps;
    std::array<uint8_t, 6> Extra {}; ///< written by "EFD2" only
};

/// The file's bytes, each bitmap a BMP picture of `bitCount` (8, 16 or 24) bits, its rows in `rowOrder`
/// (the game's files keep them bottom up; top-down pictures let tests cover the reader's other case).
/// Nothing when the version cannot hold the data: "EFD1"/"EFD2" at most 255 frames and 255 bitmaps a
/// list; "EFD0" at most 255 frames, layers A and B only (no C or D bitmaps, no frame using them).
std::optional<std::vector<uint8_t>> EncodeEffectFile(const TEffectFileData& effect, TEffectVersion version,
    int bitCount = 16, TBmpRowOrder rowOrder = TBmpRowOrder::BottomUp);

} // namespace kesto
