// Fuzz target: text from the input method (any bytes as UTF-8) split into key presses and Big5 text.
#include "platform/FontService.h"
#include "platform/InputEvent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t produced = 0;
    for (const auto& event : kesto::TypedTextEvents(text, {}))
        produced += event.Kind == kesto::TEventKind::KeyPress ? 1 : event.Text.size();
    // Every input byte yields at most two output bytes ("?" stands for what Big5 lacks).
    if (produced > 2 * size + 2 || kesto::CodePointsFromUtf8(text).size() > size)
        __builtin_trap();
    return 0;
}
