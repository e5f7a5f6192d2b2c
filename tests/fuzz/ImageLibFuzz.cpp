// Fuzz target: image library files (BRV0 and BRV1) read from arbitrary bytes.
#include "gfx/A2ImageLib.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    kesto::TA2ImageLib lib;
    lib.LoadFromStream(stream);
    size_t pixels = 0;
    for (int32_t i = 0; i < lib.Count(); ++i) {
        const kesto::TA2Image* image = lib.Items(i);
        if (image->Bits().size()
            != static_cast<size_t>(image->Width()) * static_cast<size_t>(image->Height()))
            __builtin_trap();
        pixels += image->Bits().size();
    }
    // Every pixel comes from at least one byte of the file.
    if (pixels > size)
        __builtin_trap();
    return 0;
}
