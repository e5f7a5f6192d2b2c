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
    // The device takes the wave as a whole file: the samples get their header back.
    std::vector<uint8_t> file = EncodeWaveHeader(FWave.Format(), FWave.DataSize());
    file.insert(file.end(), samples.begin(), samples.end());
    FClip = FDevice->CreateClip(file);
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
