// The SDL mixer behind IAudioDevice: effect clips and music tracks each on channels of their own.
#include "platform/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>

namespace kesto {

static_assert(kMixerMaxVolume == MIX_MAX_VOLUME);

namespace {

    constexpr int kFrequency = 44100;
    constexpr int kOutputChannels = 2;
    constexpr int kChunkFrames = 1024;
    /// Enough mixer channels for every effect the game keeps loaded to sound at once.
    constexpr int kEffectChannels = 128;
    /// Pieces of music that sound at once, on the channels after the effects'; a piece started while
    /// all are taken stays silent.
    constexpr int kMusicChannels = 8;
    /// The effect channels' group, so an effect never takes a music channel.
    constexpr int kEffectGroup = 1;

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
            int channel = Mix_GroupAvailable(kEffectGroup);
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

    /// The music channels and which of them a track holds.
    class TMusicChannels {
    public:
        /// A music channel no track holds, now held; -1 when all are taken.
        int Take()
        {
            for (size_t i = 0; i < FHeld.size(); ++i) {
                if (!FHeld[i]) {
                    FHeld[i] = true;
                    return kEffectChannels + static_cast<int>(i);
                }
            }
            return -1;
        }
        void Give(int channel) { FHeld[static_cast<size_t>(channel - kEffectChannels)] = false; }

    private:
        std::array<bool, kMusicChannels> FHeld {};
    };

    using TSharedChunk = std::shared_ptr<Mix_Chunk>;

    /// A piece decoded whole into memory, so it plays on a channel of its own beside other pieces. The
    /// track holds its channel from its first Play until Stop, so the channel's state is its own.
    class TMixerTrack final : public IMusicTrack {
    public:
        TMixerTrack(TMusicChannels& channels, TSharedChunk chunk)
            : FChannels(channels)
            , FChunk(std::move(chunk))
        {
        }
        ~TMixerTrack() override { Stop(); }
        TMixerTrack(const TMixerTrack&) = delete;
        TMixerTrack& operator=(const TMixerTrack&) = delete;

        void Play() override
        {
            if (FChannel >= 0 && Mix_Playing(FChannel)) {
                Mix_Volume(FChannel, FVolume);
                Mix_Resume(FChannel);
                return;
            }
            if (FChannel < 0)
                FChannel = FChannels.Take();
            if (FChannel < 0)
                return;
            Mix_Volume(FChannel, FVolume);
            Mix_PlayChannel(FChannel, FChunk.get(), 0);
        }

        void Pause() override
        {
            if (FChannel >= 0)
                Mix_Pause(FChannel);
        }

        void Stop() override
        {
            if (FChannel < 0)
                return;
            Mix_HaltChannel(FChannel);
            FChannels.Give(FChannel);
            FChannel = -1;
        }

        void Rewind() override
        {
            // A piece that has ended starts from the beginning on its next Play anyway.
            if (FChannel < 0 || !Mix_Playing(FChannel))
                return;
            bool paused = Mix_Paused(FChannel) != 0;
            Mix_PlayChannel(FChannel, FChunk.get(), 0);
            if (paused)
                Mix_Pause(FChannel);
        }

        void SetVolume(int volume) override
        {
            FVolume = volume;
            if (FChannel >= 0)
                Mix_Volume(FChannel, volume);
        }

        bool AtEnd() const override { return FChannel >= 0 && !Mix_Playing(FChannel); }

    private:
        TMusicChannels& FChannels;
        TSharedChunk FChunk;
        int FChannel = -1;
        int FVolume = kMixerMaxVolume;
    };

    class TMixerAudioDevice final : public IAudioDevice {
    public:
        TMixerAudioDevice() = default;
        ~TMixerAudioDevice() override
        {
            Mix_HaltChannel(-1);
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
            TSharedChunk chunk = DecodedPiece(file);
            if (!chunk)
                return nullptr;
            return std::make_unique<TMixerTrack>(FMusicChannels, std::move(chunk));
        }

    private:
        /// The piece decoded to the output format (wave or MP3). Tracks of one file share its samples, so
        /// however often the server names a piece, memory grows only with the files in the folder.
        TSharedChunk DecodedPiece(const std::filesystem::path& file)
        {
            if (auto known = FPieces.find(file); known != FPieces.end()) {
                if (TSharedChunk shared = known->second.lock())
                    return shared;
            }
            Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
            if (!chunk)
                return nullptr;
            TSharedChunk shared(chunk, Mix_FreeChunk);
            FPieces[file] = shared;
            return shared;
        }

        TMusicChannels FMusicChannels;
        std::map<std::filesystem::path, std::weak_ptr<Mix_Chunk>> FPieces;
    };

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
    Mix_AllocateChannels(kEffectChannels + kMusicChannels);
    Mix_GroupChannels(0, kEffectChannels - 1, kEffectGroup);
    return std::make_unique<TMixerAudioDevice>();
}

} // namespace kesto
