// Wave and wave-library bytes for the sound tests.
#include "tests/sound/SoundFixtures.h"

#include "sound/WPCMWave.h"

#include <fstream>
#include <iterator>

namespace kesto::test {

namespace {

    void Put32(std::string& out, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>(value >> (8 * i)));
    }

} // namespace

std::string WaveBytes(uint16_t channels, uint32_t rate, uint16_t bits, std::string_view samples)
{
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
    std::string out(magic);
    Put32(out, static_cast<uint32_t>(entries.size()));
    for (const auto& [name, wave] : entries) {
        std::string field = name.substr(0, 33);
        field.resize(33, '\0');
        out += field;
        Put32(out, static_cast<uint32_t>(wave.size()));
        Put32(out, 0);
        out += wave;
    }
    return out;
}

std::string SoundFixture(std::string_view name)
{
    std::ifstream file(std::string(KESTO_SOUND_FIXTURES) + "/" + std::string(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace kesto::test
