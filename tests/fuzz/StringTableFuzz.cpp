// Fuzz target: string tables read from arbitrary file bytes, then each key translated.
#include "res/AnsStringClass.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kesto::TAnsStringClass table;
    table.LoadFromBytes(std::span(data, size));
    if (table.Entries().size() > size / 400)
        __builtin_trap();
    for (const kesto::TAnsString& entry : table.Entries()) {
        if (table.Translate(entry.Key).size() > 200)
            __builtin_trap();
    }
    return 0;
}
