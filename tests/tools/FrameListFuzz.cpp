// Fuzz target: frame lists of the data tool's pack command read from arbitrary text; every accepted
// frame name must stay a plain file name inside the folder.
#include "tools/ImagePack.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto list = kesto::ParseFrameList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!list)
        return 0;
    for (const kesto::TFrameEntry& frame : list.Value().Frames)
        if (frame.Name.find_first_of("/\\:") != std::string::npos || frame.Name.front() == '.')
            __builtin_trap();
    return 0;
}
