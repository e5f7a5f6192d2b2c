// Wave and wave-library bytes for the sound tests.
#include "tests/sound/SoundFixtures.h"

#include "platform/ByteWriter.h"
#include "sound/WPCMWave.h"

#include <fstream>
#include <iterator>

namespace kesto::test {

// Builds sound test data in memory and reads sound fixture files from disk. Waves get their header
// from the same encoder the program uses, and a library wraps such waves, or any other bytes,
// behind a magic, a count and one fixed-size header per entry.
std::string WaveBytes(uint16_t channels, uint32_t rate, uint16_t bits, std::string_view samples)
{
    // Two channels of 16 bits give 4 bytes per sample frame, so 11025 frames take 44100 bytes per
    // second.
    auto align = static_cast<uint16_t>(channels * bits / 8);
    TWaveFormat format { .FormatTag = 1,
        .Channels = channels,
        .SamplesPerSec = rate,
        .AvgBytesPerSec = rate * align,
        .BlockAlign = align,
        .BitsPerSample = bits };
    std::vector<uint8_t> header = EncodeWaveHeader(format, static_cast<uint32_t>(samples.size()));
    return std::string(header.begin(), header.end()) + std::string(samples);
}

std::string WaveLibBytes(
    const std::vector<std::pair<std::string, std::string>>& entries, std::string_view magic)
{
    TByteWriter out;
    out.Text(magic);
    out.U32(static_cast<uint32_t>(entries.size()));
    for (const auto& [name, wave] : entries) {
        // An entry header takes 33 + 4 + 4 = 41 bytes, so behind a four-byte magic and the count
        // the first wave starts at 8 + 41 = 49.
        out.Magic(name, 33);
        out.U32(static_cast<uint32_t>(wave.size()));
        out.U32(0);
        out.Text(wave);
    }
    return std::string(out.Data().begin(), out.Data().end());
}

std::string SoundFixture(std::string_view name)
{
    std::ifstream file(std::string(KESTO_SOUND_FIXTURES) + "/" + std::string(name), std::ios::binary);
    // A fixture that cannot be opened yields an empty string, not an error, so it shows up later
    // as a refused wave.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace kesto::test
