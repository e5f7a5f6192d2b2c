// Writes PCM wave files and the "BRW0" wave library.
#pragma once

#include "sound/WPCMWave.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kesto {

/// The format of 16-bit PCM samples with the given channels and rate.
TWaveFormat Pcm16Format(uint16_t channels, uint32_t samplesPerSec);

/// A complete wave file of the simplest layout (the 44-byte header, then the samples, little-endian).
std::vector<uint8_t> EncodeWave(const TWaveFormat& format, std::span<const int16_t> samples);

/// One sound of a wave library: its name (the key it is played by) and a complete wave file.
struct TWaveLibSound {
    std::string Name;
    std::vector<uint8_t> Wave;
};

/// The library: "BRW0", the count, then per sound its 41-byte entry header and its wave. Nothing when a
/// name is empty, longer than 32 bytes or holds a zero byte.
std::optional<std::vector<uint8_t>> EncodeWaveLibrary(std::span<const TWaveLibSound> sounds);

} // namespace kesto
