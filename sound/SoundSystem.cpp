// The client's sound entry points and their rules.
#include "sound/SoundSystem.h"

#include <algorithm>

namespace kesto {

int32_t ComputeSoundPan(int32_t soundX, int32_t ownX)
{
    // A sound more than 20 cells away would ask for a pan past the end of the scale; it sounds fully
    // on its side instead.
    int64_t pan = (static_cast<int64_t>(soundX) - ownX) * TSoundSystem::kPanPerCell;
    return static_cast<int32_t>(std::clamp<int64_t>(pan, kPanLeft, kPanRight));
}

TSoundSystem::TSoundSystem(TPathResolver& resolver, const IClock& clock, IAudioDevice* device)
    : FWaveLib(resolver, clock, device)
    , FBaseSound(resolver, clock, device)
{
    FBaseSound.SetVolume(kDefaultVolume);
}

void TSoundSystem::Start()
{
    FWaveLib.OpenLibrary("wav\\effect.brw");
    FBaseSound.PlayMusic("wav\\logon.wav", true);
}

void TSoundSystem::SetActive(bool active)
{
    FActive = active;
    if (active)
        FBaseSound.ResumeAll();
    else
        FBaseSound.PauseAll();
}

void TSoundSystem::PlayBaseSound(std::string_view name)
{
    if (name.empty()) {
        FBaseSound.StopAll();
        return;
    }
    FBaseSound.PlayMusic("wav\\" + std::string(name), true);
    if (!FActive)
        FBaseSound.PauseAll();
}

void TSoundSystem::PlayMapEffect(std::string_view name, int32_t soundX, int32_t ownX)
{
    if (FActive)
        PlayEffect(name, ComputeSoundPan(soundX, ownX));
}

void TSoundSystem::PlayEffect(std::string_view name, int32_t pan)
{
    FWaveLib.PlaySound(name, pan, FEffectVolume);
}

void TSoundSystem::Tick()
{
    FWaveLib.EffectSounds().Tick();
    FBaseSound.Tick();
}

} // namespace kesto
