// Effect files and flying-magic surroundings for the world tests: "EFD0", "EFD1" and "EFD2" files through
// the data tool's writer, and a host that plays the actor list for flying magic.
#pragma once

#include "gfx/A2ImageLib.h"
#include "tools/EffectWriter.h"
#include "world/EffectDataClass.h"
#include "world/MovingMagicClass.h"
#include "world/Random.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kesto::test {

using kesto::TEffectVersion;

/// A bitmap of an effect file: Width x Height colours, rows top first.
struct TEffectBitmap {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint16_t> Pixels {};
};

/// The contents of an effect file. "EFD0" keeps only layers A and B of each frame and no extra bytes.
struct TEffectFile {
    std::vector<TEffectFrame> Frames {};
    std::array<std::vector<TEffectBitmap>, kEffectLayerCount> Bitmaps {};
    std::array<TEffectOffset, 8> Offsets {};
    std::array<uint8_t, 6> Extra {};
};

/// The file's bytes as the writer makes them, its bitmaps top-down BMP pictures of `bitCount` bits a
/// pixel; the file must fit its version.
std::string EncodeEffectFile(const TEffectFile& file, TEffectVersion version, int bitCount = 16);

/// A bitmap filled with one colour.
TEffectBitmap SolidBitmap(int32_t width, int32_t height, uint16_t color);

/// A frame shown `time` ticks with layer A on bitmap `indexA` (mode `modeA`) and no other layer.
TEffectFrame LayerAFrame(uint8_t time, int16_t indexA, uint8_t modeA = 1);

/// An effect file of `count` frames, frame i showing bitmap i of layer A for `time` ticks; every bitmap a
/// 4 x 4 block of its own colour.
TEffectFile NumberedFrames(int32_t count, uint8_t time = 5);

/// Stands in for the actor list: actors by id at reference points, the library of flight pictures, the
/// pending effects given and the magics added.
class TFakeMagicHost final : public IMovingMagicHost {
public:
    struct TPending {
        uint32_t Id;
        uint16_t Effect;
        uint8_t Kind;
        bool operator==(const TPending&) const = default;
    };

    bool GetActorScreenPosition(uint32_t id, int32_t& x, int32_t& y) const override;
    void SetPendingEffect(uint32_t id, uint16_t effect, uint8_t kind) override
    {
        Pending.push_back({ id, effect, kind });
    }
    void AddMovingMagic(const TMovingMagicLaunch& launch) override { Added.push_back(launch); }
    TA2ImageLib* GetImageLib(std::string_view name, int32_t tick) override;
    TRandom& Random() override { return Rng; }

    std::map<uint32_t, std::pair<int32_t, int32_t>> Actors;
    std::string LibraryName = "y1.brv";
    TA2ImageLib Library;
    bool HasLibrary = true;
    std::vector<TPending> Pending;
    std::vector<TMovingMagicLaunch> Added;
    TRandom Rng { 11 };
};

} // namespace kesto::test
