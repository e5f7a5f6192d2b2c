// Wave and wave-library bytes for the sound tests, and the sox-made fixture files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesto::test {

/// A plain PCM wave: 44-byte header and the samples.
std::string WaveBytes(uint16_t channels, uint32_t rate, uint16_t bits, std::string_view samples);

/// A wave library with the given magic and (name, wave bytes) entries.
std::string WaveLibBytes(
    const std::vector<std::pair<std::string, std::string>>& entries, std::string_view magic = "BRW0");

/// The bytes of a file in tests/fixtures/sound/.
std::string SoundFixture(std::string_view name);

} // namespace kesto::test
