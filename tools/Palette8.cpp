// TPalette8.
#include "tools/Palette8.h"

#include "gfx/A2Color.h"
#include "platform/ByteWriter.h"

namespace kesto {

// Gives each distinct 15-bit colour a palette entry and writes the table. FIndex leads from colour
// to entry, with -1 for a colour not held, and FColors leads back from entry to colour. A colour
// must go through AddAll before IndexOf is asked for it, as the cast there would turn -1 into 255.
TPalette8::TPalette8()
{
    FIndex.fill(-1);
    FIndex[0] = 0;
}

bool TPalette8::AddAll(std::span<const uint16_t> colors)
{
    for (uint16_t color : colors) {
        // The top bit is ignored, so 0x8001 and 0x0001 share one entry.
        uint16_t key = color & 0x7FFF;
        if (FIndex[key] >= 0)
            continue;
        // Colours added before the table filled up stay in it after a failure.
        if (FCount == 256)
            return false;
        FIndex[key] = static_cast<int16_t>(FCount);
        FColors[static_cast<size_t>(FCount++)] = key;
    }
    return true;
}

void TPalette8::Put(TByteWriter& out, TOrder order, int entries) const
{
    for (int i = 0; i < entries; ++i) {
        uint32_t r = 0, g = 0, b = 0;
        // Entries from FCount on keep the zeros set above.
        if (i < FCount)
            A2SplitRGB(FColors[static_cast<size_t>(i)], r, g, b);
        bool rgb = order == TOrder::RedGreenBlue;
        out.U8(Channel5To8(rgb ? r : b));
        out.U8(Channel5To8(g));
        out.U8(Channel5To8(rgb ? b : r));
        out.U8(0);
    }
}

} // namespace kesto
