// IAudioDevice: the narrow audio service the sound classes play through: effect clips and music
// tracks, each on mixer channels of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace kesto {

/// Full volume of a mixer channel.
inline constexpr int kMixerMaxVolume = 128;
/// Full gain of one side of a channel's stereo position.
inline constexpr int kMixerMaxPan = 255;

/// What a mixer channel is given: a volume (0..kMixerMaxVolume) and the gain of each side
/// (0..kMixerMaxPan).
struct TMixLevel {
    int Volume = kMixerMaxVolume;
    int Left = kMixerMaxPan;
    int Right = kMixerMaxPan;

    friend bool operator==(const TMixLevel&, const TMixLevel&) = default;
};

/// One effect's samples held by the mixer, playable on a channel. Freed with the object.
class IAudioClip {
public:
    virtual ~IAudioClip() = default;
    /// Plays the clip once at the level. A clip that is still sounding is not restarted: it only takes
    /// the new level.
    virtual void Play(const TMixLevel& level) = 0;
    virtual bool IsPlaying() const = 0;
};

/// One piece of music; several pieces sound at once, each at its own volume.
class IMusicTrack {
public:
    virtual ~IMusicTrack() = default;
    /// Starts the track from its current position (or resumes it after Pause).
    virtual void Play() = 0;
    virtual void Pause() = 0;
    /// Halts the track; the next Play starts it from the beginning.
    virtual void Stop() = 0;
    /// Sets the position back to the beginning.
    virtual void Rewind() = 0;
    /// Volume 0..kMixerMaxVolume.
    virtual void SetVolume(int volume) = 0;
    /// True when the track has played to its end.
    virtual bool AtEnd() const = 0;
};

/// The audio service. It outlives every clip and track it made.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    /// A clip of a whole wave file held in memory (its header, then its samples), or nothing when the
    /// mixer cannot take it.
    virtual std::unique_ptr<IAudioClip> CreateClip(std::span<const uint8_t> waveFile) = 0;
    /// The opened track of a wave or MP3 file, or nothing when it cannot be opened.
    virtual std::unique_ptr<IMusicTrack> OpenMusic(const std::filesystem::path& file) = 0;
};

} // namespace kesto
