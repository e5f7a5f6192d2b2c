// TEffectSoundList: the loaded effect sounds by name, with a free list that recycles silent ones.
#pragma once

#include "sound/EffectSound.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;

/// An entry of the list: the key a sound was loaded under and the sound.
struct TEffectSoundData {
    std::string Name;
    std::unique_ptr<TEffectSound> Sound;
};

/// Effects are decoded once per name and replayed from their clips. Once 100 or more are loaded, the
/// 500 ms timer moves every one that is not sounding to the free list, whose entries the next loads reuse.
class TEffectSoundList {
public:
    /// Loaded effects at which recycling starts.
    static constexpr size_t kCapacity = 100;
    /// Milliseconds between two recycling passes.
    static constexpr uint32_t kRecycleInterval = 500;

    explicit TEffectSoundList(const IClock& clock);

    /// Binds the list to the device; without one (null) the list is not ok and every effect is silent.
    /// The device outlives the list.
    void CreateEffectSounds(IAudioDevice* device);
    bool Ok() const { return FOk; }

    /// Loads the wave at the stream's position under `name`: into the last free entry when there is one,
    /// else into a new entry unless the name is loaded already. Ignored when the list is not ok.
    void LoadEffectSound(std::string_view name, std::istream& stream);
    /// Plays the first loaded entry of that name at the pan and volume; false when there is none.
    bool PlayEffectSound(std::string_view name, int32_t pan, int32_t volume);
    bool IsLoaded(std::string_view name) const;

    /// The 500 ms timer: the owner calls it often; it recycles when the interval has passed.
    void Tick();

    const std::vector<TEffectSoundData>& Active() const { return FActive; }
    size_t FreeCount() const { return FFree.size(); }

private:
    TEffectSoundData* FindActive(std::string_view name);
    void Recycle();

    const IClock& FClock;
    IAudioDevice* FDevice = nullptr;
    bool FOk = false;
    std::vector<TEffectSoundData> FActive;
    std::vector<TEffectSoundData> FFree;
    uint32_t FLastRecycle;
};

} // namespace kesto
