// A recording audio device for tests: clips and tracks that remember what they were told.
#pragma once

#include "sound/MixerLevel.h"
#include "sound/WPCMWave.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace kesto::test {

class TFakeAudioDevice;

/// A clip that sounds from its first Play until the test calls Finish.
class TFakeClip final : public IAudioClip {
public:
    TFakeClip(TFakeAudioDevice& device, const TWaveFormat& format, std::span<const uint8_t> samples);
    ~TFakeClip() override;
    TFakeClip(const TFakeClip&) = delete;
    TFakeClip& operator=(const TFakeClip&) = delete;

    void Play(const TMixLevel& level) override;
    bool IsPlaying() const override { return FSounding; }

    void Finish() { FSounding = false; }

    TWaveFormat Format;
    std::vector<uint8_t> Samples;
    /// The level of every Play call, in order.
    std::vector<TMixLevel> Plays;
    /// How many Play calls started the clip (rather than finding it still sounding).
    int Starts = 0;

private:
    TFakeAudioDevice& FDevice;
    bool FSounding = false;
};

enum class ETrackState { Stopped, Playing, Paused };

/// A track that plays until the test calls Finish.
class TFakeTrack final : public IMusicTrack {
public:
    TFakeTrack(TFakeAudioDevice& device, std::filesystem::path file);
    ~TFakeTrack() override;
    TFakeTrack(const TFakeTrack&) = delete;
    TFakeTrack& operator=(const TFakeTrack&) = delete;

    void Play() override;
    void Pause() override { State = ETrackState::Paused; }
    void Stop() override { State = ETrackState::Stopped; }
    void Rewind() override
    {
        ++Rewinds;
        FAtEnd = false;
    }
    void SetVolume(int volume) override { Volume = volume; }
    bool AtEnd() const override { return FAtEnd; }

    /// The piece has played to its end.
    void Finish()
    {
        FAtEnd = true;
        State = ETrackState::Stopped;
    }

    std::filesystem::path File;
    ETrackState State = ETrackState::Stopped;
    int Volume = -1;
    int Plays = 0;
    int Rewinds = 0;

private:
    TFakeAudioDevice& FDevice;
    bool FAtEnd = false;
};

class TFakeAudioDevice final : public IAudioDevice {
public:
    /// A clip of the wave's format and samples; nothing when its header does not decode.
    std::unique_ptr<IAudioClip> CreateClip(std::span<const uint8_t> waveFile) override;
    std::unique_ptr<IMusicTrack> OpenMusic(const std::filesystem::path& file) override;

    /// The clips and tracks alive now, in the order they were made.
    std::vector<TFakeClip*> Clips;
    std::vector<TFakeTrack*> Tracks;
    int ClipsMade = 0;
    int TracksOpened = 0;
};

} // namespace kesto::test
