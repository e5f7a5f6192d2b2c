// Fuzz target: BMP pictures read one after another from an arbitrary stream.
#include "gfx/XDib.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    kesto::TXDib dib;
    while (dib.LoadFromStream(stream) && stream.peek() != std::char_traits<char>::eof()) {
        if (dib.Bits().size() != static_cast<size_t>(dib.Width()) * static_cast<size_t>(dib.Height())
            || dib.Bits().size() > size)
            __builtin_trap();
    }
    return 0;
}
