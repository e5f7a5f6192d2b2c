// The audio device of the SDL mixer.
#pragma once

#include "platform/AudioDevice.h"

#include <memory>

namespace kesto {

/// Opens the default audio output through the SDL mixer: effect channels, and music channels on which
/// pieces (wave and MP3) decoded into memory play side by side. Nothing when there is no audio output (a
/// headless machine) or the build has no SDL; the sound classes then stay silent. One device may be open at a
/// time.
std::unique_ptr<IAudioDevice> OpenMixerAudioDevice();

} // namespace kesto
