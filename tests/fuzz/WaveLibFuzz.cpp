// Fuzz target: the wave library index, and reading every entry's wave the way playing it does.
#include "sound/BRWaveLib.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(bytes);
    auto index = kesto::ReadWaveLibIndex(stream);
    if (index.size() > size / 41) // every entry has a 41-byte header
        __builtin_trap();
    for (const auto& entry : index) {
        if (entry.Name.size() > 33)
            __builtin_trap();
        std::istringstream wave(bytes);
        kesto::TWPCMWave reader;
        std::vector<uint8_t> samples;
        if (wave.seekg(entry.Offset) && reader.ReadHeader(&wave))
            (void)reader.ReadData(wave, samples);
        if (samples.size() > size)
            __builtin_trap();
    }
    return 0;
}
