// TSoundSystem: what plays when — the wave library, the music list, the two volumes and the focus.
#pragma once

#include "sound/BRWaveLib.h"
#include "sound/BaseSound.h"

#include <cstdint>
#include <string_view>

namespace kesto {

class IClock;
class TPathResolver;

/// The client's sound, built with the main window. The message handlers, the buttons and the focus
/// hooks call its entry points; the main loop calls Tick.
class TSoundSystem {
public:
    /// Default of both volumes, in hundredths of a decibel.
    static constexpr int32_t kDefaultVolume = -2000;
    /// Pan per map cell between a sound and the own character.
    static constexpr int32_t kPanPerCell = 500;

    /// The resolver, the clock and the device (null when there is no audio output) outlive the object.
    TSoundSystem(TPathResolver& resolver, const IClock& clock, IAudioDevice* device);

    /// Opens "wav\effect.brw" and starts the repeating logon music at the music volume.
    void Start();

    /// The application gained (true) or lost (false) the focus: resumes or pauses the music.
    void SetActive(bool active);
    bool Active() const { return FActive; }

    /// Background music by name from the server: "wav\" + name, repeating (paused at once while the
    /// application is inactive); an empty name stops all music.
    void PlayBaseSound(std::string_view name);
    /// A world sound at map column `soundX` heard from the own column `ownX`; only while active.
    void PlayMapEffect(std::string_view name, int32_t soundX, int32_t ownX);
    /// An interface sound (button clicks, the skill window) at the pan and the effect volume.
    void PlayEffect(std::string_view name, int32_t pan);
    /// The logon and character-selection buttons' click.
    void PlayClick() { PlayEffect("click.wav", 0); }

    int32_t BaseVolume() const { return FBaseSound.Volume(); }
    /// Applies the music volume to every player at once.
    void SetBaseVolume(int32_t volume) { FBaseSound.SetVolume(volume); }
    int32_t EffectVolume() const { return FEffectVolume; }
    /// Used by the next effect played.
    void SetEffectVolume(int32_t volume) { FEffectVolume = volume; }

    /// Runs the effect recycling and the music timers when due.
    void Tick();

    TBRWaveLib& WaveLib() { return FWaveLib; }
    TBaseSound& BaseSound() { return FBaseSound; }

private:
    TBRWaveLib FWaveLib;
    TBaseSound FBaseSound;
    int32_t FEffectVolume = kDefaultVolume;
    bool FActive = true;
};

/// The pan of a sound `soundX - ownX` cells to the right of the listener, kept within -10000..10000.
int32_t ComputeSoundPan(int32_t soundX, int32_t ownX);

} // namespace kesto
