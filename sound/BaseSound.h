// TBaseSound: the background music, a list of music players reused once they are idle.
#pragma once

#include "sound/DBaseSound.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kesto {

class IClock;
class TPathResolver;

/// An entry of the music list: the game-folder name of the file it plays and its player.
struct TBaseSoundData {
    std::string FileName;
    std::unique_ptr<TDBaseSound> Player;
};

/// Starts pieces of music on idle players (a new player when all are busy) and pauses, resumes, stops
/// and sets the volume of all of them together.
class TBaseSound {
public:
    /// The resolver and the device (null when there is none) outlive the music list.
    TBaseSound(TPathResolver& resolver, const IClock& clock, IAudioDevice* device);

    /// Plays the named game-folder file, or its ".mp3" twin when that exists, on the first idle player.
    void PlayMusic(std::string_view fileName, bool repeat);
    /// Stops every player and empties the list.
    void StopAll();
    void PauseAll();
    void ResumeAll();
    /// Stores the volume (hundredths of a decibel) and applies it to every player.
    void SetVolume(int32_t volume);
    int32_t Volume() const { return FVolume; }

    /// Drives every player's timer; the owner calls it often.
    void Tick();

    const std::vector<TBaseSoundData>& List() const { return FList; }

private:
    TBaseSoundData& IdleEntry();

    TPathResolver& FResolver;
    const IClock& FClock;
    IAudioDevice* FDevice;
    int32_t FVolume = kVolumeMax;
    std::vector<TBaseSoundData> FList;
};

/// The name with its extension replaced by ".mp3" (added when it has none).
std::string Mp3TwinName(std::string_view fileName);

} // namespace kesto
