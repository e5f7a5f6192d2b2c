// Loading and playing one effect sound.
#include "sound/EffectSound.h"

#include <vector>

namespace kesto {

TEffectSound::TEffectSound(IAudioDevice* device)
    : FDevice(device)
{
}

bool TEffectSound::LoadFromStream(std::istream& stream)
{
    FClip.reset();
    FWave.Clear();
    if (!FDevice || !FWave.ReadHeader(&stream))
        return false;
    std::vector<uint8_t> samples;
    if (!FWave.ReadData(stream, samples))
        return false;
    FClip = FDevice->CreateClip(FWave.Format(), samples);
    return FClip != nullptr;
}

void TEffectSound::Play(int32_t pan, int32_t volume)
{
    FVolume = volume;
    FPan = pan;
    if (FClip)
        FClip->Play(MixerLevel(volume, pan));
}

bool TEffectSound::IsPlaying() const { return FClip && FClip->IsPlaying(); }

} // namespace kesto
