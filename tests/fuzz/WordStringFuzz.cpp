// Fuzz target: word strings read from arbitrary message bytes.
#include "net/uBuffer.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> message(data, size);
    std::string text = kesto::GetWordString(message);
    if (text.size() > size)
        __builtin_trap();
    (void)kesto::WordStringSize(message);
    return 0;
}
