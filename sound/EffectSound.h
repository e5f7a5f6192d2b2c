// TEffectSound: one effect sound decoded once and kept in its own mixer clip.
#pragma once

#include "sound/MixerLevel.h"
#include "sound/WPCMWave.h"

#include <cstdint>
#include <istream>
#include <memory>

namespace kesto {

/// One loaded effect. Without a clip (no device, a rejected or cut wave) it stays silent.
class TEffectSound {
public:
    /// `device` may be null; it outlives the sound.
    explicit TEffectSound(IAudioDevice* device);

    /// Releases the old clip, reads a wave at the stream's position and makes a clip of it. False, and
    /// no clip, on any failure.
    bool LoadFromStream(std::istream& stream);
    /// Stores volume and pan and plays the clip once (a clip still sounding only takes the new level).
    void Play(int32_t pan, int32_t volume);
    bool IsPlaying() const;

    int32_t Volume() const { return FVolume; }
    int32_t Pan() const { return FPan; }

private:
    IAudioDevice* FDevice;
    TWPCMWave FWave;
    std::unique_ptr<IAudioClip> FClip;
    int32_t FVolume = kVolumeMax;
    int32_t FPan = 0;
};

} // namespace kesto
