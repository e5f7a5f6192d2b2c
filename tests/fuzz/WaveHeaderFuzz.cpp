// Fuzz target: the strict wave header and the sample reader on arbitrary bytes.
#include "sound/WPCMWave.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

// Gives the same bytes to the span decoder and the stream reader, and traps when only one of them
// accepts the header, when a successful read differs from DataSize, or when more samples than
// input bytes come out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto header = kesto::DecodeWaveHeader(std::span<const uint8_t>(data, size));
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    kesto::TWPCMWave wave;
    if (wave.ReadHeader(&stream) != header.has_value())
        __builtin_trap();
    std::vector<uint8_t> samples;
    if (header && wave.ReadData(stream, samples) && samples.size() != header->DataSize)
        __builtin_trap();
    if (samples.size() > size)
        __builtin_trap();
    return 0;
}
