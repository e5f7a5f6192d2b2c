// Fuzz target: 8-bit BMP files read from arbitrary bytes.
#include "gfx/Bmp8.h"

#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    try {
        kesto::TBmp8 picture = kesto::LoadBmp8(stream);
        if (picture.Bits.size() > size || picture.Height > 0 || picture.RowLength < picture.Width)
            __builtin_trap();
    } catch (const kesto::EKesto&) {
        // Bad files are reported by exception; that is the expected outcome for most inputs.
    }
    return 0;
}
