// The mixer device of a build without SDL: there is none, so every sound stays silent.
#include "platform/MixerAudioDevice.h"

namespace kesto {

std::unique_ptr<IAudioDevice> OpenMixerAudioDevice() { return nullptr; }

} // namespace kesto
