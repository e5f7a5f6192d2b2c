// The conversion of the game's decibel volumes and pans to the levels of the audio device's mixer.
#pragma once

#include "platform/AudioDevice.h"

#include <cstdint>

namespace kesto {

/// Volumes are hundredths of a decibel of attenuation: 0 is full volume, -10000 silence.
inline constexpr int32_t kVolumeMax = 0;
inline constexpr int32_t kVolumeMin = -10000;
/// Pan in hundredths of a decibel taken off one side: -10000 mutes the right side, 10000 the left.
inline constexpr int32_t kPanLeft = -10000;
inline constexpr int32_t kPanRight = 10000;

/// The mixer volume of an attenuation in hundredths of a decibel: amplitude 10^(v / 2000), rounded;
/// values outside -10000..0 count as the nearest end.
int MixerVolume(int32_t volume);
/// The mixer level of a volume and a pan: the pan attenuates the side away from it by |pan| hundredths
/// of a decibel and leaves the other side at full gain; values outside -10000..10000 count as the end.
TMixLevel MixerLevel(int32_t volume, int32_t pan);

} // namespace kesto
