// Conversion of decibel volumes and pans to mixer levels.
#include "sound/MixerLevel.h"

#include <algorithm>
#include <cmath>

namespace kesto {

namespace {

    /// The gain of an attenuation in hundredths of a decibel, scaled to `full` and rounded.
    int ScaledGain(int32_t attenuation, int full)
    {
        double clamped = std::clamp(attenuation, kVolumeMin, kVolumeMax);
        return static_cast<int>(std::lround(full * std::pow(10.0, clamped / 2000.0)));
    }

} // namespace

int MixerVolume(int32_t volume) { return ScaledGain(volume, kMixerMaxVolume); }

TMixLevel MixerLevel(int32_t volume, int32_t pan)
{
    int32_t clamped = std::clamp(pan, kPanLeft, kPanRight);
    return TMixLevel {
        .Volume = MixerVolume(volume),
        .Left = ScaledGain(-std::max(clamped, 0), kMixerMaxPan),
        .Right = ScaledGain(std::min(clamped, 0), kMixerMaxPan),
    };
}

} // namespace kesto
