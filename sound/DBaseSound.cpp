// One music player: load, play, pause, stop, volume, and the end-of-piece timer.
#include "sound/DBaseSound.h"

#include "platform/Clock.h"

#include <system_error>

namespace kesto {

// Wraps one music track of the audio device and keeps the playing flag, the repeat flag and the
// volume itself, so these settings survive a change of track. Load opens a track without starting
// it, Play starts it, and Tick polls for its end.
TDBaseSound::TDBaseSound(IAudioDevice* device, const IClock& clock)
    : FDevice(device)
    , FClock(clock)
    , FLastTick(clock.Milliseconds())
{
}

void TDBaseSound::Load(const std::filesystem::path& fileName)
{
    FTrack.reset();
    std::error_code error;
    // The error code overload reports a bad path as false instead of throwing; an empty path ends
    // here as well.
    if (!Ok() || !std::filesystem::is_regular_file(fileName, error))
        return;
    FTrack = FDevice->OpenMusic(fileName);
    if (FTrack)
        FTrack->SetVolume(MixerVolume(FVolume));
}

void TDBaseSound::Play()
{
    if (!FTrack)
        return;
    FTrack->SetVolume(MixerVolume(FVolume));
    FTrack->Play();
    FPlaying = true;
}

void TDBaseSound::Stop()
{
    FPlaying = false;
    if (FTrack)
        FTrack->Stop();
}

void TDBaseSound::Pause()
{
    FPlaying = false;
    if (FTrack)
        FTrack->Pause();
}

void TDBaseSound::SetVolume(int32_t volume)
{
    FVolume = volume;
    if (FTrack)
        FTrack->SetVolume(MixerVolume(volume));
}

void TDBaseSound::Tick()
{
    uint32_t now = FClock.Milliseconds();
    // The unsigned difference stays right when the clock wraps: from 4294967246 to 50 it gives
    // 100, so the check runs.
    if (now - FLastTick < kTimerInterval)
        return;
    FLastTick = now;
    if (!FPlaying || !FTrack->AtEnd())
        return;
    // Rewinding comes first because Play continues from the current position.
    FTrack->Rewind();
    if (FRepeat)
        Play();
    else
        Stop();
}

} // namespace kesto
