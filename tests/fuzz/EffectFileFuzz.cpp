// Fuzz target: effect files of every version read from arbitrary bytes, then every frame's layers looked up
// the way drawing does.
#include "world/EffectDataClass.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    kesto::TEffectDataClass effect;
    effect.LoadFromStream(stream);
    // Every frame and picture came out of the input, which is bounded by its size.
    if (static_cast<size_t>(effect.FrameCount()) > size / 38 + 1)
        __builtin_trap();
    for (int32_t i = 0; i < effect.FrameCount(); ++i) {
        const kesto::TEffectFrame* frame = effect.Frame(i);
        for (size_t layer = 0; layer < kesto::kEffectLayerCount; ++layer) {
            auto id = static_cast<kesto::TEffectLayerId>(layer);
            const kesto::TXDib* dib = effect.Bitmap(id, frame->Layers[layer].Index);
            if (dib != nullptr && dib->Bits().size() != static_cast<size_t>(dib->Width()) * dib->Height())
                __builtin_trap();
        }
    }
    return 0;
}
