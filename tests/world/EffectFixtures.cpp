// Effect files for the tests and the fake flying-magic host.
#include "tests/world/EffectFixtures.h"

#include <stdexcept>

namespace kesto::test {

// Turns small in-memory effects into effect file bytes and answers the lookups that flying magic
// makes on its host. The builders nest: numbered frames are made of one-layer frames and solid
// bitmaps, and the encoder copies the result into the writer's data with every bitmap offset at
// zero. An effect that the writer refuses becomes an exception, so a test cannot go on with empty
// bytes.
std::string EncodeEffectFile(const TEffectFile& file, TEffectVersion version, int bitCount)
{
    TEffectFileData data;
    data.Offsets = file.Offsets;
    data.Frames = file.Frames;
    data.Extra = file.Extra;
    for (size_t layer = 0; layer < kEffectLayerCount; ++layer)
        for (const TEffectBitmap& bitmap : file.Bitmaps[layer])
            data.Bitmaps[layer].push_back({ .Width = bitmap.Width,
                .Height = bitmap.Height,
                .Px = 0,
                .Py = 0,
                .Pixels = bitmap.Pixels });
    auto bytes = kesto::EncodeEffectFile(data, version, bitCount, TBmpRowOrder::TopDown);
    if (!bytes)
        throw std::invalid_argument("the effect does not fit its file version");
    return std::string(bytes->begin(), bytes->end());
}

TEffectBitmap SolidBitmap(int32_t width, int32_t height, uint16_t color)
{
    // The product is taken in 32 bits before the cast, so it must be non-negative and fit int32_t.
    return { width, height, std::vector<uint16_t>(static_cast<size_t>(width * height), color) };
}

TEffectFrame LayerAFrame(uint8_t time, int16_t indexA, uint8_t modeA)
{
    TEffectFrame frame { .FrameTime = time };
    frame.Layers[0] = { .Index = indexA, .Mode = modeA };
    return frame;
}

TEffectFile NumberedFrames(int32_t count, uint8_t time)
{
    TEffectFile file;
    for (int32_t i = 0; i < count; ++i) {
        file.Frames.push_back(LayerAFrame(time, static_cast<int16_t>(i)));
        file.Bitmaps[0].push_back(SolidBitmap(4, 4, static_cast<uint16_t>(100 + i)));
    }
    return file;
}

bool TFakeMagicHost::GetActorScreenPosition(uint32_t id, int32_t& x, int32_t& y) const
{
    auto found = Actors.find(id);
    // Id 0 fails even when the map holds an entry for it, and on failure x and y stay untouched.
    if (id == 0 || found == Actors.end())
        return false;
    x = found->second.first;
    y = found->second.second;
    return true;
}

TA2ImageLib* TFakeMagicHost::GetImageLib(std::string_view name, int32_t /*tick*/)
{
    return HasLibrary && name == LibraryName ? &Library : nullptr;
}

} // namespace kesto::test
