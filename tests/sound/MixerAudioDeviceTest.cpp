// The SDL mixer device on SDL's dummy audio driver: levels reach the mixed output as computed, music
// plays to its end, pieces of music sound side by side, and a machine without audio output gets no
// device.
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
        // Atomic because the mixer's thread writes these while the test's own thread may read
        // them.
        std::atomic<int> Left { 0 };
        std::atomic<int> Right { 0 };
    };

    void CapturePeaks(void* data, Uint8* stream, int length)
    {
        auto& peaks = *static_cast<TPeaks*>(data);
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        // The stream is interleaved 16-bit stereo and its length is in bytes, so length / 2 is the
        // number of samples. Eight bytes hold four samples, read as the pairs at 0 and 2.
        for (int i = 0; i + 1 < length / 2; i += 2) {
            // Widening to int first matters for -32768, whose absolute value does not fit in 16
            // bits.
            peaks.Left = std::max(peaks.Left.load(), std::abs(static_cast<int>(samples[i])));
            peaks.Right = std::max(peaks.Right.load(), std::abs(static_cast<int>(samples[i + 1])));
        }
    }

    /// Channels that finished playing, counted by the mixer's finish callback, which takes no user data.
    std::atomic<int> FinishedChannels { 0 };

    /// The mixer's channels that are playing now, sounding or paused.
    struct TChannelCount {
        int Sounding = 0;
        int Paused = 0;
        friend bool operator==(const TChannelCount&, const TChannelCount&) = default;
    };

    TChannelCount CountChannels()
    {
        TChannelCount count;
        // Asking for -1 channels changes nothing and returns how many there are.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            // The mixer reports a paused channel as playing too, so the pause has to be asked for
            // separately to put the channel in the right count.
            if (Mix_Playing(channel))
                ++(Mix_Paused(channel) ? count.Paused : count.Sounding);
        }
        return count;
    }

    // Lets a failed comparison print both counts in words.
    std::ostream& operator<<(std::ostream& out, const TChannelCount& count)
    {
        return out << count.Sounding << " sounding, " << count.Paused << " paused";
    }

    bool WaitFor(const std::function<bool()>& done)
    {
        // The mixer runs in real time on its own thread, so the tests poll for a result. After 30
        // seconds this gives up and returns false, which fails the test rather than hanging it.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    /// `seconds` (long enough to be still sounding when checked on a busy machine) of a constant 16-bit
    /// mono sample at the mixer's own rate, so nothing but the level changes it.
    std::string ConstantWave(Sint16 value, double seconds = 0.25)
    {
        TByteWriter samples;
        // The default quarter second makes 44100 * 0.25 = 11025 samples.
        for (int i = 0; i < static_cast<int>(44100 * seconds); ++i)
            samples.I16(value);
        return test::WaveBytes(1, 44100, 16, std::string(samples.Data().begin(), samples.Data().end()));
    }

    class MixerAudioDevice : public testing::Test {
    protected:
        void SetUp() override
        {
            // SDL reads the driver name when audio is opened, so it must be set before the device
            // is made.
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            Device = OpenMixerAudioDevice();
            ASSERT_TRUE(Device) << SDL_GetError();
            int frequency = 0, channels = 0;
            Uint16 format = 0;
            // CapturePeaks reads the output as native 16-bit stereo; with any other format its
            // peaks would mean nothing, so the fixture stops here.
            ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
            ASSERT_EQ(format, AUDIO_S16SYS);
            ASSERT_EQ(channels, 2);
        }
        void TearDown() override
        {
            // A failed ASSERT leaves a test before its own unhooking, so the hook is also removed
            // here, ahead of closing the device.
            Mix_SetPostMix(nullptr, nullptr);
            Device.reset();
        }

        std::unique_ptr<IAudioClip> Clip(const std::string& wave)
        {
            // Tests pass temporary strings, so the clip must not depend on these bytes once it has
            // been made.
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
        // Hooked up before Play, so that the first mixed buffer is already measured.
        Mix_SetPostMix(CapturePeaks, &peaks);
        TMixLevel level = MixerLevel(-600, 2000);
        clip->Play(level);
        EXPECT_TRUE(clip->IsPlaying());
        ASSERT_TRUE(WaitFor([&] { return !clip->IsPlaying(); }));
        Mix_SetPostMix(nullptr, nullptr);
        // Volume -600 gives 64 of 128, so the right side should peak near 16000 * 64 / 128 = 8000.
        // Pan 2000 leaves about a tenth of that on the left, near 800. Both may be off by 3% of
        // the full level, about 240.
        double full = kSample * static_cast<double>(level.Volume) / kMixerMaxVolume;
        EXPECT_NEAR(peaks.Right, full, full * 0.03);
        EXPECT_NEAR(peaks.Left, full * level.Left / kMixerMaxPan, full * 0.03);
        EXPECT_LT(peaks.Left * 5, peaks.Right) << "20 dB to the right leaves a tenth on the left";
    }

    TEST_F(MixerAudioDevice, RefusesSamplesTheMixerCannotTake)
    {
        // Zero channels is the impossible part. The file carries all 16 data bytes its header
        // announces, so the refusal comes from the format and not from a short file.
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
        auto file = dir.Write("logon.wav", ConstantWave(1000, 1));
        auto track = Device->OpenMusic(file);
        ASSERT_TRUE(track);
        EXPECT_FALSE(Device->OpenMusic(dir.Path() / "none.wav"));
        track->Play();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 1 }));
        // A piece that has ended gives up its channel, so none is counted until it is rewound and
        // played again.
        ASSERT_TRUE(WaitFor([&] { return track->AtEnd(); }));
        EXPECT_EQ(CountChannels(), TChannelCount {});
        track->Rewind();
        track->Play();
        EXPECT_FALSE(track->AtEnd());
        track->Pause();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Paused = 1 }));
        EXPECT_FALSE(track->AtEnd()) << "a paused piece has not ended";
        track->Play();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 1 })) << "Play resumes a paused piece";
        track->Stop();
        EXPECT_EQ(CountChannels(), TChannelCount {});
        // AtEnd must tell a natural end from Stop, because the end is what makes a repeating
        // player start its piece over.
        EXPECT_FALSE(track->AtEnd()) << "a stopped piece does not end";
    }

    TEST_F(MixerAudioDevice, PiecesOfMusicSoundTogetherEachAtItsVolume)
    {
        test::TTempDir dir;
        auto first = Device->OpenMusic(dir.Write("a.wav", ConstantWave(4000, 1)));
        auto second = Device->OpenMusic(dir.Write("b.wav", ConstantWave(8000, 1)));
        // A second track on the first one's file, used below to show that tracks of the same file
        // do not share their state.
        auto again = Device->OpenMusic(dir.Path() / "a.wav");
        ASSERT_TRUE(first && second && again);
        first->SetVolume(MixerVolume(-600));
        TPeaks peaks;
        Mix_SetPostMix(CapturePeaks, &peaks);
        first->Play();
        second->Play();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 2 }));
        ASSERT_TRUE(WaitFor([&] { return first->AtEnd() && second->AtEnd(); }));
        Mix_SetPostMix(nullptr, nullptr);
        // The first piece is at about half volume and the second at full: 4000 * 64 / 128 + 8000 =
        // 10000. That is well within 16 bits, so the sum is not clipped.
        double both = 4000.0 * MixerVolume(-600) / kMixerMaxVolume + 8000.0;
        EXPECT_NEAR(peaks.Left, both, both * 0.03) << "both pieces reach the output at once";

        first->Play();
        again->Play();
        second->Play();
        first->Pause();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 2, .Paused = 1 }))
            << "pausing one piece leaves the others sounding";
        first.reset();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 2 }))
            << "closing a piece leaves another track of the same file sounding";
        // The first piece is closed and the second stopped, so the one channel left belongs to the
        // second track of a.wav, which must go on undisturbed.
        second->Stop();
        EXPECT_FALSE(again->AtEnd());
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 1 }));
    }

    TEST_F(MixerAudioDevice, EffectsAndMusicKeepChannelsOfTheirOwn)
    {
        // Everything is made first, so all of it still sounds while the channels are counted.
        test::TTempDir dir;
        auto file = dir.Write("a.wav", ConstantWave(100, 3));
        std::vector<std::unique_ptr<IMusicTrack>> pieces;
        // Twenty pieces and two hundred effects are meant to exceed what the mixer has for each
        // kind, so that both limits are reached.
        for (int i = 0; i < 20; ++i)
            pieces.push_back(Device->OpenMusic(file));
        std::string effectWave = ConstantWave(100, 0.5);
        std::vector<std::unique_ptr<IAudioClip>> effects;
        for (int i = 0; i < 200; ++i)
            effects.push_back(Clip(effectWave));
        for (auto& piece : pieces)
            piece->Play();
        int musicChannels = CountChannels().Sounding;
        for (auto& effect : effects)
            effect->Play({});
        // The exact number of music channels is not fixed here: it must allow at least two pieces
        // together but fewer than twenty. The later checks compare with this measured count.
        EXPECT_GE(musicChannels, 2);
        EXPECT_LT(musicChannels, 20) << "pieces beyond the music channels stay silent";
        EXPECT_TRUE(effects.front()->IsPlaying()) << "music leaves the effects their channels";
        EXPECT_FALSE(effects.back()->IsPlaying()) << "effects beyond their channels stay silent";
        // Destroying the clips silences them at once, so whatever is still counted must be music.
        effects.clear();
        EXPECT_EQ(CountChannels().Sounding, musicChannels) << "effects leave the music its channels";
        pieces.front()->Stop();
        // The last piece found no channel earlier. Played again after the first was stopped, it
        // takes the freed one, so the total stays the same.
        pieces.back()->Play();
        EXPECT_EQ(CountChannels().Sounding, musicChannels) << "a stopped piece frees its channel";
    }

    TEST_F(MixerAudioDevice, SoxWavesPlayThroughTheWholeSoundSystem)
    {
        test::TTempDir dir;
        dir.Write("wav/effect.brw", test::WaveLibBytes({ { "click.wav", test::SoundFixture("mono8.wav") } }));
        dir.Write("wav/logon.wav", test::SoundFixture("stereo16.wav"));
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        TSoundSystem sound(resolver, clock, Device.get());
        // The counter is global and keeps its value between tests, so it starts again from zero
        // here.
        FinishedChannels = 0;
        // Installed before anything plays, since a 10 ms sound could end before a later call. The
        // mixer takes a plain function pointer, so the lambda can capture nothing.
        Mix_ChannelFinished([](int) { FinishedChannels++; });
        sound.Start();
        sound.PlayClick();
        // The fixtures last 10 ms, so what counts is that each was played to its end.
        EXPECT_TRUE(WaitFor([] { return FinishedChannels == 2; }));
        Mix_ChannelFinished(nullptr);
    }

    TEST_F(MixerAudioDevice, TwoBaseSoundsInARowBothPlayPauseWhileInactiveAndRepeat)
    {
        test::TTempDir dir;
        dir.Write("wav/logon.wav", ConstantWave(4000, 1));
        dir.Write("wav/field.wav", ConstantWave(8000, 1));
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        TSoundSystem sound(resolver, clock, Device.get());
        sound.Start();
        // Start has already begun logon.wav, so this second piece brings the count to two.
        sound.PlayBaseSound("field.wav");
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 2 }));
        sound.SetActive(false);
        EXPECT_EQ(CountChannels(), (TChannelCount { .Paused = 2 }));
        sound.SetActive(true);
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 2 }));

        TPeaks peaks;
        // Hooking up while the pieces already sound loses nothing, because their samples are
        // constant and the peak is the same at any moment.
        Mix_SetPostMix(CapturePeaks, &peaks);
        // Neither piece can repeat during this wait: the music timer follows the test clock, which
        // stands still, and Tick is not called.
        ASSERT_TRUE(WaitFor([] { return CountChannels() == TChannelCount {}; }));
        Mix_SetPostMix(nullptr, nullptr);
        // The samples add up to 4000 + 8000 = 12000, scaled by the default volume, which applies
        // to both pieces.
        double both = 12000.0 * MixerVolume(TSoundSystem::kDefaultVolume) / kMixerMaxVolume;
        EXPECT_NEAR(peaks.Right, both, both * 0.03) << "both pieces at the music volume";
        // One timer interval and a Tick let the players notice the end and start both pieces over.
        clock.AdvanceMilliseconds(TDBaseSound::kTimerInterval);
        sound.Tick();
        EXPECT_EQ(CountChannels(), (TChannelCount { .Sounding = 2 })) << "both pieces repeat";
    }

    // Kept out of the fixture, whose setup requires a device to open.
    TEST(MixerAudioDeviceWithoutOutput, GivesNoDevice)
    {
        setenv("SDL_AUDIODRIVER", "kesto-no-such-driver", 1);
        EXPECT_FALSE(OpenMixerAudioDevice());
        // The environment belongs to the whole process, so the dummy driver is put back for
        // whatever runs next.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

} // namespace
} // namespace kesto
