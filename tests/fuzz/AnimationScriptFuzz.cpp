// Fuzz target: animation scripts read from arbitrary record table bytes.
#include "platform/MessageBox.h"
#include "res/Animater.h"
#include "res/StringDb.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kesto::TMessageBoxRecorder boxes;
    kesto::TStringDb table(boxes);
    table.LoadFromBytes("0.atd", std::span(data, size));
    kesto::TAnimationList list = kesto::ReadAnimationScript(table);
    // Every row read takes one record; no record may promise more frames than it holds.
    if (list.size() > static_cast<size_t>(table.RowCount()))
        __builtin_trap();
    for (const kesto::TAnimationRecord& record : list) {
        if (record.FrameCount < 0 || record.FrameCount > kesto::kAnimationMaxFrames)
            __builtin_trap();
        if (record.Direction < 0 || record.Direction > kesto::kAnimationNoDirection)
            __builtin_trap();
    }
    return 0;
}
