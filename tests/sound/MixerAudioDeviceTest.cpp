// The SDL mixer device on SDL's dummy audio driver: levels reach the mixed output as computed, music
// plays to its end, and a machine without audio output gets no device.
#include "platform/MixerAudioDevice.h"

#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "sound/MixerLevel.h"
#include "sound/SoundSystem.h"
#include "sound/WPCMWave.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace kesto {
namespace {

    /// The loudest sample of each side of the mixed output, written by the mixer's thread.
    struct TPeaks {
        std::atomic<int> Left { 0 };
        std::atomic<int> Right { 0 };
    };

    void CapturePeaks(void* data, Uint8* stream, int length)
    {
        auto& peaks = *static_cast<TPeaks*>(data);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        for (int i = 0; i + 1 < length / 2; i += 2) {
            peaks.Left = std::max(peaks.Left.load(), std::abs(static_cast<int>(samples[i])));
            peaks.Right = std::max(peaks.Right.load(), std::abs(static_cast<int>(samples[i + 1])));
        }
    }

    /// Counts of the mixer's finish callbacks, which take no user data.
    struct TFinished {
        std::atomic<int> Effects { 0 };
        std::atomic<int> Music { 0 };
    };
    TFinished FinishedCounts;

    bool WaitFor(const std::function<bool()>& done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// 0.25 s (long enough to be still sounding when checked on a busy machine) of a constant 16-bit mono
    /// sample at the mixer's own rate, so nothing but the level changes it.
    std::string ConstantWave(Sint16 value)
    {
        TByteWriter samples;
        for (int i = 0; i < 11025; ++i)
            samples.I16(value);
        return test::WaveBytes(1, 44100, 16, std::string(samples.Data().begin(), samples.Data().end()));
    }

    class MixerAudioDevice : public testing::Test {
    protected:
        void SetUp() override
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Device = OpenMixerAudioDevice();
            ASSERT_TRUE(Device) << SDL_GetError();
            int frequency = 0, channels = 0;
            Uint16 format = 0;
            ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
            ASSERT_EQ(format, AUDIO_S16SYS);
            ASSERT_EQ(channels, 2);
        }
        void TearDown() override
        {
            Mix_SetPostMix(nullptr, nullptr);
            Device.reset();
        }

        std::unique_ptr<IAudioClip> Clip(const std::string& wave)
        {
            return Device->CreateClip({ reinterpret_cast<const uint8_t*>(wave.data()), wave.size() });
        }

        std::unique_ptr<IAudioDevice> Device;
    };

    TEST_F(MixerAudioDevice, PanAndVolumeReachTheMixedOutput)
    {
        constexpr int kSample = 16000;
        auto clip = Clip(ConstantWave(kSample));
        ASSERT_TRUE(clip);
        TPeaks peaks;
        Mix_SetPostMix(CapturePeaks, &peaks);
        TMixLevel level = MixerLevel(-600, 2000);
        clip->Play(level);
        EXPECT_TRUE(clip->IsPlaying());
        ASSERT_TRUE(WaitFor([&] { return !clip->IsPlaying(); }));
        Mix_SetPostMix(nullptr, nullptr);
        double full = kSample * static_cast<double>(level.Volume) / kMixerMaxVolume;
        EXPECT_NEAR(peaks.Right, full, full * 0.03);
        EXPECT_NEAR(peaks.Left, full * level.Left / kMixerMaxPan, full * 0.03);
        EXPECT_LT(peaks.Left * 5, peaks.Right) << "20 dB to the right leaves a tenth on the left";
    }

    TEST_F(MixerAudioDevice, RefusesSamplesTheMixerCannotTake)
    {
        TWaveFormat odd {
            .FormatTag = 1, .Channels = 0, .SamplesPerSec = 8000, .BlockAlign = 1, .BitsPerSample = 8
        };
        std::vector<uint8_t> file = EncodeWaveHeader(odd, 16);
        file.resize(file.size() + 16, 0);
        EXPECT_FALSE(Device->CreateClip(file));
    }

    TEST_F(MixerAudioDevice, MusicPlaysToItsEndAndStartsAgain)
    {
        test::TTempDir dir;
        auto file = dir.Write("logon.wav", ConstantWave(1000));
        auto track = Device->OpenMusic(file);
        ASSERT_TRUE(track);
        EXPECT_FALSE(Device->OpenMusic(dir.Path() / "none.wav"));
        track->SetVolume(MixerVolume(-2000));
        track->Play();
        EXPECT_EQ(Mix_VolumeMusic(-1), 13);
        EXPECT_TRUE(Mix_PlayingMusic());
        ASSERT_TRUE(WaitFor([&] { return track->AtEnd(); }));
        track->Rewind();
        track->Play();
        EXPECT_FALSE(track->AtEnd());
        track->Pause();
        EXPECT_TRUE(Mix_PausedMusic());
        track->Stop();
        EXPECT_FALSE(Mix_PlayingMusic());
    }

    TEST_F(MixerAudioDevice, ATrackThatLostTheStreamLeavesTheOtherAlone)
    {
        test::TTempDir dir;
        auto first = Device->OpenMusic(dir.Write("a.wav", ConstantWave(1000)));
        auto second = Device->OpenMusic(dir.Write("b.wav", ConstantWave(2000)));
        ASSERT_TRUE(first && second);
        first->Play();
        second->Play();
        first->Pause();
        first->Stop();
        EXPECT_FALSE(first->AtEnd()) << "a track without the stream never ends";
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_FALSE(Mix_PausedMusic());
        first.reset();
        EXPECT_TRUE(Mix_PlayingMusic());
        second.reset();
        EXPECT_FALSE(Mix_PlayingMusic());
    }

    TEST_F(MixerAudioDevice, SoxWavesPlayThroughTheWholeSoundSystem)
    {
        test::TTempDir dir;
        dir.Write("wav/effect.brw", test::WaveLibBytes({ { "click.wav", test::SoundFixture("mono8.wav") } }));
        dir.Write("wav/logon.wav", test::SoundFixture("stereo16.wav"));
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        TSoundSystem sound(resolver, clock, Device.get());
        FinishedCounts.Effects = 0;
        FinishedCounts.Music = 0;
        Mix_ChannelFinished([](int) { FinishedCounts.Effects++; });
        Mix_HookMusicFinished([] { FinishedCounts.Music++; });
        sound.Start();
        sound.PlayClick();
        EXPECT_EQ(Mix_VolumeMusic(-1), MixerVolume(TSoundSystem::kDefaultVolume));
        // The fixtures last 10 ms, so what counts is that each was played to its end.
        EXPECT_TRUE(WaitFor([] { return FinishedCounts.Effects == 1 && FinishedCounts.Music == 1; }));
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
    }

    TEST(MixerAudioDeviceWithoutOutput, GivesNoDevice)
    {
        setenv("SDL_AUDIODRIVER", "kesto-no-such-driver", 1);
        EXPECT_FALSE(OpenMixerAudioDevice());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

} // namespace
} // namespace kesto
