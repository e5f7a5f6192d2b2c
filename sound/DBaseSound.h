// TDBaseSound: one music player on the audio device, repeating on request.
#pragma once

#include "sound/MixerLevel.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace kesto {

class IClock;

/// Plays one music file. Its 100 ms timer notices the end of the piece: the position goes back to the
/// start and a repeating player plays again, any other stops.
class TDBaseSound {
public:
    /// Milliseconds between two end-of-piece checks.
    static constexpr uint32_t kTimerInterval = 100;

    /// Without a device (null) the player is not ok and stays silent. The device outlives the player.
    TDBaseSound(IAudioDevice* device, const IClock& clock);

    bool Ok() const { return FDevice != nullptr; }
    /// Opens the file for playing when it exists and the player is ok; any earlier piece is dropped.
    void Load(const std::filesystem::path& fileName);
    /// Applies the volume and plays from the current position. A player with nothing loaded stays
    /// idle, so it does not count as busy.
    void Play();
    void Stop();
    void Pause();
    /// Hundredths of a decibel: 0 full, -10000 silent.
    void SetVolume(int32_t volume);
    void SetRepeat(bool repeat) { FRepeat = repeat; }
    bool IsPlaying() const { return FPlaying; }
    bool Repeat() const { return FRepeat; }
    int32_t Volume() const { return FVolume; }

    /// The 100 ms timer: the owner calls it often; it acts only while playing, once the interval passed.
    void Tick();

private:
    IAudioDevice* FDevice;
    const IClock& FClock;
    std::unique_ptr<IMusicTrack> FTrack;
    bool FPlaying = false;
    bool FRepeat = false;
    int32_t FVolume = kVolumeMax;
    uint32_t FLastTick;
};

} // namespace kesto
