// Wave and wave library writers.
#include "tools/WaveWriter.h"

#include "platform/ByteWriter.h"

namespace kesto {

namespace {

    // Builds wave files and the library that bundles them, all in memory. EncodeWave puts a header
    // before 16-bit samples, and EncodeWaveLibrary stores finished wave files behind entries with
    // name and size. The name field has one byte more than the longest name allowed, so a zero
    // byte always ends it.
    constexpr size_t kNameField = 33;

} // namespace

TWaveFormat Pcm16Format(uint16_t channels, uint32_t samplesPerSec)
{
    // Each sample takes 2 bytes: stereo at 22050 gives a block of 4 bytes and 88200 bytes a
    // second.
    auto blockAlign = static_cast<uint16_t>(channels * 2);
    return { .FormatTag = 1,
        .Channels = channels,
        .SamplesPerSec = samplesPerSec,
        .AvgBytesPerSec = samplesPerSec * blockAlign,
        .BlockAlign = blockAlign,
        .BitsPerSample = 16 };
}

std::vector<uint8_t> EncodeWave(const TWaveFormat& format, std::span<const int16_t> samples)
{
    TByteWriter out;
    // The header wants the data size in bytes, so 100 samples count as 200.
    out.Bytes(EncodeWaveHeader(format, static_cast<uint32_t>(samples.size() * 2)));
    for (int16_t sample : samples)
        out.U16(static_cast<uint16_t>(sample));
    return out.Data();
}

std::optional<std::vector<uint8_t>> EncodeWaveLibrary(std::span<const TWaveLibSound> sounds)
{
    TByteWriter out;
    out.Magic("BRW0", 4);
    out.I32(static_cast<int32_t>(sounds.size()));
    for (const TWaveLibSound& sound : sounds) {
        if (sound.Name.empty() || sound.Name.size() >= kNameField
            || sound.Name.find('\0') != std::string::npos)
            return std::nullopt;
        // The entry header is 33 + 4 + 4 = 41 bytes, and the wave follows directly.
        out.Magic(sound.Name, kNameField);
        out.I32(static_cast<int32_t>(sound.Wave.size()));
        out.Zeros(4);
        out.Bytes(sound.Wave);
    }
    return out.Data();
}

} // namespace kesto
