// What plays when: start, focus, background music and world sounds from the server, clicks.
#include "sound/SoundSystem.h"

#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "tests/sound/FakeAudioDevice.h"
#include "tests/sound/SoundFixtures.h"
#include "tests/support/RowName.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace kesto {
namespace {

    using test::ETrackState;

    // Runs the sound system against a fake device, a test clock and a temporary game folder, so
    // the tests can read back which tracks and clips it made and in what state they are. The
    // constructor writes the files first and then calls Start, so each test begins with the logon
    // music as track 0.
    class SoundSystem : public testing::Test {
    protected:
        SoundSystem()
        {
            Dir.Write("wav/effect.brw",
                test::WaveLibBytes({ { "click.wav", test::WaveBytes(1, 8000, 8, "click") },
                    { "bow.wav", test::WaveBytes(1, 8000, 8, "bow") } }));
            // The music files hold just the word "wave": the tests look at the file name a track
            // was given, not at decoded samples.
            Dir.Write("wav/logon.wav", "wave");
            Dir.Write("wav/field.wav", "wave");
            Dir.Write("wav/cave.wav", "wave");
            Sound.Start();
        }
        // Uses at(), so a missing track throws and fails the test instead of reading past the end.
        test::TFakeTrack& Track(size_t index) { return *Device.Tracks.at(index); }

        test::TTempDir Dir;
        TPathResolver Resolver { Dir.Path() };
        TTestClock Clock;
        test::TFakeAudioDevice Device;
        // Declared last because it is built from the resolver, the clock and the device; members
        // are destroyed in reverse, so it also goes before them.
        TSoundSystem Sound { Resolver, Clock, &Device };
    };

    TEST_F(SoundSystem, StartOpensTheLibraryAndRepeatsTheLogonMusic)
    {
        EXPECT_EQ(Sound.WaveLib().Index().size(), 2u);
        ASSERT_EQ(Device.Tracks.size(), 1u);
        EXPECT_EQ(Track(0).File.filename(), "logon.wav");
        EXPECT_EQ(Track(0).State, ETrackState::Playing);
        EXPECT_EQ(Track(0).Volume, MixerVolume(TSoundSystem::kDefaultVolume));
        // The track is ended by hand; after time has passed and Tick has run, it must be playing
        // again.
        Track(0).Finish();
        Clock.AdvanceMilliseconds(100);
        Sound.Tick();
        EXPECT_EQ(Track(0).State, ETrackState::Playing) << "the logon music loops";
    }

    TEST_F(SoundSystem, FocusPausesAndResumesTheMusic)
    {
        Sound.SetActive(false);
        EXPECT_EQ(Track(0).State, ETrackState::Paused);
        Sound.SetActive(true);
        EXPECT_EQ(Track(0).State, ETrackState::Playing);
    }

    TEST_F(SoundSystem, TwoBaseSoundsLeaveTwoPlayersAndAnEmptyNameStopsAll)
    {
        Sound.PlayBaseSound("field.wav");
        Sound.PlayBaseSound("cave.wav");
        // The logon music is still in the list at 0, with field.wav at 1 and cave.wav at 2. The
        // size is asserted first because the lines below index entry 2 directly.
        ASSERT_EQ(Sound.BaseSound().List().size(), 3u);
        EXPECT_EQ(Track(2).File.filename(), "cave.wav");
        EXPECT_TRUE(Sound.BaseSound().List()[2].Player->Repeat());
        Sound.PlayBaseSound("");
        EXPECT_TRUE(Sound.BaseSound().List().empty());
        // The players' tracks must go with them; an empty player list alone would not show that
        // the device let go of the music.
        EXPECT_TRUE(Device.Tracks.empty());
    }

    TEST_F(SoundSystem, BaseSoundWhileInactiveStartsPaused)
    {
        Sound.SetActive(false);
        Sound.PlayBaseSound("field.wav");
        const test::TFakeTrack& field = *Device.Tracks.back();
        EXPECT_EQ(field.File.filename(), "field.wav");
        // One play together with the paused state shows that the music was started and then held,
        // not left unstarted until focus returns.
        EXPECT_EQ(field.Plays, 1);
        EXPECT_EQ(field.State, ETrackState::Paused);
    }

    TEST_F(SoundSystem, MapEffectsPlayOnlyWhileActive)
    {
        Sound.SetActive(false);
        Sound.PlayMapEffect("bow.wav", 10, 10);
        // The effect is dropped, not kept for later: after activation there is exactly one clip,
        // the one from the second call.
        EXPECT_EQ(Device.ClipsMade, 0);
        Sound.SetActive(true);
        Sound.SetEffectVolume(-600);
        Sound.PlayMapEffect("bow.wav", 12, 10);
        ASSERT_EQ(Device.Clips.size(), 1u);
        // The sound is at x 12 and the listener at x 10, two cells to the right, so the pan is 2 *
        // 500 = 1000.
        EXPECT_EQ(Device.Clips[0]->Plays.back(), MixerLevel(-600, 1000));
    }

    TEST_F(SoundSystem, ClicksPlayCentredAtTheEffectVolumeEvenWhileInactive)
    {
        Sound.SetActive(false);
        Sound.PlayClick();
        ASSERT_EQ(Device.Clips.size(), 1u);
        const auto& samples = Device.Clips[0]->Samples;
        EXPECT_EQ(std::string(samples.begin(), samples.end()), "click");
        // Pan 0 and the default volume, since this test never sets an effect volume. Unlike a map
        // effect, the click is made although the system is inactive.
        EXPECT_EQ(Device.Clips[0]->Plays.back(), MixerLevel(TSoundSystem::kDefaultVolume, 0));
    }

    TEST_F(SoundSystem, MusicVolumeReachesEveryPlayer)
    {
        Sound.PlayBaseSound("field.wav");
        // -10000 is the silent end of the scale and becomes mixer volume 0. It has to reach the
        // older logon track as well as the one just added.
        Sound.SetBaseVolume(-10000);
        EXPECT_EQ(Sound.BaseVolume(), -10000);
        EXPECT_EQ(Track(0).Volume, 0);
        EXPECT_EQ(Track(1).Volume, 0);
    }

    TEST(TSoundSystem, WithoutADeviceEveryEntryPointIsSilent)
    {
        test::TTempDir dir;
        dir.Write("wav/logon.wav", "wave");
        TPathResolver resolver(dir.Path());
        TTestClock clock;
        // With a null device the calls below must simply return, including a Tick after the clock
        // has moved on.
        TSoundSystem sound(resolver, clock, nullptr);
        sound.Start();
        sound.PlayBaseSound("logon.wav");
        sound.PlayMapEffect("bow.wav", 1, 2);
        sound.PlayClick();
        sound.SetActive(false);
        sound.SetActive(true);
        clock.AdvanceMilliseconds(1000);
        sound.Tick();
        // The folder holds no effect library, so the wave library must not report itself as
        // usable.
        EXPECT_FALSE(sound.WaveLib().EffectSounds().Ok());
    }

    struct TPanCase {
        std::string Name;
        int32_t SoundX;
        int32_t OwnX;
        int32_t Pan;
    };

    class SoundPan : public testing::TestWithParam<TPanCase> { };

    TEST_P(SoundPan, Is500PerCellWithinTheScale)
    {
        EXPECT_EQ(ComputeSoundPan(GetParam().SoundX, GetParam().OwnX), GetParam().Pan);
    }

    // The pan is the sound's x minus the listener's, times 500, held within -10000 to 10000. Three
    // cells left give -1500 and twenty right reach the limit exactly; the last row has a distance
    // of -65535 cells, the widest two 16-bit coordinates allow.
    INSTANTIATE_TEST_SUITE_P(ComputeSoundPan, SoundPan,
        testing::Values(TPanCase { "Same", 100, 100, 0 }, TPanCase { "OneRight", 101, 100, 500 },
            TPanCase { "ThreeLeft", 97, 100, -1500 }, TPanCase { "TwentyRight", 120, 100, 10000 },
            TPanCase { "FarRightIsHardRight", 300, 100, 10000 },
            TPanCase { "FarLeftIsHardLeft", -32768, 32767, -10000 }),
        test::RowName {});

} // namespace
} // namespace kesto
