// The SDL mixer behind IAudioDevice: one channel per sounding clip, the music stream for tracks.
#include "platform/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>

namespace kesto {

static_assert(kMixerMaxVolume == MIX_MAX_VOLUME);

namespace {

    constexpr int kFrequency = 44100;
    constexpr int kOutputChannels = 2;
    constexpr int kChunkFrames = 1024;
    /// Enough mixer channels for every effect the game keeps loaded to sound at once.
    constexpr int kEffectChannels = 128;

    class TMixerAudioDevice;

    void ApplyLevel(int channel, const TMixLevel& level)
    {
        Mix_Volume(channel, level.Volume);
        Mix_SetPanning(channel, static_cast<Uint8>(level.Left), static_cast<Uint8>(level.Right));
    }

    class TMixerClip final : public IAudioClip {
    public:
        explicit TMixerClip(Mix_Chunk* chunk)
            : FChunk(chunk)
        {
        }
        ~TMixerClip() override { Mix_FreeChunk(FChunk); } // also halts the channels playing it
        TMixerClip(const TMixerClip&) = delete;
        TMixerClip& operator=(const TMixerClip&) = delete;

        void Play(const TMixLevel& level) override
        {
            if (IsPlaying()) {
                ApplyLevel(FChannel, level);
                return;
            }
            // The level goes on the free channel before the chunk starts, so no sample mixes at an old level.
            int channel = Mix_GroupAvailable(-1);
            if (channel < 0)
                return;
            ApplyLevel(channel, level);
            FChannel = Mix_PlayChannel(channel, FChunk, 0);
        }

        bool IsPlaying() const override
        {
            return FChannel >= 0 && Mix_Playing(FChannel) && Mix_GetChunk(FChannel) == FChunk;
        }

    private:
        Mix_Chunk* FChunk;
        int FChannel = -1;
    };

    /// The music stream plays one track at a time: the device remembers which one, so a track that lost
    /// the stream to another neither stops nor ends that other one.
    class TMixerTrack final : public IMusicTrack {
    public:
        TMixerTrack(TMixerAudioDevice& device, Mix_Music* music)
            : FDevice(device)
            , FMusic(music)
        {
        }
        ~TMixerTrack() override;
        TMixerTrack(const TMixerTrack&) = delete;
        TMixerTrack& operator=(const TMixerTrack&) = delete;

        void Play() override;
        void Pause() override;
        void Stop() override;
        void Rewind() override;
        void SetVolume(int volume) override;
        bool AtEnd() const override;

        /// Called when another track takes the stream: remembers where to go on from.
        void LoseStream();

    private:
        bool OwnsStream() const;

        TMixerAudioDevice& FDevice;
        Mix_Music* FMusic;
        int FVolume = kMixerMaxVolume;
        double FResumeAt = 0;
    };

    class TMixerAudioDevice final : public IAudioDevice {
    public:
        TMixerAudioDevice() = default;
        ~TMixerAudioDevice() override
        {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        TMixerAudioDevice(const TMixerAudioDevice&) = delete;
        TMixerAudioDevice& operator=(const TMixerAudioDevice&) = delete;

        std::unique_ptr<IAudioClip> CreateClip(std::span<const uint8_t> waveFile) override
        {
            if (waveFile.size() > static_cast<size_t>(INT32_MAX))
                return nullptr;
            // The mixer converts the whole wave file to its output format.
            Mix_Chunk* chunk
                = Mix_LoadWAV_RW(SDL_RWFromConstMem(waveFile.data(), static_cast<int>(waveFile.size())), 1);
            if (!chunk)
                return nullptr;
            return std::make_unique<TMixerClip>(chunk);
        }

        std::unique_ptr<IMusicTrack> OpenMusic(const std::filesystem::path& file) override
        {
            Mix_Music* music = Mix_LoadMUS(file.string().c_str());
            if (!music)
                return nullptr;
            return std::make_unique<TMixerTrack>(*this, music);
        }

        TMixerTrack* StreamOwner() const { return FStreamOwner; }
        void GiveStream(TMixerTrack* track)
        {
            if (FStreamOwner && FStreamOwner != track)
                FStreamOwner->LoseStream();
            FStreamOwner = track;
        }

    private:
        TMixerTrack* FStreamOwner = nullptr;
    };

    TMixerTrack::~TMixerTrack()
    {
        if (OwnsStream()) {
            Mix_HaltMusic();
            FDevice.GiveStream(nullptr);
        }
        Mix_FreeMusic(FMusic);
    }

    bool TMixerTrack::OwnsStream() const { return FDevice.StreamOwner() == this; }

    void TMixerTrack::LoseStream()
    {
        double position = Mix_GetMusicPosition(FMusic);
        FResumeAt = position > 0 ? position : 0;
    }

    void TMixerTrack::Play()
    {
        if (OwnsStream() && Mix_PausedMusic()) {
            Mix_VolumeMusic(FVolume);
            Mix_ResumeMusic();
            return;
        }
        if (OwnsStream() && Mix_PlayingMusic())
            return;
        FDevice.GiveStream(this);
        Mix_VolumeMusic(FVolume);
        if (Mix_PlayMusic(FMusic, 0) == 0 && FResumeAt > 0)
            Mix_SetMusicPosition(FResumeAt);
        FResumeAt = 0;
    }

    void TMixerTrack::Pause()
    {
        if (OwnsStream())
            Mix_PauseMusic();
    }

    void TMixerTrack::Stop()
    {
        FResumeAt = 0;
        if (!OwnsStream())
            return;
        Mix_HaltMusic();
        FDevice.GiveStream(nullptr);
    }

    void TMixerTrack::Rewind()
    {
        FResumeAt = 0;
        if (OwnsStream() && Mix_PlayingMusic())
            Mix_RewindMusic();
    }

    void TMixerTrack::SetVolume(int volume)
    {
        FVolume = volume;
        if (OwnsStream())
            Mix_VolumeMusic(volume);
    }

    bool TMixerTrack::AtEnd() const { return OwnsStream() && !Mix_PlayingMusic(); }

} // namespace

std::unique_ptr<IAudioDevice> OpenMixerAudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    Mix_Init(MIX_INIT_MP3); // without an MP3 decoder only wave music plays
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::make_unique<TMixerAudioDevice>();
}

} // namespace kesto
